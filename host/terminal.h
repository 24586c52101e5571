// Whether a standard stream is a terminal (on Windows, a console) rather than
// a file, a pipe or the null device. A front end shows text on a terminal
// with its control characters made visible (cli/terminal_text.h) and writes
// the bytes unchanged anywhere else.
#pragma once

namespace velmora {

enum class TStandardStream { kOutput, kError };

bool IsTerminal(TStandardStream stream);

}  // namespace velmora
