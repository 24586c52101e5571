#include <algorithm>
#include <optional>

#include "host/cp932.h"
#include "host/host_path.h"
#include "run/run_failure.h"

namespace velmora {

namespace {

constexpr int kInvalidName = 3;

}  // namespace

std::filesystem::path NativePath(std::string_view pathText) {
  // A NUL cannot stand in a file name; cutting the text there would name
  // another file (a base name "a<NUL>b" would make the .mif and the .mid one).
  if (pathText.size() > kMaxPathBytes || pathText.find('\0') != std::string_view::npos)
    throw IoFailure(kInvalidName);
  std::optional<std::string> decoded = Cp932ToUtf8Strict(pathText);
  if (!decoded) throw IoFailure(kInvalidName);
  std::string native = std::move(*decoded);
  std::replace(native.begin(), native.end(), '\\', '/');
  return native;
}

}  // namespace velmora
