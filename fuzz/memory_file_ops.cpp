#include "memory_file_ops.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace velmora::fuzz {

TFileResult<TFileHandle> TMemoryFileOps::OpenRead(const std::filesystem::path& path) {
  const auto it = files_.find(path.string());
  if (it == files_.end()) return SystemError(ENOENT);
  open_[nextFd_] = {&it->second, 0};
  return nextFd_++;
}

TFileResult<TFileHandle> TMemoryFileOps::CreateWrite(const std::filesystem::path&) {
  return SystemError(EROFS);
}

TFileResult<std::size_t> TMemoryFileOps::Read(TFileHandle fd, char* buffer, std::size_t size) {
  const auto it = open_.find(fd);
  if (it == open_.end()) return SystemError(EBADF);
  ++reads_;
  if (reads_ == failRead_) return SystemError(static_cast<std::uint32_t>(error_));
  if (!sizes_.empty() && sizes_[(reads_ - 1) % sizes_.size()] > 0)
    size = std::min(size, sizes_[(reads_ - 1) % sizes_.size()]);
  TOpenFile& file = it->second;
  const std::size_t n = std::min(size, file.bytes->size() - file.pos);
  std::memcpy(buffer, file.bytes->data() + file.pos, n);
  file.pos += n;
  return n;
}

TFileResult<std::size_t> TMemoryFileOps::Write(TFileHandle, const char*, std::size_t) {
  return SystemError(EBADF);
}

std::optional<TFileError> TMemoryFileOps::Close(TFileHandle fd) {
  if (open_.erase(fd) == 1) return std::nullopt;
  return SystemError(EBADF);
}

TFileResult<TFileOps::TPathKind> TMemoryFileOps::Probe(const std::filesystem::path&) {
  return TPathKind::kMissing;
}

TFileResult<std::vector<std::string>> TMemoryFileOps::ListFolder(const std::filesystem::path&) {
  return SystemError(ENOENT);
}

}  // namespace velmora::fuzz
