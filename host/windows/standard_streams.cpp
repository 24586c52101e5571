#include <windows.h>

#include "host/file_ops.h"
#include "host/windows/file_identity.h"

namespace velmora {

std::vector<TFileIdentity> StandardStreamFiles() {
  std::vector<TFileIdentity> files;
  for (const DWORD stream : {STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
    const HANDLE handle = ::GetStdHandle(stream);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) continue;
    if (const std::optional<TFileIdentity> file = DiskFileIdentity(handle)) files.push_back(*file);
  }
  return files;
}

}  // namespace velmora
