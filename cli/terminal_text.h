// Text for a terminal. A terminal takes some characters as commands: escape
// sequences move the cursor, change colours or set the window title, and a
// carriage return or line feed starts a line of its own. Text that comes from
// the disc (an index line) or from an argument is shown with those
// characters as visible marks, in caret notation as `cat -v` shows them:
//   - C0 controls U+0000..U+001F as "^@".."^_" (ESC "^[", LF "^J", CR "^M"),
//     DEL U+007F as "^?";
//   - C1 controls U+0080..U+009F (UTF-8 C2 80..C2 9F) as "M-^@".."M-^_"
//     (CSI U+009B "M-^[").
// Every other byte is kept as it is, a "^" included. Pure: no locale, no I/O.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

// `utf8` with its control characters shown as above.
std::string ShowControls(std::string_view utf8);

}  // namespace velmora
