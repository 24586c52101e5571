// The command line of velmora-cli:
//   velmora-cli --root R --out BASE --south S --north N --west W --east E
//               [--format point|region|xyz|geotiff]
//               [--datum tokyo|jgd2011 [--datum-grid FILE] [--resampling bilinear|nearest]]
// Every option but --format and the datum's is required; --datum-grid and
// --resampling need --datum jgd2011 (the Tokyo datum has neither). Without
// --format no format is chosen. "--opt=value" works too, and a value may begin with "-". The bound
// texts are taken as they are, nothing trimmed. Arguments are UTF-8 and are
// converted to CP932 exactly: a text that is not valid in the encoding the
// program received its arguments in (`argumentEncoding`; velmora-cli.exe
// receives UTF-16 and hands it on as UTF-8, a lone surrogate kept in a form
// that is not UTF-8), or that holds a character without a CP932 form, is a
// usage error that says which of the two it is.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "run/run_request.h"

namespace velmora {

struct TCliRun {
  TRunRequest request;
};
struct TCliHelp {};
struct TCliVersion {};
struct TCliUsageError {
  std::string reason;  // one line, UTF-8
};

using TCliCommand = std::variant<TCliRun, TCliHelp, TCliVersion, TCliUsageError>;

// `args` without the program name.
TCliCommand ParseCliArguments(const std::vector<std::string>& args,
                              std::string_view argumentEncoding = "UTF-8");

// The usage text, UTF-8, ending with a line end.
std::string CliUsage();

}  // namespace velmora
