#include "support/failing_file_ops.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "support/host_facts.h"

#if defined(_WIN32)
#include <windows.h>

#include <cstdint>
#endif

namespace velmora::test {

namespace {

const std::string kStray = "<file not open here>";

// What a call on a file that is not open gets: the system's "bad handle".
TFileError Stray() { return BadHandleError(); }

#if defined(_WIN32)
// Handle values are multiples of 4, and a new handle takes a freed value
// before a new one (under Wine the lowest free one), so the open handles lie
// packed at the bottom of the values, with gaps where handles were closed.
// Probing stops after this many free values in a row: a handle beyond them
// would need that many handles closed below it while it stayed open, far
// more than a test process holds (a few dozen). Each probe is a call to
// Wine's server, so the run is kept short.
constexpr std::size_t kFreeHandleRun = 64;
#endif

}  // namespace

#if defined(_WIN32)
// The first exception a process raises makes the system open handles of its
// own, kept for the life of the process (four under Wine). One is raised and
// caught before the first count, so that a count taken before a run's first
// failure compares with one taken after it.
void RaiseFirstException() {
  try {
    throw std::runtime_error("the process's first exception");
  } catch (const std::runtime_error&) {
  }
}

// Every handle value this process's table holds, each probed with
// GetHandleInformation, which reads the caller's own table only.
// GetProcessHandleCount would be simpler, but Wine answers it with 0 whatever
// is open, and a count that never changes would make every comparison of
// counts pass. The system's list of every process's handles
// (NtQuerySystemInformation) is not asked for: Wine 8's server crashes
// answering it while another Wine process's table is empty, as it is just
// after a process starts, and every Wine program then hangs.
std::size_t ProcessOpenDescriptors() {
  static const bool raised = (RaiseFirstException(), true);
  static_cast<void>(raised);
  std::size_t open = 0;
  std::size_t freeInRow = 0;
  for (std::uintptr_t value = 4; freeInRow < kFreeHandleRun; value += 4) {
    DWORD flags = 0;
    if (::GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) {
      ++open;
      freeInRow = 0;
    } else {
      ++freeInRow;
    }
  }
  return open;
}
#else
std::size_t ProcessOpenDescriptors() {
  namespace fs = std::filesystem;
  return static_cast<std::size_t>(std::distance(fs::directory_iterator("/proc/self/fd"), {}));
}
#endif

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
