// Files that must not outlive an interrupted process. While a
// TDeleteOnInterrupt lives, a signal that ends the process (SIGINT, SIGQUIT,
// SIGTERM, SIGHUP, and SIGPIPE from a closed log stream) deletes its file
// before the process ends as it would have without the registration; the
// process still ends by that signal. Every file registered at the moment is
// deleted, up to kInterruptFiles at once (a run registers one). A signal the
// process cannot catch (SIGKILL) or does not handle (SIGUSR1, SIGALRM ...)
// deletes nothing: files that must not outlive the process then have no
// name at all (host/file_ops.h: CreateAnonymous).
//
// On Windows nothing is registered: the files it would name (CreateNew's) are
// deleted by the system when their last handle closes, which a console event
// (Ctrl+C, the console window closed, log-off) and TerminateProcess do too.
#pragma once

#include <cstddef>
#include <filesystem>

namespace velmora {

inline constexpr std::size_t kInterruptFiles = 8;

class TDeleteOnInterrupt {
 public:
  // Registers the file at `path`; throws std::length_error when
  // kInterruptFiles are registered already.
  explicit TDeleteOnInterrupt(const std::filesystem::path& path);
  // Ends the registration (the file stays); a handler deleting it on
  // another thread is waited for.
  ~TDeleteOnInterrupt();
  TDeleteOnInterrupt(const TDeleteOnInterrupt&) = delete;
  TDeleteOnInterrupt& operator=(const TDeleteOnInterrupt&) = delete;

 private:
  std::size_t slot_ = 0;
};

// While one lives, the signals that delete registered files wait on the
// calling thread, so that a file created and then registered is never left
// between the two (POSIX; nothing on Windows).
class TInterruptsHeld {
 public:
  TInterruptsHeld();
  ~TInterruptsHeld();
  TInterruptsHeld(const TInterruptsHeld&) = delete;
  TInterruptsHeld& operator=(const TInterruptsHeld&) = delete;

 private:
  alignas(8) unsigned char saved_[128];  // the thread's signal mask before (POSIX sigset_t)
};

}  // namespace velmora
