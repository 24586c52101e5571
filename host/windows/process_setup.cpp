#include "host/process_setup.h"

#include <windows.h>

namespace velmora {

// A drive without a disc (the data disc's drive, D:, left empty) makes the
// open fail with ERROR_NOT_READY (21), which the run reports, instead of
// stopping the program at a system box that asks to insert a disc.
void PrepareProcess() {
  ::SetErrorMode(::GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
}

}  // namespace velmora
