// Files through the wide-character Win32 API. The error of a failed call is
// GetLastError() itself; no C runtime file call and no errno is involved.
#include "host/file_ops.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/windows/file_identity.h"

namespace velmora {

namespace {

TFileError LastError() { return SystemError(::GetLastError()); }

HANDLE Handle(TFileHandle file) { return reinterpret_cast<HANDLE>(file); }

TFileHandle FileHandle(HANDLE handle) { return reinterpret_cast<TFileHandle>(handle); }

// Only a file on a disk is an input or an output. A device opened by its
// name (NUL, CON, COM1, also with an extension appended, or \\.\...) is a
// character device, a pipe is a pipe; both are refused. A folder cannot be
// opened this way at all (the system refuses it with access denied), but it
// is checked here as well.
bool IsDiskFile(HANDLE handle) { return DiskFileIdentity(handle).has_value(); }

// Locks the last byte a file can have, shared for a reader and exclusive for
// a writer, without waiting. No program reads or writes there, so the lock
// stops nobody's reads or writes; it is the sign that the file is in use.
// Sharing modes already keep Windows programs apart. Wine also makes the
// lock a record lock of the Unix file, which Linux programs that lock whole
// files (velmora-cli on Linux among them) meet. A conflict is refused with
// ERROR_LOCK_VIOLATION; a file system without locks does not stop the run.
DWORD LockLastByte(HANDLE handle, bool exclusive) {
  OVERLAPPED at{};
  at.Offset = 0xFFFF'FFFE;
  at.OffsetHigh = 0x7FFF'FFFF;
  const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
  if (::LockFileEx(handle, flags, 0, 1, 0, &at)) return ERROR_SUCCESS;
  const DWORD error = ::GetLastError();
  return error == ERROR_LOCK_VIOLATION ? error : ERROR_SUCCESS;
}

// Closes `handle` and gives `error`: an open refused after the system opened
// the file.
TFileError Refuse(HANDLE handle, DWORD error) {
  ::CloseHandle(handle);
  return SystemError(error);
}

// How much one ReadFile or WriteFile passes: a DWORD holds the count, and the
// system moves large blocks anyway. A longer request is done by several
// calls, each going on where the last one ended: the file's position is kept
// by the system in 64 bits, so an output past 4 GiB is written whole by
// sequential writes, and no count here is ever cut to 32 bits.
constexpr std::size_t kMaxTransfer = 0x4000'0000;

DWORD TransferSize(std::size_t size) { return static_cast<DWORD>(std::min(size, kMaxTransfer)); }

}  // namespace

// Other readers may share the file; a writer may not, and a program that
// holds it open for writing makes the open fail (ERROR_SHARING_VIOLATION).
TFileResult<TFileHandle> TFileOps::OpenRead(const std::filesystem::path& path) {
  const HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return LastError();
  if (!IsDiskFile(handle)) return Refuse(handle, ERROR_ACCESS_DENIED);
  if (const DWORD error = LockLastByte(handle, false)) return Refuse(handle, error);
  return FileHandle(handle);
}

// The system refuses, before emptying anything, an existing file that is
// read-only or that another program holds without letting writers in. A
// device name as an output (NUL.mif, CON.txt, COM1.mid) opens the device;
// it is closed at once and refused with access denied, so no run completes
// with its bytes gone to a device. The file is locked before it is emptied.
TFileResult<TFileHandle> TFileOps::CreateWrite(const std::filesystem::path& path) {
  const HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return LastError();
  if (!IsDiskFile(handle)) return Refuse(handle, ERROR_ACCESS_DENIED);
  if (const DWORD error = LockLastByte(handle, true)) return Refuse(handle, error);
  if (!::SetEndOfFile(handle)) return Refuse(handle, ::GetLastError());
  return FileHandle(handle);
}

// The same open without emptying or creating, asking for the right to
// delete as well: a file that another program holds without letting it be
// deleted fails here with ERROR_SHARING_VIOLATION (32), as a file it holds
// for writing does; a read-only one fails with access denied. Deleting is
// shared, so that the run's own rename can replace the file it holds.
TFileResult<TFileHandle> TFileOps::OpenToReplace(const std::filesystem::path& path) {
  const HANDLE handle =
      ::CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return LastError();
  if (!IsDiskFile(handle)) return Refuse(handle, ERROR_ACCESS_DENIED);
  if (const DWORD error = LockLastByte(handle, true)) return Refuse(handle, error);
  return FileHandle(handle);
}

TFileResult<std::size_t> TFileOps::WriteAt(TFileHandle file, std::uint64_t offset, const char* data,
                                           std::size_t size) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  DWORD n = 0;
  // A synchronous handle moves its position past a positioned write: put
  // it back where the next Write goes.
  LARGE_INTEGER position{};
  if (!::SetFilePointerEx(Handle(file), LARGE_INTEGER{}, &position, FILE_CURRENT))
    return LastError();
  const BOOL written = ::WriteFile(Handle(file), data, TransferSize(size), &n, &at);
  if (!written) return LastError();
  if (!::SetFilePointerEx(Handle(file), position, nullptr, FILE_BEGIN)) return LastError();
  if (n == 0 && size > 0) return SystemError(ERROR_DISK_FULL);
  return std::size_t{n};
}

std::optional<TFileError> TFileOps::Rename(const std::filesystem::path& from,
                                           const std::filesystem::path& to) {
  if (!::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return LastError();
  return std::nullopt;
}

std::optional<TFileError> TFileOps::Remove(const std::filesystem::path& path) {
  if (!::DeleteFileW(path.c_str())) return LastError();
  return std::nullopt;
}

// The name is opened for no access at all, which every sharing mode lets in,
// and which a folder allows too (then refused as not a file).
TFileResult<TFileIdentity> TFileOps::Identify(const std::filesystem::path& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return LastError();
  const HANDLE handle =
      ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return LastError();
  std::optional<TFileIdentity> file = DiskFileIdentity(handle);
  ::CloseHandle(handle);
  if (!file) return SystemError(ERROR_ACCESS_DENIED);
  file->symbolicLink = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  return *file;
}

TFileResult<std::size_t> TFileOps::Read(TFileHandle file, char* buffer, std::size_t size) {
  DWORD n = 0;
  if (!::ReadFile(Handle(file), buffer, TransferSize(size), &n, nullptr)) return LastError();
  return std::size_t{n};
}

// A write that moves nothing and reports no error is a full disk.
TFileResult<std::size_t> TFileOps::Write(TFileHandle file, const char* data, std::size_t size) {
  DWORD n = 0;
  if (!::WriteFile(Handle(file), data, TransferSize(size), &n, nullptr)) return LastError();
  if (n == 0 && size > 0) return SystemError(ERROR_DISK_FULL);
  return std::size_t{n};
}

std::optional<TFileError> TFileOps::Close(TFileHandle file) {
  if (!::CloseHandle(Handle(file))) return LastError();
  return std::nullopt;
}

TFileResult<TFileOps::TPathKind> TFileOps::Probe(const std::filesystem::path& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES)
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? TPathKind::kFolder : TPathKind::kOther;
  const DWORD error = ::GetLastError();
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return TPathKind::kMissing;
  return SystemError(error);
}

TFileResult<std::vector<std::string>> TFileOps::ListFolder(const std::filesystem::path& path) {
  WIN32_FIND_DATAW entry;
  const HANDLE search = ::FindFirstFileW((path / L"*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return LastError();
  std::vector<std::string> names;
  do {
    const std::u8string name = std::filesystem::path(entry.cFileName).u8string();
    names.emplace_back(name.begin(), name.end());
  } while (::FindNextFileW(search, &entry));
  const DWORD error = ::GetLastError();
  ::FindClose(search);
  if (error != ERROR_NO_MORE_FILES) return SystemError(error);
  return names;
}

}  // namespace velmora
