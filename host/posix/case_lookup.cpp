#include "host/posix/case_lookup.h"

#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "host/file_ops.h"
#include "host/host_file.h"

namespace velmora {

namespace {

using TPathKind = TFileOps::TPathKind;

// A missing name, or a name that runs through a file: no match, not a failure.
bool MeansNoMatch(const TFileError& error) {
  return error.number == ENOENT || error.number == ENOTDIR;
}

TPathKind KindOf(const std::string& path) {
  const TFileResult<TPathKind> kind = CurrentFileOps().Probe(path);
  if (kind.ok()) return kind.value;
  if (MeansNoMatch(*kind.error)) return TPathKind::kMissing;
  throw FileFailure(*kind.error);
}

// The entry of `folder` whose name equals `name` ignoring ASCII case; the
// first in byte order when there are several.
std::optional<std::string> MatchInFolder(const std::string& folder, const std::string& name) {
  const TFileResult<std::vector<std::string>> names =
      CurrentFileOps().ListFolder(folder.empty() ? "." : folder);
  if (!names.ok()) {
    if (MeansNoMatch(*names.error)) return std::nullopt;
    throw FileFailure(*names.error);
  }
  std::optional<std::string> best;
  for (const std::string& entry : names.value)
    if (::strcasecmp(entry.c_str(), name.c_str()) == 0 && (!best || entry < *best)) best = entry;
  return best;
}

}  // namespace

std::optional<std::filesystem::path> FindIgnoringCase(const std::filesystem::path& native) {
  const std::string& path = native.native();
  std::string resolved;
  std::size_t pos = 0;
  if (!path.empty() && path[0] == '/') {
    resolved = "/";
    pos = 1;
  }
  while (pos <= path.size()) {
    const std::size_t slash = std::min(path.find('/', pos), path.size());
    const std::string name = path.substr(pos, slash - pos);
    pos = slash + 1;
    if (name.empty() || name == "." || name == "..") {
      resolved += name;
    } else if (std::string exact = resolved + name; KindOf(exact) != TPathKind::kMissing) {
      resolved = std::move(exact);
    } else if (auto match = MatchInFolder(resolved, name)) {
      resolved += *match;
    } else {
      return std::nullopt;
    }
    if (slash < path.size()) resolved += '/';
  }
  return resolved;
}

bool ParentFolderExists(const std::filesystem::path& native) {
  const std::string& path = native.native();
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return true;  // the current folder
  const auto folder = FindIgnoringCase(slash == 0 ? "/" : path.substr(0, slash));
  return folder && KindOf(*folder) == TPathKind::kFolder;
}

// A name missing as typed is looked up with letter case ignored; a missing
// file whose folder is missing too is a missing path (code 3), as it would
// be on a file system that ignores case.
TFileResult<TFileHandle> OpenInputFile(const std::filesystem::path& native) {
  TFileResult<TFileHandle> opened = CurrentFileOps().OpenRead(native);
  if (opened.ok() || opened.error->number != ENOENT) return opened;
  if (const std::optional<std::filesystem::path> found = FindIgnoringCase(native);
      found && *found != native) {
    opened = CurrentFileOps().OpenRead(*found);
    if (opened.ok() || opened.error->number != ENOENT) return opened;
  }
  if (!ParentFolderExists(native)) opened.error->cause = TFileCause::kPathNotFound;
  return opened;
}

TFileResult<TFileIdentity> IdentifyInputFile(const std::filesystem::path& native) {
  TFileResult<TFileIdentity> file = CurrentFileOps().Identify(native);
  if (file.ok() || file.error->number != ENOENT) return file;
  if (std::optional<std::filesystem::path> found = FindIgnoringCase(native);
      found && *found != native)
    return CurrentFileOps().Identify(*found);
  return file;
}

}  // namespace velmora
