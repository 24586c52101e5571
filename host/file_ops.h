// The seam between the core and the operating system's file system. Every
// file-system access of a run (opening, creating, reading, writing and
// closing a file, and the lookups a path needs) goes through the TFileOps in
// force, so a test can make any one of them fail with a chosen error.
//
// TFileOps is one class with one implementation per host, chosen at build
// time (host/posix/, host/windows/). A test derives from it, calls the real
// operation for every call but the one it fails, and installs itself with
// TScopedFileOps. No operation throws: each gives its result or the error
// the system reported. Paths are native: std::filesystem::path (UTF-8 bytes
// on POSIX, UTF-16 on Windows), as host/host_path.h makes them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

// What a failed call means to a run; it selects the message (2..5 have texts
// of their own, every other cause shows the system's number).
enum class TFileCause : std::uint8_t {
  kFileNotFound,      // I/O result code 2
  kPathNotFound,      // 3: a folder on the path is missing, or the name is not valid
  kTooManyOpenFiles,  // 4
  kAccessDenied,      // 5
  kExists,            // a new name that is taken (shown as the system's number)
  kOther,             // the system's number is the I/O result code
};

// A failed call: its cause, and the number the system gave for it (errno on
// POSIX, GetLastError() on Windows).
struct TFileError {
  TFileCause cause = TFileCause::kOther;
  std::uint32_t number = 0;
};

// The outcome of a call that gives a value: the value, or the error.
template <typename T>
struct TFileResult {
  T value{};
  std::optional<TFileError> error;

  TFileResult(T v) : value(v) {}           // NOLINT: a success
  TFileResult(TFileError e) : error(e) {}  // NOLINT: a failure
  bool ok() const { return !error.has_value(); }
};

// Which file a name reaches: two names reach the same file when the volume
// and the file number are equal.
struct TFileIdentity {
  std::uint64_t volume = 0;   // st_dev on POSIX, the volume serial number on Windows
  std::uint64_t file = 0;     // st_ino on POSIX, the file index on Windows
  std::uint32_t names = 1;    // hard links to the file
  bool symbolicLink = false;  // the name itself is a symbolic link

  // Whether some other name may reach the same file.
  bool Linked() const { return names > 1 || symbolicLink; }
  bool SameFile(const TFileIdentity& other) const {
    return volume == other.volume && file == other.file;
  }
};

// The files this process's standard output and error are, where they are
// disk files (a terminal, a pipe or a closed stream gives none).
std::vector<TFileIdentity> StandardStreamFiles();

// An open file of the host: a descriptor (POSIX) or a HANDLE's value (Windows).
using TFileHandle = std::intptr_t;

class TFileOps {
 public:
  virtual ~TFileOps() = default;

  // Opens an existing file for reading, letting other readers in but no
  // writer. Only a disk file is an input: a folder, a device or a pipe is
  // refused (kAccessDenied) before anything is read, and the open never
  // waits. A file that another program is writing is refused with the
  // system's sharing or lock conflict.
  virtual TFileResult<TFileHandle> OpenRead(const std::filesystem::path& path);

  // Creates the file, or empties an existing one, for writing, letting
  // others read it but not write it. A file that is not a disk file, an
  // existing file without write permission (for every user, root included)
  // and a file another program holds are refused and left unchanged. A
  // symbolic link whose target is missing creates the target.
  virtual TFileResult<TFileHandle> CreateWrite(const std::filesystem::path& path);

  // Which file `path` names, symbolic links followed, and whether the name
  // itself is a symbolic link. A missing file (or a link to one) is an error
  // of the cause kFileNotFound or kPathNotFound. Nothing is opened for
  // reading or writing, so no lock or sharing rule stands in the way.
  virtual TFileResult<TFileIdentity> Identify(const std::filesystem::path& path);

  // Up to `size` bytes into `buffer`; 0 only at the end of the file.
  virtual TFileResult<std::size_t> Read(TFileHandle file, char* buffer, std::size_t size);

  // Writes some of the `size` bytes (at least one, when size > 0) and gives
  // how many.
  virtual TFileResult<std::size_t> Write(TFileHandle file, const char* data, std::size_t size);

  // Releases the file, also when it reports an error.
  virtual std::optional<TFileError> Close(TFileHandle file);

  // Opens an existing output that the run will replace, for writing, neither
  // emptied nor created, under the same rules as CreateWrite (a file that is
  // not a disk file, an existing file without write permission and a file
  // another program holds are refused). Also refused, with access denied or
  // the sharing conflict, when the file could be written but not replaced:
  // on POSIX its folder is read-only for this user, or sticky with neither
  // the folder nor the file this user's; on Windows another program holds it
  // without letting it be deleted. A missing file is kFileNotFound. Holding
  // the handle keeps other writers out until it is closed, and the name is
  // checked to name the held file still once the lock is taken (a run that
  // replaced it meanwhile does not leave the old file held).
  virtual TFileResult<TFileHandle> OpenToReplace(const std::filesystem::path& path);

  // Creates the output `path`, empty, only when nothing has that name
  // (kExists otherwise; a link is never followed), and holds it as
  // OpenToReplace holds an earlier output, so that a second run on the same
  // output is refused from its start until the run replaces this file
  // (Place) or removes it. On Windows it is deleted when its handle closes,
  // also when the process is ended, as CreateNew's file is.
  virtual TFileResult<TFileHandle> CreateHeld(const std::filesystem::path& path);

  // Writes some of the `size` bytes (at least one, when size > 0) at byte
  // `offset` of the file, and gives how many. Where the next Write goes is
  // left as it was.
  virtual TFileResult<std::size_t> WriteAt(TFileHandle file, std::uint64_t offset, const char* data,
                                           std::size_t size);

  // The file that writing to `path` reaches: `path` itself, or where its
  // symbolic links lead in the end (relative links read from the link's
  // folder), which need not exist (a dangling link). The Windows host
  // follows no link: `path` as it is.
  virtual TFileResult<std::filesystem::path> FinalTarget(const std::filesystem::path& path);

  // A new file for writing in `folder` that has no name yet (O_TMPFILE on
  // Linux), so that it disappears with the process however that ends; none
  // when the file system offers no such file (NFS, Windows). A missing
  // folder is kPathNotFound.
  virtual TFileResult<std::optional<TFileHandle>> CreateAnonymous(
      const std::filesystem::path& folder);

  // Creates the file `path` for writing, only when no file, link, folder or
  // anything else has that name (kExists otherwise): O_CREAT|O_EXCL,
  // CREATE_NEW. Nothing existing is ever opened. On Windows the file is
  // deleted when its last handle closes, also when the process is ended,
  // until Place names it for good; on POSIX it stays until it is removed.
  virtual TFileResult<TFileHandle> CreateNew(const std::filesystem::path& path);

  // Gives the new file `file`, created by CreateNew at `from` or by
  // CreateAnonymous (`from` empty), the name `to`. With `replacing`, the
  // handle of the file named `to` that the run holds (OpenToReplace or CreateHeld), that
  // file is replaced (never by an anonymous file), while still held; the
  // name is never missing on POSIX, and on Windows only for the instant
  // where a system that cannot replace an open file (Wine; Windows before
  // 10 1709) has moved it aside to a name of TemporaryName's pattern, which
  // is deleted when `replacing` closes. Without `replacing` a name that is
  // taken fails with kExists and nothing changes. On Windows the move is
  // written through to the disk before it returns.
  virtual std::optional<TFileError> Place(TFileHandle file, const std::filesystem::path& from,
                                          const std::filesystem::path& to,
                                          std::optional<TFileHandle> replacing);

  // Gives the file `from` the name `to`, replacing a file of that name.
  virtual std::optional<TFileError> Rename(const std::filesystem::path& from,
                                           const std::filesystem::path& to);

  // Writes the file's data through to the disk (fsync, FlushFileBuffers).
  virtual std::optional<TFileError> Flush(TFileHandle file);

  // Writes the folder's names through to the disk where the host keeps them
  // apart from the files (fsync of the folder on POSIX; nothing on Windows,
  // where Place writes through). A folder that cannot be flushed is left to
  // the system's own writing back: it reports nothing.
  virtual void FlushFolder(const std::filesystem::path& folder);

  // Gives `to` the permission bits of `from` (POSIX; nothing on Windows,
  // where a replaced file's attributes are the new file's own).
  virtual std::optional<TFileError> CopyPermissions(TFileHandle from, TFileHandle to);

  // Deletes the file.
  virtual std::optional<TFileError> Remove(const std::filesystem::path& path);

  // The lookups that find a name with letter case ignored, where the file
  // system tells case apart (host/posix/case_lookup.h; a Windows file system
  // ignores case itself, so a run there makes none).
  enum class TPathKind : std::uint8_t { kMissing, kFolder, kOther };
  // What `path` names, symbolic links followed; a missing name is kMissing,
  // not an error.
  virtual TFileResult<TPathKind> Probe(const std::filesystem::path& path);
  // The names in the folder `path` (UTF-8 on Windows).
  virtual TFileResult<std::vector<std::string>> ListFolder(const std::filesystem::path& path);
};

// The error the system reports with `number` (errno on POSIX, a Windows error
// code on Windows), with the cause the host reads from it.
TFileError SystemError(std::uint32_t number);

// The error of a file that another program holds: the lock conflict
// (EAGAIN, 11) on POSIX, the sharing violation (32) on Windows.
TFileError ConflictError();

// The operations in force: the host's own unless a test installed others.
TFileOps& CurrentFileOps();

// Installs `ops` for its lifetime, then restores what was in force before.
class TScopedFileOps {
 public:
  explicit TScopedFileOps(TFileOps& ops);
  ~TScopedFileOps();
  TScopedFileOps(const TScopedFileOps&) = delete;
  TScopedFileOps& operator=(const TScopedFileOps&) = delete;

 private:
  TFileOps* previous_;
};

}  // namespace velmora
