// UTF-8 and UTF-16 (Windows' wide characters) for the command line's own
// edges: its arguments and its console. WideToUtf8 and Utf8ToWide refuse
// nothing: a lone surrogate and bytes that are not UTF-8 become U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

std::string WideToUtf8(std::wstring_view wide);

// An argument as the parser takes it (cli/cli_options.h): UTF-16 as UTF-8,
// but a lone surrogate kept in its place in the three-byte form UTF-8 has no
// room for, so that the argument is refused as not valid UTF-16 instead of
// standing for U+FFFD.
std::string ArgumentToUtf8(std::wstring_view wide);
std::wstring Utf8ToWide(std::string_view utf8);

}  // namespace velmora
