#include "host/file_ops.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>

namespace velmora {

namespace {

TFileError LastError() { return SystemError(static_cast<std::uint32_t>(errno)); }

TFileError ErrorOf(int err) { return SystemError(static_cast<std::uint32_t>(err)); }

int Descriptor(TFileHandle file) { return static_cast<int>(file); }

// Closes `fd` and gives `error`: an open that is refused after the system
// opened the file.
TFileError Refuse(int fd, TFileError error) {
  ::close(fd);
  return error;
}

// 0 when `fd` is a regular file, else the error to refuse it with.
int NotARegularFile(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return errno;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  return S_ISREG(st.st_mode) ? 0 : EACCES;
}

// 0 for a lock call that succeeded, or the error to refuse the file with:
// a conflict is EAGAIN whichever of EAGAIN, EACCES and EWOULDBLOCK the
// system chose. A file system that keeps no locks of the kind (ENOLCK,
// EINVAL, EOPNOTSUPP) does not stop the run.
int LockResult(int result) {
  if (result == 0) return 0;
  switch (errno) {
    case EAGAIN:
    case EACCES: return EAGAIN;
    case ENOLCK:
    case EINVAL:
    case EOPNOTSUPP: return 0;
    default: return errno;
  }
}

// Locks the whole file, shared (F_RDLCK) for a reader, exclusive (F_WRLCK)
// for a writer, twice over: with an open-file-description lock, which meets
// the record locks of other programs, and with flock, which meets theirs
// (Linux keeps the two kinds apart). Both hold between every program, and
// every open of this one, that takes them, and go with the last close.
// Neither waits. Where the system makes a flock a record lock (NFS), both
// belong to this open file and so never meet each other.
int Lock(int fd, short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  if (const int err = LockResult(::fcntl(fd, F_OFD_SETLK, &lock)); err != 0) return err;
  return LockResult(::flock(fd, (type == F_RDLCK ? LOCK_SH : LOCK_EX) | LOCK_NB));
}

// Whether `path` is a symbolic link whose target is missing.
bool IsDanglingLink(const char* path) {
  struct stat st {};
  return ::lstat(path, &st) == 0 && S_ISLNK(st.st_mode) && ::stat(path, &st) != 0 &&
         errno == ENOENT;
}

// Opens `path` for writing without emptying it; creates it when missing
// (`created` then true), also as the missing target of a symbolic link, as
// a shell's redirection does. The opens do not wait: a FIFO without a
// reader gives ENXIO instead of holding the run.
int OpenForWriting(const char* path, bool& created) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    int fd = ::open(path, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0 || errno != ENOENT) {
      created = false;
      return fd;
    }
    fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST && IsDanglingLink(path))  // O_EXCL never follows a link
      fd = ::open(path, O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) {
      created = true;
      return fd;
    }
  }  // created and removed by someone else between the two opens, every time
  return -1;
}

// How much one read or write passes: the system moves at most this much.
constexpr std::size_t kMaxTransfer = 0x7fff'f000;

// Keeps `fd`, just opened for writing, as an output: a regular file, with a
// write permission bit when it existed before (root would otherwise pass the
// check), locked against other writers. 0, or the error to refuse it with.
int KeepAsOutput(int fd, bool created) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return errno;
  if (!S_ISREG(st.st_mode)) return S_ISDIR(st.st_mode) ? EISDIR : EACCES;
  if (!created && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return EACCES;
  return Lock(fd, F_WRLCK);
}

// 0 when this user may give another file the name of `file`, which `path`
// names, else EACCES: the folder must let this user write in it, and a
// sticky folder (as /tmp is) lets only the owner of the file or of the
// folder replace the file. Root may do both.
int NotReplaceable(const std::filesystem::path& path, const struct stat& file) {
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return errno;
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return errno;
  const uid_t user = ::geteuid();
  if ((st.st_mode & S_ISVTX) != 0 && user != 0 && file.st_uid != user && st.st_uid != user)
    return EACCES;
  return 0;
}

// The error of an output open that failed with errno.
TFileError OutputOpenError() {
  if (errno == ENXIO) return ErrorOf(EACCES);  // a FIFO nobody reads: not a disk file
  return LastError();
}

}  // namespace

// The open does not wait (a FIFO would hold it until some writer came); only
// a regular file is kept (a device such as /dev/zero never ends). A socket
// cannot be opened at all (ENXIO): it is no disk file either.
TFileResult<TFileHandle> TFileOps::OpenRead(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENXIO ? ErrorOf(EACCES) : LastError();
  int err = NotARegularFile(fd);
  if (err == 0) err = Lock(fd, F_RDLCK);
  if (err == 0 && ::fcntl(fd, F_SETFL, 0) != 0) err = errno;  // reads wait again
  if (err != 0) return Refuse(fd, ErrorOf(err));
  return TFileHandle{fd};
}

// The file is locked before it is emptied, so a second run never empties
// the first one's output.
TFileResult<TFileHandle> TFileOps::CreateWrite(const std::filesystem::path& path) {
  bool created = false;
  const int fd = OpenForWriting(path.c_str(), created);
  if (fd < 0) {
    if (errno == ENOENT) return TFileError{TFileCause::kPathNotFound, ENOENT};  // no folder
    return OutputOpenError();
  }
  if (const int err = KeepAsOutput(fd, created); err != 0) return Refuse(fd, ErrorOf(err));
  if (::ftruncate(fd, 0) != 0 || ::fcntl(fd, F_SETFL, 0) != 0) return Refuse(fd, LastError());
  return TFileHandle{fd};
}

// The lock is taken on the file the name reached when it was opened; the
// name is then looked up again, and a file that is no longer the one of
// that name (a run replaced it between the open and the lock) is let go and
// the name opened anew.
TFileResult<TFileHandle> TFileOps::OpenToReplace(const std::filesystem::path& path) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return OutputOpenError();
    if (const int err = KeepAsOutput(fd, false); err != 0) return Refuse(fd, ErrorOf(err));
    struct stat held {
    }, named{};
    if (::fstat(fd, &held) != 0) return Refuse(fd, LastError());
    if (::stat(path.c_str(), &named) != 0 || named.st_dev != held.st_dev ||
        named.st_ino != held.st_ino) {
      ::close(fd);
      continue;
    }
    if (const int err = NotReplaceable(path, held); err != 0) return Refuse(fd, ErrorOf(err));
    return TFileHandle{fd};
  }
  return ConflictError();  // replaced under it every time: another run is at work
}

// Locked as OpenToReplace locks: a run that opened the new file before the
// lock was taken holds it instead, and this one is refused.
TFileResult<TFileHandle> TFileOps::CreateHeld(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (errno == ENOENT) return TFileError{TFileCause::kPathNotFound, ENOENT};  // no folder
    return LastError();
  }
  if (const int err = Lock(fd, F_WRLCK); err != 0) return Refuse(fd, ErrorOf(err));
  return TFileHandle{fd};
}

TFileResult<std::size_t> TFileOps::WriteAt(TFileHandle file, std::uint64_t offset, const char* data,
                                           std::size_t size) {
  ssize_t n;
  do n = ::pwrite(Descriptor(file), data, std::min(size, kMaxTransfer), static_cast<off_t>(offset));
  while (n < 0 && errno == EINTR);
  if (n < 0) return LastError();
  if (n == 0 && size > 0) return ErrorOf(ENOSPC);
  return static_cast<std::size_t>(n);
}

std::optional<TFileError> TFileOps::Rename(const std::filesystem::path& from,
                                           const std::filesystem::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return LastError();
  return std::nullopt;
}

std::optional<TFileError> TFileOps::Remove(const std::filesystem::path& path) {
  if (::unlink(path.c_str()) != 0) return LastError();
  return std::nullopt;
}

TFileResult<TFileIdentity> TFileOps::Identify(const std::filesystem::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return LastError();
  const bool symbolicLink = S_ISLNK(st.st_mode);
  if (symbolicLink && ::stat(path.c_str(), &st) != 0) return LastError();
  return TFileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                       static_cast<std::uint32_t>(st.st_nlink), symbolicLink};
}

TFileResult<std::size_t> TFileOps::Read(TFileHandle file, char* buffer, std::size_t size) {
  ssize_t n;
  do n = ::read(Descriptor(file), buffer, std::min(size, kMaxTransfer));
  while (n < 0 && errno == EINTR);
  if (n < 0) return LastError();
  return static_cast<std::size_t>(n);
}

// A write that moves nothing is a full disk.
TFileResult<std::size_t> TFileOps::Write(TFileHandle file, const char* data, std::size_t size) {
  ssize_t n;
  do n = ::write(Descriptor(file), data, std::min(size, kMaxTransfer));
  while (n < 0 && errno == EINTR);
  if (n < 0) return LastError();
  if (n == 0 && size > 0) return ErrorOf(ENOSPC);
  return static_cast<std::size_t>(n);
}

std::optional<TFileError> TFileOps::Close(TFileHandle file) {
  if (::close(Descriptor(file)) != 0) return LastError();
  return std::nullopt;
}

TFileResult<TFileOps::TPathKind> TFileOps::Probe(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0)
    return S_ISDIR(st.st_mode) ? TPathKind::kFolder : TPathKind::kOther;
  if (errno == ENOENT) return TPathKind::kMissing;
  return LastError();
}

TFileResult<std::vector<std::string>> TFileOps::ListFolder(const std::filesystem::path& path) {
  DIR* dir = ::opendir(path.c_str());
  if (dir == nullptr) return LastError();
  std::vector<std::string> names;
  errno = 0;
  while (const dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
  const int err = errno;
  ::closedir(dir);
  if (err != 0) return ErrorOf(err);
  return names;
}

}  // namespace velmora
