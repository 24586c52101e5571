#include "host/interrupt_cleanup.h"

#include <windows.h>

#include <atomic>
#include <string>

namespace velmora {

namespace {

// The registered file, for the handler (which runs on a thread of its own).
std::wstring gPath;
HANDLE gHandle = INVALID_HANDLE_VALUE;
std::atomic<bool> gRegistered{false};

// Deletes the file and lets the next handler (the system's: ending the
// process) act.
BOOL WINAPI OnConsoleEvent(DWORD /*event*/) {
  if (gRegistered.exchange(false)) {
    ::CloseHandle(gHandle);
    ::DeleteFileW(gPath.c_str());
  }
  return FALSE;
}

}  // namespace

void DeleteOnInterrupt(const std::filesystem::path& path, TFileHandle handle) {
  gPath = path.native();
  gHandle = reinterpret_cast<HANDLE>(handle);
  gRegistered = true;
  ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

void KeepOnInterrupt() {
  gRegistered = false;
  ::SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
}

}  // namespace velmora
