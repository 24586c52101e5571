// One option of a command line, given as "--name=value" or as "--name value",
// for the programs' argument parsers (velmora-cli, velmora-sample-disc).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace velmora {

struct TOptionArgument {
  std::string_view name;   // "--name"
  std::string_view value;  // may be empty, may begin with "-"
};

// Reads the option at args[i], which begins with "--": its name is what comes
// before the first "=" and its value what follows it; with no "=", the value
// is the next argument and `i` moves on to it. Returns the reason instead,
// one line, when `isKnown` rejects the name ("unknown option NAME") or no
// argument follows ("NAME needs a value"). The views are into `args`.
std::variant<TOptionArgument, std::string> ReadOptionArgument(
    const std::vector<std::string>& args, std::size_t& i,
    const std::function<bool(std::string_view)>& isKnown);

}  // namespace velmora
