#include "host/replacing_output.h"

#include "host/host_path.h"
#include "host/interrupt_cleanup.h"

namespace velmora {

TReplacingOutput::TReplacingOutput(std::string_view pathText)
    : path_(pathText), temporaryPath_(std::string(pathText) + ".tmp") {
  held_ = THostFile::HoldOutput(path_);
  temporary_ = THostFile::CreateOutput(temporaryPath_);
  DeleteOnInterrupt(NativePath(temporaryPath_), temporary_.Handle());
}

TReplacingOutput::~TReplacingOutput() {
  if (committed_) return;
  KeepOnInterrupt();
  if (temporary_.IsOpen()) temporary_ = THostFile();  // closed, errors dropped
  RemoveFile(temporaryPath_);
}

void TReplacingOutput::Commit() {
  temporary_.Close();
  if (held_.IsOpen()) held_.Close();
  RenameFile(temporaryPath_, path_);
  KeepOnInterrupt();
  committed_ = true;
}

}  // namespace velmora
