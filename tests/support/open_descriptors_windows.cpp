// ProcessOpenDescriptors on Windows: this process's own handle table.
#include <windows.h>

#include <cstdint>
#include <stdexcept>

#include "support/failing_file_ops.h"

namespace velmora::test {

namespace {

// Handle values are multiples of 4, and a new handle takes a freed value
// before a new one (under Wine the lowest free one), so the open handles lie
// packed at the bottom of the values, with gaps where handles were closed.
// Probing stops after this many free values in a row: a handle beyond them
// would need that many handles closed below it while it stayed open, far
// more than a test process holds (a few dozen). Each probe is a call to
// Wine's server, so the run is kept short.
constexpr std::size_t kFreeHandleRun = 64;

}  // namespace

// The first exception a process raises makes the system open handles of its
// own, kept for the life of the process (four under Wine). One is raised and
// caught before the first count, so that a count taken before a run's first
// failure compares with one taken after it.
void RaiseFirstException() {
  try {
    throw std::runtime_error("the process's first exception");
  } catch (const std::runtime_error&) {
  }
}

// True when `handle` is a file, a pipe or a console: what a descriptor is
// on POSIX. Other kinds are left out: the system makes some of them when it
// first needs them and keeps them for the life of the process, at a moment
// no test controls (under Wine, the semaphore of a critical section the
// first time two threads meet at it), so a count of every kind can grow by
// one during a run that leaves nothing open.
bool IsFileLike(HANDLE handle) {
  ::SetLastError(NO_ERROR);
  return ::GetFileType(handle) != FILE_TYPE_UNKNOWN || ::GetLastError() == NO_ERROR;
}

// Every file-like handle this process's table holds, each value probed with
// GetHandleInformation, which reads the caller's own table only.
// GetProcessHandleCount would be simpler, but Wine answers it with 0 whatever
// is open, and a count that never changes would make every comparison of
// counts pass. The system's list of every process's handles
// (NtQuerySystemInformation) is not asked for: Wine 8's server crashes
// answering it while another Wine process's table is empty, as it is just
// after a process starts, and every Wine program then hangs.
std::size_t ProcessOpenDescriptors() {
  static const bool raised = (RaiseFirstException(), true);
  static_cast<void>(raised);
  std::size_t open = 0;
  std::size_t freeInRow = 0;
  for (std::uintptr_t value = 4; freeInRow < kFreeHandleRun; value += 4) {
    DWORD flags = 0;
    const auto handle = reinterpret_cast<HANDLE>(value);
    if (::GetHandleInformation(handle, &flags)) {
      if (IsFileLike(handle)) ++open;
      freeInRow = 0;
    } else {
      ++freeInRow;
    }
  }
  return open;
}

}  // namespace velmora::test
