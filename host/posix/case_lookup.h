// Names looked up with letter case ignored, for a disc copied onto a file
// system that tells case apart (ZUMEI.CSV, DATA/3927/392754.MEM). Every
// lookup goes through the current TFileOps (Probe, ListFolder); a lookup that
// fails for another reason than a missing name throws its failure.
#pragma once

#include <filesystem>
#include <optional>

namespace velmora {

// The existing file or folder that `native` names when ASCII letter case is
// ignored, one component at a time; a component that matches exactly always
// wins, and of several matches the first in byte order. None when some
// component has no match.
std::optional<std::filesystem::path> FindIgnoringCase(const std::filesystem::path& native);

// Whether the folder that would hold `native` exists, letter case ignored.
bool ParentFolderExists(const std::filesystem::path& native);

}  // namespace velmora
