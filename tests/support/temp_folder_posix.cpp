// TTempFolder on POSIX: mkdtemp under the temporary folder.
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "support/tiny_disc.h"

namespace velmora::test {

TTempFolder::TTempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "velmora-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

}  // namespace velmora::test
