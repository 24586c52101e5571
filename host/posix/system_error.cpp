#include <cerrno>

#include "host/file_ops.h"
#include "host/host_file.h"

namespace velmora {

TFileError SystemError(std::uint32_t number) {
  switch (static_cast<int>(number)) {
    case ENOENT: return {TFileCause::kFileNotFound, number};
    case ENOTDIR:
    case ENAMETOOLONG: return {TFileCause::kPathNotFound, number};
    case EMFILE:
    case ENFILE: return {TFileCause::kTooManyOpenFiles, number};
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: return {TFileCause::kAccessDenied, number};
    case EEXIST: return {TFileCause::kExists, number};
    default: return {TFileCause::kOther, number};
  }
}

TFileError ConflictError() { return SystemError(EAGAIN); }

ERunFailure OutOfMemoryFailure() { return FileFailure(SystemError(ENOMEM)); }

}  // namespace velmora
