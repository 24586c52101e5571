#include "host/host_path.h"

#include <optional>
#include <string>
#include <utility>

#include "host/cp932.h"
#include "host/native_path.h"
#include "run/run_failure.h"

namespace velmora {

namespace {

constexpr int kInvalidName = 3;

}  // namespace

// The text is decoded by code page 932 whatever the system's own code page
// is; on Windows the path is opened through the wide-character API.
std::filesystem::path NativePath(std::string_view pathText) {
  // A NUL cannot stand in a file name; cutting the text there would name
  // another file (a base name "a<NUL>b" would make the .mif and the .mid one).
  if (pathText.size() > kMaxPathBytes || pathText.find('\0') != std::string_view::npos)
    throw IoFailure(kInvalidName);
  std::optional<std::string> decoded = Cp932ToUtf8Strict(pathText);
  if (!decoded) throw IoFailure(kInvalidName);
  return NativePathOfUtf8(std::move(*decoded));
}

}  // namespace velmora
