#include <sys/stat.h>
#include <unistd.h>

#include "host/file_ops.h"

namespace velmora {

std::vector<TFileIdentity> StandardStreamFiles() {
  std::vector<TFileIdentity> files;
  for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
      files.push_back({static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                       static_cast<std::uint32_t>(st.st_nlink), false});
  }
  return files;
}

}  // namespace velmora
