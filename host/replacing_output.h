// An output that appears whole or not at all. The bytes go to a temporary
// file beside it, "NAME.tmp"; only Commit gives that file the output's name,
// replacing an earlier file. Until then the earlier file is held open for
// writing (not emptied), so that a file another program holds, a read-only
// file, a folder or a device is refused at the start, with the same failures
// as an output created with THostFile::CreateOutput, and no other program
// writes it meanwhile. A run that ends in any other way (a failure, a
// signal, a closed console) deletes the temporary file and leaves the
// earlier output as it was.
#pragma once

#include <string>
#include <string_view>

#include "host/host_file.h"

namespace velmora {

class TReplacingOutput {
 public:
  // Holds `pathText` (CP932 path text) and creates its temporary file;
  // throws ERunFailure when either is refused (nothing is then left behind).
  explicit TReplacingOutput(std::string_view pathText);
  TReplacingOutput(const TReplacingOutput&) = delete;
  TReplacingOutput& operator=(const TReplacingOutput&) = delete;
  // Deletes the temporary file unless Commit completed.
  ~TReplacingOutput();

  THostFile& File() { return temporary_; }

  // Closes the temporary file and gives it the output's name; throws
  // ERunFailure (the temporary file is then deleted by the destructor).
  void Commit();

 private:
  std::string path_;
  std::string temporaryPath_;
  THostFile held_;       // the earlier output, when there is one
  THostFile temporary_;  // where the bytes go
  bool committed_ = false;
};

}  // namespace velmora
