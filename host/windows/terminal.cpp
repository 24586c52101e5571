#include "host/terminal.h"

#include <windows.h>

namespace velmora {

// A console answers GetConsoleMode; a file, a pipe and the null device do not.
bool IsTerminal(TStandardStream stream) {
  const HANDLE handle =
      ::GetStdHandle(stream == TStandardStream::kOutput ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode);
}

}  // namespace velmora
