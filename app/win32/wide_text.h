// UTF-16 texts between the window rules (std::u16string) and the Win32 "W"
// calls (wchar_t, 16 bits on Windows): the same code units, copied.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wchar_t holds UTF-16 code units");

inline std::wstring Wide(std::u16string_view text) { return {text.begin(), text.end()}; }

inline std::u16string Utf16(std::wstring_view text) { return {text.begin(), text.end()}; }

}  // namespace velmora
