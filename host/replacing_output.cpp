#include "host/replacing_output.h"

#include "host/host_path.h"
#include "host/temporary_name.h"

namespace velmora {

namespace {

// New names tried before the run gives up: a taken name is a leftover or
// another run's, and the next random name is almost never taken too.
constexpr int kNameAttempts = 16;

void Check(const std::optional<TFileError>& error) {
  if (error) throw FileFailure(*error);
}

}  // namespace

TReplacingOutput::TReplacingOutput(std::string_view pathText) : ops_(CurrentFileOps()) {
  const TFileResult<std::filesystem::path> target = ops_.FinalTarget(NativePath(pathText));
  if (!target.ok()) throw FileFailure(*target.error);
  target_ = target.value;
  try {
    HoldTarget();
    CreateTemporary();
    if (!created_) Check(ops_.CopyPermissions(held_.Handle(), temporary_.Handle()));
  } catch (...) {
    Discard();
    throw;
  }
}

TReplacingOutput::~TReplacingOutput() {
  if (!committed_) Discard();
}

std::filesystem::path TReplacingOutput::Folder() const {
  const std::filesystem::path folder = target_.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

// An output that is missing is created empty and held as an earlier one
// is, so that another run finds it taken from now on; a run that creates it
// first between the two steps is met with its sharing conflict.
void TReplacingOutput::HoldTarget() {
  for (int attempt = 1;; ++attempt) {
    const TFileResult<TFileHandle> held = ops_.OpenToReplace(target_);
    if (held.ok()) {
      held_ = THostFile(ops_, held.value);
      return;
    }
    if (held.error->cause != TFileCause::kFileNotFound) throw FileFailure(*held.error);
    const TInterruptsHeld interrupts;  // until the new file is registered
    const TFileResult<TFileHandle> created = ops_.CreateHeld(target_);
    if (created.ok()) {
      held_ = THostFile(ops_, created.value);
      created_ = true;
      createdCleanup_.emplace(target_);
      return;
    }
    if (created.error->cause != TFileCause::kExists || attempt == kNameAttempts)
      throw FileFailure(*created.error);
  }
}

void TReplacingOutput::CreateTemporary() {
  const TFileResult<std::optional<TFileHandle>> anonymous = ops_.CreateAnonymous(Folder());
  if (!anonymous.ok()) throw FileFailure(*anonymous.error);
  if (anonymous.value) {
    temporary_ = THostFile(ops_, *anonymous.value);
    return;
  }
  const TInterruptsHeld interrupts;  // until the file is registered
  for (int attempt = 1;; ++attempt) {
    const std::filesystem::path path =
        target_.parent_path() / TemporaryName(target_.filename(), TemporaryNameRandom());
    const TFileResult<TFileHandle> created = ops_.CreateNew(path);
    if (created.ok()) {
      temporary_ = THostFile(ops_, created.value);
      temporaryPath_ = path;
      cleanup_.emplace(path);
      return;
    }
    if (created.error->cause != TFileCause::kExists || attempt == kNameAttempts)
      throw FileFailure(*created.error);
  }
}

void TReplacingOutput::NameTemporary() {
  const TInterruptsHeld interrupts;  // until the name is registered
  for (int attempt = 1;; ++attempt) {
    const std::filesystem::path path =
        target_.parent_path() / TemporaryName(target_.filename(), TemporaryNameRandom());
    const std::optional<TFileError> error = ops_.Place(temporary_.Handle(), {}, path, std::nullopt);
    if (!error) {
      temporaryPath_ = path;
      cleanup_.emplace(path);
      return;
    }
    if (error->cause != TFileCause::kExists || attempt == kNameAttempts) throw FileFailure(*error);
  }
}

// An anonymous file cannot be linked over an existing name: it is first
// given a temporary name, then renamed over the held file. Signals wait
// while the output's name changes hands, so that an interrupt never deletes
// the new raster in place of the empty file it replaced.
void TReplacingOutput::Commit() {
  Check(ops_.Flush(temporary_.Handle()));
  if (temporaryPath_.empty()) NameTemporary();
  {
    const TInterruptsHeld interrupts;
    Check(ops_.Place(temporary_.Handle(), temporaryPath_, target_, held_.Handle()));
    committed_ = true;
    cleanup_.reset();
    createdCleanup_.reset();
  }
  // The data is on the disk: closing can lose nothing, and the run's output
  // is in place whatever it reports.
  temporary_ = THostFile();
  held_ = THostFile();
  ops_.FlushFolder(Folder());
}

// Closed first: Windows deletes no open file. Each name goes before its
// registration, so a signal between the two finds the name still to delete.
// An output the run created goes while it is still held, so that no other
// run's file of that name is ever deleted.
void TReplacingOutput::Discard() noexcept {
  temporary_ = THostFile();
  if (!temporaryPath_.empty()) ops_.Remove(temporaryPath_);
  cleanup_.reset();
  if (created_) {
    const TInterruptsHeld interrupts;
    ops_.Remove(target_);
    createdCleanup_.reset();
  }
  held_ = THostFile();
}

}  // namespace velmora
