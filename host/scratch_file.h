// A file of scratch bytes beside an output, that no other program sees and
// that is gone however the process ends. It is created exclusively (never
// an existing file, never through a symbolic link) in the output's folder,
// so that it is on the output's volume: on Linux without a name where the
// file system allows it (O_TMPFILE), else under a name no file had
// (host/temporary_name.h, drawn again while one exists) that is removed at
// once, the file living on while it is open; on Windows under such a name
// with FILE_FLAG_DELETE_ON_CLOSE, so that the system deletes it when the
// process ends, whatever the end. It takes as much disk as is written to it until
// it is closed. Every operation completes or throws ERunFailure with the
// I/O result code of the cause, as THostFile does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string_view>

#include "host/host_file.h"

namespace velmora {

class TScratchFile {
 public:
  // Creates the scratch file of the output `outputPathText` (CP932 path
  // text).
  explicit TScratchFile(std::string_view outputPathText);
  TScratchFile(const TScratchFile&) = delete;
  TScratchFile& operator=(const TScratchFile&) = delete;
  ~TScratchFile();

  // Appends all `size` bytes and gives where they start. Appends from
  // several threads at once go one after the other.
  std::uint64_t Append(const unsigned char* data, std::size_t size);

  // Appends `size` bytes from byte `offset` of this file to `to`, where
  // `to`'s next Write would go: copy_file_range on Linux (the kernel copies,
  // no bytes pass through this process), plain reads elsewhere or where the
  // volume refuses it.
  void CopyTo(THostFile& to, std::uint64_t offset, std::uint64_t size);

 private:
  TFileHandle handle_ = -1;
  std::mutex mutex_;        // held by Append
  std::uint64_t size_ = 0;  // the bytes appended so far
};

}  // namespace velmora
