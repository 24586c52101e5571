// What the host under test does where the two hosts differ, for tests that
// are written once for both. Each host's part is in host_facts_posix.cpp or
// host_facts_windows.cpp.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/file_ops.h"

namespace velmora::test {

// The error of a call on a file that is not open: EBADF on POSIX,
// ERROR_INVALID_HANDLE on Windows.
TFileError BadHandleError();

// The I/O result code of a file that another program holds: the lock
// conflict EAGAIN (11) on Linux, the sharing violation (32) on Windows.
int HeldFileCode();

// Whether the system refuses to open for writing an existing file without
// write permission (the read-only attribute on Windows), trying it in
// `folder`. Velmora refuses such a file itself on POSIX; Wine run as root
// keeps the attribute as the file's Unix write bits, which root passes.
bool ReadOnlyFilesAreRefused(const std::filesystem::path& folder);

// Whether the C++ runtime installs a named locale such as "de_DE.UTF-8"
// when the system has it (the mingw runtime has only "C").
bool NamedLocalesInstall();

// An error a fault-injection test makes a file call fail with, as the host
// reports it, and the failure the run must end with. On POSIX a missing
// file cannot be why a create fails, so there the host reports ENOENT as a
// missing folder; Windows names the cause itself.
struct TInjectedError {
  const char* name;
  TFileError error;        // as an open, read, write or close reports it
  TFileError createError;  // as a create reports it
  int code;
  std::string message;
  int createCode;
  std::string createMessage;
};

// The host's own errors of every kind: a full disk, a device error, access
// denied, a missing file, too many open files (and on Windows a drive not
// ready and a sharing violation).
std::vector<TInjectedError> InjectedErrors();

}  // namespace velmora::test
