#include "host/host_path.h"

#include <algorithm>
#include <optional>
#include <string>

#include "host/cp932.h"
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
#if defined(_WIN32)
  return std::filesystem::path(std::u8string(decoded->begin(), decoded->end()));
#else
  // Windows takes neither "?" nor "*" in a file name; refused here as well, a
  // window's "?" for a character without a CP932 form never names a file.
  if (decoded->find_first_of("?*") != std::string::npos) throw IoFailure(kInvalidName);
  // In UTF-8 the byte 0x5C is always a backslash of its own.
  std::replace(decoded->begin(), decoded->end(), '\\', '/');
  return std::move(*decoded);
#endif
}

}  // namespace velmora
