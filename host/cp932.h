// Conversion between CP932 (Japanese Windows, Shift-JIS) bytes and Unicode.
// Used only at the edges: path texts onto the file system, and the front
// ends' input and display. The core itself never converts.
//
// Each host converts with its own means (iconv on POSIX, the system's code
// page 932 on Windows). A conversion that the host cannot set up at all
// throws std::runtime_error saying so; nothing else here throws.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// CP932 bytes to UTF-8. A byte or byte pair that forms no CP932 character
// becomes U+FFFD; nothing is dropped.
std::string Cp932ToUtf8(std::string_view cp932);

// CP932 bytes to UTF-8; none when some bytes form no CP932 character.
std::optional<std::string> Cp932ToUtf8Strict(std::string_view cp932);

// True when `utf8` is well-formed UTF-8 by the host's own decoder (iconv on
// POSIX, MultiByteToWideChar with MB_ERR_INVALID_CHARS on Windows): no stray
// or missing continuation byte, no overlong form, no surrogate, nothing above
// U+10FFFF. A text it refuses is one Utf8ToCp932 refuses as not UTF-8.
bool IsUtf8(std::string_view utf8);

// UTF-8 to CP932. None when the input is not valid UTF-8 or holds a
// character that has no CP932 form of its own: the bytes always decode back
// to the very text, and no look-alike stands in ("¥" never becomes the
// backslash 0x5C, "〜" never becomes "～").
std::optional<std::string> Utf8ToCp932(std::string_view utf8);

// UTF-8 to CP932, as the desktop's own conversion does it: a character
// without a CP932 form, and each broken sequence of invalid UTF-8, becomes
// "?" (on POSIX no look-alike stands in, as for Utf8ToCp932).
std::string Utf8ToCp932Lossy(std::string_view utf8);

// CP932 bytes to UTF-16, bytes that form no character as U+FFFD.
std::u16string Cp932ToUtf16(std::string_view cp932);

// UTF-16 to CP932. None when the input holds a character without a CP932
// form or a lone surrogate: nothing is replaced by a look-alike ("−" U+2212
// never becomes "-").
std::optional<std::string> Utf16ToCp932(std::u16string_view utf16);

// UTF-16 to CP932 as the desktop converts: a character without a CP932 form
// becomes "?" (on Windows, the system's own best-fit table applies first; on
// POSIX no look-alike stands in, as for Utf16ToCp932).
std::string Utf16ToCp932Lossy(std::u16string_view utf16);

}  // namespace velmora
