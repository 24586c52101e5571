// The program title, the title of the failure message box, worked out from
// the full file name of the running program:
//   1. drop the folder part, everything up to and including the last of
//      `separators` ("/" on Linux, "\" and "/" on Windows);
//   2. cut the rest before its first "." (the first dot, not the last);
//   3. keep the first character as it is (both halves of a surrogate pair)
//      and turn every later one into lower case with `lower`, the system's
//      own lower-casing.
// So "/opt/CONVERT.EXE" gives "Convert" and "mesh.conv.exe" gives "mesh".
#pragma once

#include <string>
#include <string_view>

namespace velmora {

using TLowerCase = std::u16string (*)(std::u16string_view text);

std::u16string ProgramTitle(std::u16string_view programFile, std::u16string_view separators,
                            TLowerCase lower);

}  // namespace velmora
