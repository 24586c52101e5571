// An output that appears whole or not at all, written by one run alone.
//
// The bytes go to a new file beside the output (beside its target, when the
// output is a symbolic link), which is the run's own: a file with no name
// where the file system offers one (Linux's O_TMPFILE), else one created
// under a name no file had (host/temporary_name.h: "~", the start of the
// output's name and five random letters and digits, never longer than the
// output's name). Nothing that already exists is ever opened as that file.
// Commit flushes it to the disk and gives it the output's name in one step,
// replacing an earlier file; a link stays a link, its target replaced, and a
// dangling link gets its target.
//
// From the start until after that rename the earlier file is held open for
// writing (not emptied), so that a file another program holds, a read-only
// file, a folder, a device, or a file that this user could write but not
// replace is refused at the start, with the same failures as an output
// created with THostFile::CreateOutput, and no other run writes or replaces
// it meanwhile: a second run on the same output is refused at its start
// with the sharing conflict (ConflictError). Where there was no earlier
// file, an empty one is created at the output's name and held the same way
// (TFileOps::CreateHeld). The new file gets the permission bits of the file
// it replaces.
//
// A run that ends in any other way (a failure, a signal, a closed console)
// leaves no new file and the earlier output as it was, or no output where
// there was none. Only SIGKILL and other signals the process does not
// handle leave something on POSIX: the empty output the run created, and a
// named new file where the file system offers no file without a name.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "host/host_file.h"
#include "host/interrupt_cleanup.h"

namespace velmora {

class TReplacingOutput {
 public:
  // Holds `pathText` (CP932 path text) and creates the new file; throws
  // ERunFailure when either is refused (nothing is then left behind).
  explicit TReplacingOutput(std::string_view pathText);
  TReplacingOutput(const TReplacingOutput&) = delete;
  TReplacingOutput& operator=(const TReplacingOutput&) = delete;
  // Deletes the new file unless Commit gave it the output's name.
  ~TReplacingOutput();

  THostFile& File() { return temporary_; }

  // Flushes the new file and gives it the output's name; throws ERunFailure
  // (nothing has then been renamed, and the destructor deletes the file).
  // Once the name is given nothing fails: the run's output is in place.
  void Commit();

 private:
  // Holds the earlier output, or creates it empty and holds that.
  void HoldTarget();
  void CreateTemporary();
  // Gives the anonymous new file a temporary name of its own.
  void NameTemporary();
  // Deletes the new file, the output left as it was.
  void Discard() noexcept;
  std::filesystem::path Folder() const;

  TFileOps& ops_;
  std::filesystem::path target_;         // the file replaced: the output, or its link's target
  THostFile held_;                       // the earlier file, or the empty one created
  THostFile temporary_;                  // where the bytes go
  std::filesystem::path temporaryPath_;  // its name; empty while it has none
  std::optional<TDeleteOnInterrupt> cleanup_;         // while it has a name
  bool created_ = false;                              // held_ is an output created empty
  std::optional<TDeleteOnInterrupt> createdCleanup_;  // its registration, until Commit
  bool committed_ = false;
};

}  // namespace velmora
