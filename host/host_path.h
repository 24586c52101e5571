// Path texts (CP932, backslash-separated, as the run builds them) onto the
// host's file system.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace velmora {

// The longest path text that names a file, in bytes.
inline constexpr std::size_t kMaxPathBytes = 259;

// The native path of a path text, decoded from CP932 (so the 0x5C trail byte
// of 表 or ソ is not a separator). On POSIX every backslash becomes '/' and
// the path is UTF-8; on Windows the path is UTF-16 with its backslashes as
// they are. Throws the I/O failure with code 3 ("不正なﾌｧｲﾙ名です") for a text
// of more than kMaxPathBytes bytes, one holding a NUL byte, and one with
// bytes that form no CP932 character; on POSIX also for a text holding "?"
// or "*", which no Windows file name holds (so the "?" that stands for a
// character without a CP932 form never becomes part of a file's name).
std::filesystem::path NativePath(std::string_view pathText);

}  // namespace velmora
