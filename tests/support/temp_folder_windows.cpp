// TTempFolder on Windows: a folder of a random name under the temporary folder.
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

#include "support/tiny_disc.h"

namespace velmora::test {

// A name not taken yet: create_directory reports whether it made the folder.
TTempFolder::TTempFolder() {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    path_ = std::filesystem::temp_directory_path() / ("velmora-test-" + std::to_string(random()));
    if (std::filesystem::create_directory(path_)) return;
  }
  throw std::runtime_error("cannot create a temporary folder");
}

}  // namespace velmora::test
