#include <optional>
#include <string>

#include "host/cp932.h"
#include "host/host_path.h"
#include "run/run_failure.h"

namespace velmora {

namespace {

constexpr int kInvalidName = 3;

}  // namespace

// The text is decoded by the system's code page 932, whatever code page the
// system itself uses; the path is opened through the wide-character API.
std::filesystem::path NativePath(std::string_view pathText) {
  // A NUL cannot stand in a file name; cutting the text there would name
  // another file (a base name "a<NUL>b" would make the .mif and the .mid one).
  if (pathText.size() > kMaxPathBytes || pathText.find('\0') != std::string_view::npos)
    throw IoFailure(kInvalidName);
  const std::optional<std::string> decoded = Cp932ToUtf8Strict(pathText);
  if (!decoded) throw IoFailure(kInvalidName);
  return std::filesystem::path(std::u8string(decoded->begin(), decoded->end()));
}

}  // namespace velmora
