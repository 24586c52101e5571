// The host's part of NativePath (host/host_path.h). Host-specific
// (host/posix/, host/windows/).
#pragma once

#include <filesystem>
#include <string>

namespace velmora {

// The native path of `utf8`, a path text already decoded from CP932 and
// checked: on POSIX every backslash becomes '/' (in UTF-8 the byte 0x5C is
// always a backslash of its own), and a text holding "?" or "*", which no
// Windows file name holds, is refused with the invalid-name failure (3); on
// Windows the text becomes UTF-16 with its backslashes as they are (the
// system refuses such a name itself).
std::filesystem::path NativePathOfUtf8(std::string utf8);

}  // namespace velmora
