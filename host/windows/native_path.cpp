#include "host/native_path.h"

namespace velmora {

std::filesystem::path NativePathOfUtf8(std::string utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace velmora
