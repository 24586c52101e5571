#include "host/file_ops.h"

namespace velmora {

namespace {

TFileOps gHostOps;
TFileOps* gCurrent = &gHostOps;

}  // namespace

TFileOps& CurrentFileOps() { return *gCurrent; }

TScopedFileOps::TScopedFileOps(TFileOps& ops) : previous_(gCurrent) { gCurrent = &ops; }

TScopedFileOps::~TScopedFileOps() { gCurrent = previous_; }

}  // namespace velmora
