#include "host/host_file.h"

namespace velmora {

// The file system ignores letter case itself: the name is opened as it is.
TFileResult<TFileHandle> OpenInputFile(const std::filesystem::path& native) {
  return CurrentFileOps().OpenRead(native);
}

TFileResult<TFileIdentity> IdentifyInputFile(const std::filesystem::path& native) {
  return CurrentFileOps().Identify(native);
}

}  // namespace velmora
