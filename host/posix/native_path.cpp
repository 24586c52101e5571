#include "host/native_path.h"

#include <algorithm>

namespace velmora {

std::filesystem::path NativePathOfUtf8(std::string utf8) {
  std::replace(utf8.begin(), utf8.end(), '\\', '/');
  return utf8;
}

}  // namespace velmora
