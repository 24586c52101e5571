// Which file an open handle is, for the checks that two names reach the same
// file (host/file_ops.h).
#pragma once

#include <windows.h>

#include <optional>

#include "host/file_ops.h"

namespace velmora {

// The file `handle` is, when it is a file on a disk: none for a device, a
// pipe, a console or a folder.
std::optional<TFileIdentity> DiskFileIdentity(HANDLE handle);

}  // namespace velmora
