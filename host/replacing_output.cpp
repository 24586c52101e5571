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
  const TFileResult<TFileHandle> held = ops_.OpenToReplace(target_);
  if (held.ok())
    held_ = THostFile(ops_, held.value);
  else if (held.error->cause != TFileCause::kFileNotFound)
    throw FileFailure(*held.error);
  CreateTemporary();
  if (!held_.IsOpen()) return;
  if (const std::optional<TFileError> error =
          ops_.CopyPermissions(held_.Handle(), temporary_.Handle())) {
    Discard();
    throw FileFailure(*error);
  }
}

TReplacingOutput::~TReplacingOutput() {
  if (!committed_) Discard();
}

std::filesystem::path TReplacingOutput::Folder() const {
  const std::filesystem::path folder = target_.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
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

// An anonymous file cannot be linked over an existing name: to replace the
// held file it is first given a temporary name, then renamed. Without a held
// file the output's name is taken only when free; taken by now, another run
// committed first.
void TReplacingOutput::Commit() {
  Check(ops_.Flush(temporary_.Handle()));
  std::optional<TFileHandle> replacing;
  if (held_.IsOpen()) replacing = held_.Handle();
  if (replacing && temporaryPath_.empty()) NameTemporary();
  if (const std::optional<TFileError> error =
          ops_.Place(temporary_.Handle(), temporaryPath_, target_, replacing)) {
    if (error->cause == TFileCause::kExists) throw FileFailure(ConflictError());
    throw FileFailure(*error);
  }
  committed_ = true;
  cleanup_.reset();
  // The data is on the disk: closing can lose nothing, and the run's output
  // is in place whatever it reports.
  temporary_ = THostFile();
  held_ = THostFile();
  ops_.FlushFolder(Folder());
}

// Closed first: Windows deletes no open file. The name goes before the
// registration, so a signal between the two finds the name still to delete.
void TReplacingOutput::Discard() noexcept {
  temporary_ = THostFile();
  if (!temporaryPath_.empty()) ops_.Remove(temporaryPath_);
  cleanup_.reset();
}

}  // namespace velmora
