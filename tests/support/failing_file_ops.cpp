#include "support/failing_file_ops.h"

#include <algorithm>
#include <utility>

#include "support/host_facts.h"

namespace velmora::test {

namespace {

const std::string kStray = "<file not open here>";

// What a call on a file that is not open gets: the system's "bad handle".
TFileError Stray() { return BadHandleError(); }

}  // namespace

TFailingFileOps::TFailingFileOps(std::size_t failAt, TFileError error,
                                 std::function<std::size_t()> mark)
    : failAt_(failAt), error_(error), mark_(std::move(mark)) {}

bool TFailingFileOps::Next(TFileCall call, const std::string& path) {
  const bool fail = calls_.size() + 1 == failAt_;
  calls_.push_back({call, path, mark_ ? mark_() : 0, fail});
  return fail;
}

const std::string* TFailingFileOps::PathOf(TFileHandle file) {
  const auto it = paths_.find(file);
  if (it != paths_.end()) return &it->second;
  ++strayCalls_;
  return nullptr;
}

TFileResult<TFileHandle> TFailingFileOps::OpenRead(const std::filesystem::path& path) {
  if (Next(TFileCall::kOpenRead, path.generic_string())) return error_;
  const TFileResult<TFileHandle> opened = TFileOps::OpenRead(path);
  if (opened.ok()) paths_[opened.value] = path.generic_string();
  return opened;
}

TFileResult<TFileHandle> TFailingFileOps::CreateWrite(const std::filesystem::path& path) {
  if (Next(TFileCall::kCreateWrite, path.generic_string())) return error_;
  const TFileResult<TFileHandle> created = TFileOps::CreateWrite(path);
  if (created.ok()) {
    paths_[created.value] = path.generic_string();
    created_.insert(path.generic_string());
    written_[path.generic_string()].clear();
  }
  return created;
}

TFileResult<std::size_t> TFailingFileOps::Read(TFileHandle file, char* buffer, std::size_t size) {
  const std::string* path = PathOf(file);
  if (Next(TFileCall::kRead, path ? *path : kStray)) return error_;
  if (!path) return Stray();
  return TFileOps::Read(file, buffer, size);
}

TFileResult<std::size_t> TFailingFileOps::Write(TFileHandle file, const char* data,
                                                std::size_t size) {
  const std::string* path = PathOf(file);
  if (Next(TFileCall::kWrite, path ? *path : kStray)) return error_;
  if (!path) return Stray();
  const TFileResult<std::size_t> n = TFileOps::Write(file, data, size);
  if (n.ok()) written_[*path].append(data, n.value);
  return n;
}

std::optional<TFileError> TFailingFileOps::Close(TFileHandle file) {
  const std::string* path = PathOf(file);
  const bool fail = Next(TFileCall::kClose, path ? *path : kStray);
  if (!path) return Stray();
  std::optional<TFileError> error = TFileOps::Close(file);
  paths_.erase(file);
  if (fail) return error_;
  return error;
}

TFileResult<TFileOps::TPathKind> TFailingFileOps::Probe(const std::filesystem::path& path) {
  if (Next(TFileCall::kProbe, path.generic_string())) return error_;
  return TFileOps::Probe(path);
}

TFileResult<std::vector<std::string>> TFailingFileOps::ListFolder(
    const std::filesystem::path& path) {
  if (Next(TFileCall::kListFolder, path.generic_string())) return error_;
  return TFileOps::ListFolder(path);
}

std::size_t TFailingFileOps::callsAfterFailure() const {
  if (failAt_ == 0 || calls_.size() < failAt_) return 0;
  return static_cast<std::size_t>(
      std::count_if(calls_.begin() + static_cast<std::ptrdiff_t>(failAt_), calls_.end(),
                    [](const TFileCallRecord& r) { return r.call < TFileCall::kClose; }));
}

}  // namespace velmora::test
