#include "cli/cli_options.h"

#include <optional>
#include <set>
#include <string_view>

#include "cmdline/option_argument.h"
#include "host/cp932.h"

namespace velmora {

namespace {

struct TOptionSlot {
  std::string_view name;
  std::string TRunRequest::*field;
};

constexpr TOptionSlot kTextOptions[] = {
    {"--root", &TRunRequest::dataRoot}, {"--out", &TRunRequest::baseName},
    {"--south", &TRunRequest::Y_min},   {"--north", &TRunRequest::Y_max},
    {"--west", &TRunRequest::X_min},    {"--east", &TRunRequest::X_max},
};

std::optional<TOutputFormat> FormatFromName(std::string_view name) {
  if (name == "point") return TOutputFormat::ofPointMif;
  if (name == "region") return TOutputFormat::ofRegionMif;
  if (name == "xyz") return TOutputFormat::ofXyzText;
  if (name == "geotiff") return TOutputFormat::ofGeoTiff;
  return std::nullopt;
}

std::optional<TDatum> DatumFromName(std::string_view name) {
  if (name == "tokyo") return TDatum::dTokyo;
  if (name == "jgd2011") return TDatum::dJgd2011;
  return std::nullopt;
}

std::optional<TResampling> ResamplingFromName(std::string_view name) {
  if (name == "bilinear") return TResampling::rsBilinear;
  if (name == "nearest") return TResampling::rsNearest;
  return std::nullopt;
}

// Collects the options into a request; the reason of the first problem, if any.
class TParser {
 public:
  explicit TParser(std::string_view argumentEncoding) : argumentEncoding_(argumentEncoding) {}

  std::optional<std::string> Take(std::string_view name, std::string_view utf8Value) {
    const std::string option(name);
    if (!seen_.insert(option).second) return option + " is given more than once";
    if (name == "--format") {
      request_.format = FormatFromName(utf8Value);
      if (!request_.format) return "--format must be point, region, xyz or geotiff";
      return std::nullopt;
    }
    if (name == "--datum") {
      const auto datum = DatumFromName(utf8Value);
      if (!datum) return "--datum must be tokyo or jgd2011";
      request_.datum.datum = *datum;
      return std::nullopt;
    }
    if (name == "--resampling") {
      const auto resampling = ResamplingFromName(utf8Value);
      if (!resampling) return "--resampling must be bilinear or nearest";
      request_.datum.resampling = *resampling;
      return std::nullopt;
    }
    if (name == "--datum-grid") return Text(option, utf8Value, request_.datum.gridFile);
    for (const auto& slot : kTextOptions)
      if (slot.name == name) return Text(option, utf8Value, request_.*slot.field);
    return "unknown option " + option;
  }

  // The first option missing, or given without the --datum it needs.
  std::optional<std::string> Missing() const {
    for (const auto& slot : kTextOptions)
      if (!seen_.contains(std::string(slot.name))) return std::string(slot.name) + " is required";
    for (const char* option : {"--datum-grid", "--resampling"})
      if (seen_.contains(option) && request_.datum.datum != TDatum::dJgd2011)
        return std::string(option) + " needs --datum jgd2011";
    return std::nullopt;
  }

  const TRunRequest& request() const { return request_; }

 private:
  // A text option's value as CP932 into `field`.
  std::optional<std::string> Text(const std::string& option, std::string_view utf8Value,
                                  std::string& field) const {
    if (!IsUtf8(utf8Value)) return option + " is not valid " + std::string(argumentEncoding_);
    std::optional<std::string> cp932 = Utf8ToCp932(utf8Value);
    if (!cp932) return option + " holds a character without a CP932 form";
    field = std::move(*cp932);
    return std::nullopt;
  }

  std::string_view argumentEncoding_;
  std::set<std::string> seen_;
  TRunRequest request_;
};

bool IsKnownOption(std::string_view name) {
  for (std::string_view choice : {"--format", "--datum", "--datum-grid", "--resampling"})
    if (name == choice) return true;
  for (const auto& slot : kTextOptions)
    if (slot.name == name) return true;
  return false;
}

}  // namespace

TCliCommand ParseCliArguments(const std::vector<std::string>& args,
                              std::string_view argumentEncoding) {
  TParser parser(argumentEncoding);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--help" || arg == "-h") return TCliHelp{};
    if (arg == "--version") return TCliVersion{};
    if (!arg.starts_with("--")) return TCliUsageError{"unexpected argument " + args[i]};
    const auto option = ReadOptionArgument(args, i, IsKnownOption);
    if (const auto* reason = std::get_if<std::string>(&option)) return TCliUsageError{*reason};
    const auto& [name, value] = std::get<TOptionArgument>(option);
    if (auto reason = parser.Take(name, value)) return TCliUsageError{*reason};
  }
  if (auto reason = parser.Missing()) return TCliUsageError{*reason};
  return TCliRun{parser.request()};
}

std::string CliUsage() {
  return "usage: velmora-cli --root R --out BASE --south S --north N --west W --east E"
         " [--format point|region|xyz|geotiff]\n"
         "       [--datum tokyo|jgd2011 [--datum-grid TKY2JGD.par] [--resampling "
         "bilinear|nearest]]\n"
         "  --root    root of the data disc (zumei.csv and data\\ below it)\n"
         "  --out     output base name; .mif/.mid, .txt or .tif is added\n"
         "  --south, --north   latitude bounds, decimal degrees\n"
         "  --west, --east     longitude bounds, decimal degrees\n"
         "  --format  point (Point MIF/MID), region (Region MIF/MID), xyz (x,y,z TEXT)\n"
         "            or geotiff (elevation raster, Float32 GeoTIFF)\n"
         "  --datum   tokyo (default): the disc's own datum, EPSG:4301, bytes as ever;\n"
         "            jgd2011: every output on JGD2011 (EPSG:6668), and the bounds too\n"
         "  --datum-grid  GSI's parameter file TKY2JGD.par: shifts as GSI's TKY2JGD makes\n"
         "            them (about 0.2 m); without it EPSG:15483 (1-9 m on the main\n"
         "            islands, up to 800 m on remote ones)\n"
         "  --resampling  GeoTIFF on JGD2011: bilinear (default) between the four\n"
         "            nearest cells, or nearest to keep the disc's own heights\n";
}

}  // namespace velmora
