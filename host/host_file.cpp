#include "host/host_file.h"

#include <utility>

#include "host/host_path.h"

namespace velmora {

ERunFailure FileFailure(const TFileError& error) {
  switch (error.cause) {
    case TFileCause::kFileNotFound: return IoFailure(2);
    case TFileCause::kPathNotFound: return IoFailure(3);
    case TFileCause::kTooManyOpenFiles: return IoFailure(4);
    case TFileCause::kAccessDenied: return IoFailure(5);
    case TFileCause::kExists:
    case TFileCause::kOther: break;
  }
  return OtherIoFailure(static_cast<int>(error.number));
}

THostFile THostFile::OpenInput(std::string_view pathText) {
  const TFileResult<TFileHandle> opened = OpenInputFile(NativePath(pathText));
  if (!opened.ok()) throw FileFailure(*opened.error);
  return THostFile(CurrentFileOps(), opened.value);
}

THostFile THostFile::CreateOutput(std::string_view pathText) {
  TFileOps& ops = CurrentFileOps();
  const TFileResult<TFileHandle> created = ops.CreateWrite(NativePath(pathText));
  if (!created.ok()) throw FileFailure(*created.error);
  return THostFile(ops, created.value);
}

std::optional<TFileIdentity> OutputIdentity(std::string_view pathText) {
  const TFileResult<TFileIdentity> file = CurrentFileOps().Identify(NativePath(pathText));
  if (file.ok()) return file.value;
  if (file.error->cause == TFileCause::kFileNotFound ||
      file.error->cause == TFileCause::kPathNotFound)
    return std::nullopt;  // the open that creates it says what is missing
  throw FileFailure(*file.error);
}

std::optional<TFileIdentity> InputIdentity(std::string_view pathText) {
  try {
    const TFileResult<TFileIdentity> file = IdentifyInputFile(NativePath(pathText));
    if (file.ok()) return file.value;
  } catch (const ERunFailure&) {  // a folder on the way that cannot be listed
  }
  return std::nullopt;
}

THostFile::THostFile(THostFile&& other) noexcept
    : ops_(std::exchange(other.ops_, nullptr)), handle_(other.handle_) {}

THostFile& THostFile::operator=(THostFile&& other) noexcept {
  if (this != &other) {
    Release();
    ops_ = std::exchange(other.ops_, nullptr);
    handle_ = other.handle_;
  }
  return *this;
}

THostFile::~THostFile() { Release(); }

void THostFile::Release() noexcept {
  if (ops_ != nullptr) std::exchange(ops_, nullptr)->Close(handle_);
}

std::size_t THostFile::Read(char* buffer, std::size_t size) {
  const TFileResult<std::size_t> n = ops_->Read(handle_, buffer, size);
  if (!n.ok()) throw FileFailure(*n.error);
  return n.value;
}

void THostFile::Write(const char* data, std::size_t size) {
  while (size > 0) {
    const TFileResult<std::size_t> n = ops_->Write(handle_, data, size);
    if (!n.ok()) throw FileFailure(*n.error);
    data += n.value;
    size -= n.value;
  }
}

void THostFile::WriteAt(std::uint64_t offset, const char* data, std::size_t size) {
  while (size > 0) {
    const TFileResult<std::size_t> n = ops_->WriteAt(handle_, offset, data, size);
    if (!n.ok()) throw FileFailure(*n.error);
    offset += n.value;
    data += n.value;
    size -= n.value;
  }
}

void THostFile::Close() {
  const std::optional<TFileError> error = std::exchange(ops_, nullptr)->Close(handle_);
  if (error) throw FileFailure(*error);
}

}  // namespace velmora
