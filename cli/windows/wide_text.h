// UTF-8 and UTF-16 (Windows' wide characters) for the command line's own
// edges: its arguments and its console. Nothing is refused: a lone surrogate
// and bytes that are not UTF-8 become U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

std::string WideToUtf8(std::wstring_view wide);
std::wstring Utf8ToWide(std::string_view utf8);

}  // namespace velmora
