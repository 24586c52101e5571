// ProcessOpenDescriptors on POSIX: the entries of /proc/self/fd.
#include <filesystem>
#include <iterator>

#include "support/failing_file_ops.h"

namespace velmora::test {

std::size_t ProcessOpenDescriptors() {
  namespace fs = std::filesystem;
  return static_cast<std::size_t>(std::distance(fs::directory_iterator("/proc/self/fd"), {}));
}

}  // namespace velmora::test
