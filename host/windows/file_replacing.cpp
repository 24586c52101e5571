// The calls that replace a file whole (host/replacing_output.h). Windows
// offers no file without a name; instead the new file is marked for
// deletion as soon as it is created, so that the system deletes it when its
// handle closes, however the process ends, and only Place takes the mark
// away, just before the file gets its name.
#include <windows.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "host/file_ops.h"

namespace velmora {

namespace {

TFileError LastError() { return SystemError(::GetLastError()); }

HANDLE Handle(TFileHandle file) { return reinterpret_cast<HANDLE>(file); }

bool MarkForDeletion(HANDLE handle, bool marked) {
  FILE_DISPOSITION_INFO disposition{};
  disposition.DeleteFile = marked ? TRUE : FALSE;
  return ::SetFileInformationByHandle(handle, FileDispositionInfo, &disposition,
                                      sizeof disposition) != 0;
}

// FileRenameInfoEx: the class that takes rename flags (Windows 10 1709 on);
// mingw-w64 declares it only for a newer _WIN32_WINNT than ours.
constexpr auto kFileRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);

// Renames the open file `handle` to `to`, replacing a file of that name
// even while it is open (as the run's held output is, sharing deletion):
// POSIX semantics, which Windows 10 offers from version 1709. Where they
// are missing (an older Windows, another file system, Wine), false with
// the system's error, and the caller renames the classic way.
bool RenameOpenFile(HANDLE handle, const std::filesystem::path& to) {
  const std::wstring& name = to.native();
  const std::size_t size =
      offsetof(FILE_RENAME_INFO, FileName) + (name.size() + 1) * sizeof(wchar_t);
  std::vector<std::byte> buffer(size);
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  info->Flags = FILE_RENAME_FLAG_REPLACE_IF_EXISTS | FILE_RENAME_FLAG_POSIX_SEMANTICS;
  info->RootDirectory = nullptr;
  info->FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
  std::memcpy(info->FileName, name.c_str(), (name.size() + 1) * sizeof(wchar_t));
  return ::SetFileInformationByHandle(handle, kFileRenameInfoEx, info, static_cast<DWORD>(size)) !=
         0;
}

}  // namespace

// Links of Windows are not followed: a link named as the output is replaced
// itself.
TFileResult<std::filesystem::path> TFileOps::FinalTarget(const std::filesystem::path& path) {
  return path;
}

TFileResult<std::optional<TFileHandle>> TFileOps::CreateAnonymous(const std::filesystem::path&) {
  return std::optional<TFileHandle>{};
}

// Deleting is shared: MoveFileExW opens the file again to rename it.
TFileResult<TFileHandle> TFileOps::CreateNew(const std::filesystem::path& path) {
  const HANDLE handle =
      ::CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                    nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return LastError();
  if (!MarkForDeletion(handle, true)) {
    const TFileError error = LastError();
    ::CloseHandle(handle);
    ::DeleteFileW(path.c_str());
    return error;
  }
  return reinterpret_cast<TFileHandle>(handle);
}

std::optional<TFileError> TFileOps::Place(TFileHandle file, const std::filesystem::path& from,
                                          const std::filesystem::path& to, bool replace) {
  if (from.empty()) return SystemError(ERROR_INVALID_PARAMETER);  // no anonymous file here
  if (!MarkForDeletion(Handle(file), false)) return LastError();
  std::optional<TFileError> error;
  if (!replace) {
    if (!::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) error = LastError();
  } else if (RenameOpenFile(Handle(file), to)) {
    ::FlushFileBuffers(Handle(file));  // the rename's record; the data is on the disk already
  } else {
    error = Rename(from, to);
  }
  if (error) MarkForDeletion(Handle(file), true);
  return error;
}

std::optional<TFileError> TFileOps::Flush(TFileHandle file) {
  if (!::FlushFileBuffers(Handle(file))) return LastError();
  return std::nullopt;
}

void TFileOps::FlushFolder(const std::filesystem::path&) {}

std::optional<TFileError> TFileOps::CopyPermissions(TFileHandle, TFileHandle) {
  return std::nullopt;
}

}  // namespace velmora
