#include <windows.h>

#include "host/file_ops.h"
#include "host/host_file.h"

namespace velmora {

// Windows numbers its errors as the I/O result codes do: 2, 3, 4 and 5 are
// the four causes with texts of their own. Every other number, an invalid
// name (123) included, is shown as it is: "I/O ｴﾗｰ (n)".
TFileError SystemError(std::uint32_t number) {
  switch (number) {
    case ERROR_FILE_NOT_FOUND: return {TFileCause::kFileNotFound, number};
    case ERROR_PATH_NOT_FOUND: return {TFileCause::kPathNotFound, number};
    case ERROR_TOO_MANY_OPEN_FILES: return {TFileCause::kTooManyOpenFiles, number};
    case ERROR_ACCESS_DENIED: return {TFileCause::kAccessDenied, number};
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return {TFileCause::kExists, number};
    default: return {TFileCause::kOther, number};
  }
}

TFileError ConflictError() { return SystemError(ERROR_SHARING_VIOLATION); }

ERunFailure OutOfMemoryFailure() { return FileFailure(SystemError(ERROR_NOT_ENOUGH_MEMORY)); }

}  // namespace velmora
