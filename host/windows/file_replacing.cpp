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
#include "host/temporary_name.h"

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

// Gives the open file `handle` the name `name` in its own folder (a name
// without a folder renames within the folder, whatever form the file was
// opened by): `flags` 0 never replaces; with kFileRenameInfoEx,
// FILE_RENAME_FLAG_REPLACE_IF_EXISTS | FILE_RENAME_FLAG_POSIX_SEMANTICS
// replaces a file even while another handle holds it, sharing deletion.
bool RenameInFolder(HANDLE handle, const std::filesystem::path& name,
                    FILE_INFO_BY_HANDLE_CLASS kind, DWORD flags) {
  const std::wstring& text = name.native();
  const std::size_t size =
      offsetof(FILE_RENAME_INFO, FileName) + (text.size() + 1) * sizeof(wchar_t);
  std::vector<std::byte> buffer(size);
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  info->Flags = flags;
  info->RootDirectory = nullptr;
  info->FileNameLength = static_cast<DWORD>(text.size() * sizeof(wchar_t));
  std::memcpy(info->FileName, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  return ::SetFileInformationByHandle(handle, kind, info, static_cast<DWORD>(size)) != 0;
}

std::optional<TFileError> MoveUnlessTaken(const std::filesystem::path& from,
                                          const std::filesystem::path& to) {
  if (!::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return LastError();
  return std::nullopt;
}

// Moves the held file `held` (named `to`) aside to a free name of the
// temporary pattern.
std::optional<TFileError> MoveAside(HANDLE held, const std::filesystem::path& to) {
  for (int attempt = 1;; ++attempt) {
    if (RenameInFolder(held, TemporaryName(to.filename(), TemporaryNameRandom()), FileRenameInfo,
                       0))
      return std::nullopt;
    const TFileError error = LastError();
    if (error.cause != TFileCause::kExists || attempt == 16) return error;
  }
}

// Replaces the held file `held`, named `to`, by the new file `file` at
// `from`. Windows 10 (1709 on) renames over the open file at once. A system
// that cannot replace an open file (Wine, an older Windows, a file system
// without POSIX semantics) refuses that with access denied or an invalid
// parameter: the held file, which the run may rename, then moves aside, the
// new file takes the free name, and the held file is marked for deletion,
// to go when the run closes it. A move that fails puts the held file back.
std::optional<TFileError> Replace(HANDLE file, const std::filesystem::path& from,
                                  const std::filesystem::path& to, HANDLE held) {
  if (RenameInFolder(file, to.filename(), kFileRenameInfoEx,
                     FILE_RENAME_FLAG_REPLACE_IF_EXISTS | FILE_RENAME_FLAG_POSIX_SEMANTICS)) {
    ::FlushFileBuffers(file);  // the rename's record; the data is on the disk already
    return std::nullopt;
  }
  if (const std::optional<TFileError> error = MoveAside(held, to)) return error;
  if (const std::optional<TFileError> error = MoveUnlessTaken(from, to)) {
    RenameInFolder(held, to.filename(), FileRenameInfo, 0);
    return error;
  }
  MarkForDeletion(held, true);
  return std::nullopt;
}

// A new file, marked for deletion. Deleting is shared: MoveFileExW opens the
// file again to rename it. Writing is not: a run that opens the file to
// replace it meets the sharing conflict.
TFileResult<TFileHandle> CreateMarked(const std::filesystem::path& path) {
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

}  // namespace

// Links of Windows are not followed: a link named as the output is replaced
// itself.
TFileResult<std::filesystem::path> TFileOps::FinalTarget(const std::filesystem::path& path) {
  return path;
}

TFileResult<std::optional<TFileHandle>> TFileOps::CreateAnonymous(const std::filesystem::path&) {
  return std::optional<TFileHandle>{};
}

TFileResult<TFileHandle> TFileOps::CreateNew(const std::filesystem::path& path) {
  return CreateMarked(path);
}

TFileResult<TFileHandle> TFileOps::CreateHeld(const std::filesystem::path& path) {
  return CreateMarked(path);
}

std::optional<TFileError> TFileOps::Place(TFileHandle file, const std::filesystem::path& from,
                                          const std::filesystem::path& to,
                                          std::optional<TFileHandle> replacing) {
  if (from.empty()) return SystemError(ERROR_INVALID_PARAMETER);  // no anonymous file here
  if (!MarkForDeletion(Handle(file), false)) return LastError();
  if (replacing) MarkForDeletion(Handle(*replacing), false);  // a CreateHeld file goes by the move
  const std::optional<TFileError> error =
      replacing ? Replace(Handle(file), from, to, Handle(*replacing)) : MoveUnlessTaken(from, to);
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
