// Files of a run, opened by path text and read or written through the
// TFileOps that opened them. Every operation completes or throws ERunFailure
// with the I/O result code of the cause (FileFailure).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "host/file_ops.h"
#include "run/run_failure.h"

namespace velmora {

// The failure of a file operation that failed with `error`: codes 2..5 for
// their causes, the system's number for any other.
ERunFailure FileFailure(const TFileError& error);

// The failure of a file operation that could not get the memory it needed,
// with the system's own out-of-memory number ("I/O ｴﾗｰ (12)" on Linux,
// "I/O ｴﾗｰ (8)" on Windows).
ERunFailure OutOfMemoryFailure();

// One open file. Closes itself on destruction if Close was not called
// (errors then are dropped: the run has already failed).
class THostFile {
 public:
  // Opens an existing file for reading (path text: CP932, backslashes). On a
  // host whose file system tells letter case apart, a name not found as
  // typed is looked up again with letter case ignored.
  static THostFile OpenInput(std::string_view pathText);
  // Creates the file, or empties an existing one, for writing.
  static THostFile CreateOutput(std::string_view pathText);
  THostFile() = default;  // no file
  THostFile(THostFile&& other) noexcept;
  THostFile& operator=(THostFile&& other) noexcept;
  THostFile(const THostFile&) = delete;
  THostFile& operator=(const THostFile&) = delete;
  ~THostFile();

  // Up to `size` bytes into `buffer`; 0 only at the end of the file.
  std::size_t Read(char* buffer, std::size_t size);
  // All `size` bytes, or throws.
  void Write(const char* data, std::size_t size);
  // All `size` bytes at byte `offset`, or throws; Write goes on where it was.
  void WriteAt(std::uint64_t offset, const char* data, std::size_t size);
  // Releases the file; throws when the system reports a failure.
  void Close();

  bool IsOpen() const { return ops_ != nullptr; }
  // The system's handle of the open file.
  TFileHandle Handle() const { return handle_; }

 private:
  friend class TReplacingOutput;  // opens its files through the seam's own calls
  THostFile(TFileOps& ops, TFileHandle handle) : ops_(&ops), handle_(handle) {}
  void Release() noexcept;

  TFileOps* ops_ = nullptr;  // the operations that opened the file; none: no file
  TFileHandle handle_ = 0;
};

// Which file the output `pathText` names (symbolic links followed); none
// when it does not exist yet, or its folder is missing. Throws for any
// other failure.
std::optional<TFileIdentity> OutputIdentity(std::string_view pathText);

// Which file the input `pathText` names, found as OpenInput would find it;
// none when it cannot be told (the run's open of it will say why).
std::optional<TFileIdentity> InputIdentity(std::string_view pathText);

// Opens the input that `native` names through the current TFileOps, on a
// host whose file system heeds letter case by looking the name up with case
// ignored when it is missing as given. Host-specific (host/posix/,
// host/windows/).
TFileResult<TFileHandle> OpenInputFile(const std::filesystem::path& native);

// The identity of the input that `native` names, looked up as
// OpenInputFile looks it up. Host-specific (host/posix/, host/windows/).
TFileResult<TFileIdentity> IdentifyInputFile(const std::filesystem::path& native);

}  // namespace velmora
