#include "host/terminal.h"

#include <unistd.h>

namespace velmora {

bool IsTerminal(TStandardStream stream) {
  return ::isatty(stream == TStandardStream::kOutput ? STDOUT_FILENO : STDERR_FILENO) == 1;
}

}  // namespace velmora
