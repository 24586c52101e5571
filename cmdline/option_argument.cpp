#include "cmdline/option_argument.h"

namespace velmora {

std::variant<TOptionArgument, std::string> ReadOptionArgument(
    const std::vector<std::string>& args, std::size_t& i,
    const std::function<bool(std::string_view)>& isKnown) {
  const std::string_view arg = args[i];
  const std::size_t equals = arg.find('=');
  const std::string_view name = arg.substr(0, equals);
  if (!isKnown(name)) return "unknown option " + std::string(name);
  if (equals != std::string_view::npos) return TOptionArgument{name, arg.substr(equals + 1)};
  if (i + 1 < args.size()) return TOptionArgument{name, args[++i]};
  return std::string(name) + " needs a value";
}

}  // namespace velmora
