// The calls that replace a file whole (host/replacing_output.h): a new file
// with no name where the file system offers one (O_TMPFILE), else one
// created exclusively; its data flushed, then given its name in one step.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "host/file_ops.h"

namespace velmora {

namespace {

TFileError LastError() { return SystemError(static_cast<std::uint32_t>(errno)); }

// A create that failed for want of its folder is kPathNotFound, as
// CreateWrite's is.
TFileError CreateError() {
  if (errno == ENOENT) return TFileError{TFileCause::kPathNotFound, ENOENT};
  return LastError();
}

// Whether the anonymous file `fd` can be given a name later: linkat reaches
// it through /proc/self/fd, the way open(2) documents for O_TMPFILE.
std::string ProcName(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// Gives the file `from` the name `to` unless `to` is taken: renameat2 with
// RENAME_NOREPLACE, or on a file system without it a new link and the old
// name removed.
int RenameUnlessTaken(const char* from, const char* to) {
  if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  if (::link(from, to) != 0) return errno;
  ::unlink(from);
  return 0;
}

}  // namespace

TFileResult<std::filesystem::path> TFileOps::FinalTarget(const std::filesystem::path& path) {
  std::filesystem::path target = path;
  for (int hop = 0; hop < 40; ++hop) {  // the system's own limit on links in a row
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return target;
    std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
    if (n < 0) return LastError();
    link.resize(static_cast<std::size_t>(n));
    target =
        target.parent_path() / std::filesystem::path(link);  // an absolute link replaces it all
  }
  return SystemError(ELOOP);
}

// A system or file system without O_TMPFILE refuses it with EOPNOTSUPP,
// EISDIR or EINVAL; without /proc the file could never be named.
TFileResult<std::optional<TFileHandle>> TFileOps::CreateAnonymous(
    const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
      return std::optional<TFileHandle>{};
    return CreateError();
  }
  if (::access(ProcName(fd).c_str(), F_OK) != 0) {
    ::close(fd);
    return std::optional<TFileHandle>{};
  }
  return std::optional<TFileHandle>{fd};
}

// O_NOFOLLOW as well: O_EXCL already refuses a link at the name, dangling
// or not.
TFileResult<TFileHandle> TFileOps::CreateNew(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return CreateError();
  return TFileHandle{fd};
}

// rename(2) replaces in one step, open or not: the held file needs nothing.
std::optional<TFileError> TFileOps::Place(TFileHandle file, const std::filesystem::path& from,
                                          const std::filesystem::path& to,
                                          std::optional<TFileHandle> replacing) {
  if (from.empty()) {  // linkat never replaces: a taken name is EEXIST
    if (::linkat(AT_FDCWD, ProcName(static_cast<int>(file)).c_str(), AT_FDCWD, to.c_str(),
                 AT_SYMLINK_FOLLOW) != 0)
      return CreateError();
    return std::nullopt;
  }
  if (replacing) return Rename(from, to);
  if (const int err = RenameUnlessTaken(from.c_str(), to.c_str()); err != 0)
    return SystemError(static_cast<std::uint32_t>(err));
  return std::nullopt;
}

std::optional<TFileError> TFileOps::Flush(TFileHandle file) {
  int result;
  do result = ::fsync(static_cast<int>(file));
  while (result != 0 && errno == EINTR);
  if (result != 0) return LastError();
  return std::nullopt;
}

void TFileOps::FlushFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::optional<TFileError> TFileOps::CopyPermissions(TFileHandle from, TFileHandle to) {
  struct stat st {};
  if (::fstat(static_cast<int>(from), &st) != 0 ||
      ::fchmod(static_cast<int>(to), st.st_mode & 0777) != 0)
    return LastError();
  return std::nullopt;
}

}  // namespace velmora
