#include "host/native_path.h"

#include <algorithm>

#include "run/run_failure.h"

namespace velmora {

std::filesystem::path NativePathOfUtf8(std::string utf8) {
  // Windows takes neither "?" nor "*" in a file name; refused here as well,
  // so a window's "?" for a character without a CP932 form never names a file.
  constexpr int kInvalidName = 3;
  if (utf8.find_first_of("?*") != std::string::npos) throw IoFailure(kInvalidName);
  std::replace(utf8.begin(), utf8.end(), '\\', '/');
  return utf8;
}

}  // namespace velmora
