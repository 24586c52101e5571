#include "run/output_files.h"

#include <algorithm>
#include <new>
#include <optional>

#include "host/host_file.h"
#include "source/sheet_index.h"
#include "source/sheet_walk.h"
#include "source/text_line_reader.h"

namespace velmora {

namespace {

bool IsAnyOf(const TFileIdentity& file, const std::vector<TFileIdentity>& files) {
  return std::any_of(files.begin(), files.end(),
                     [&](const TFileIdentity& other) { return file.SameFile(other); });
}

// Whether the run would read one of `files` as a grid file: the index is read
// ahead and its sheets selected as the run selects them. A failure ends the
// look; the run meets it again in its own order.
bool ReadsAsGridFile(const TRunParams& params, const std::vector<TFileIdentity>& files) {
  try {
    TTextLineReader index;
    index.Open(IndexFilePath(params.dataRoot));
    for (TSheetWalk walk(index, params); walk.Next();) {
      const std::optional<TFileIdentity> grid =
          InputIdentity(GridFilePath(params.dataRoot, walk.Line()));
      if (grid && IsAnyOf(*grid, files)) return true;
    }
  } catch (const ERunFailure&) {
  } catch (const std::bad_alloc&) {
  }
  return false;
}

}  // namespace

std::vector<std::string> OutputNames(const TRunParams& params) {
  switch (params.format) {
    case TOutputFormat::ofXyzText: return {params.baseName + ".txt"};
    case TOutputFormat::ofGeoTiff: return {params.baseName + ".tif"};
    case TOutputFormat::ofPointMif:
    case TOutputFormat::ofRegionMif: break;
  }
  return {params.baseName + ".mif", params.baseName + ".mid"};
}

// An output that does not exist yet is a new file, none of these. An output
// reaches an input only through a link: the names of the index and the grid
// files end in .csv and .mem.
void RefuseOutputsThatAreOtherFiles(const TRunParams& params, std::span<const std::string> names) {
  std::vector<TFileIdentity> kept = StandardStreamFiles();
  if (const auto index = InputIdentity(IndexFilePath(params.dataRoot))) kept.push_back(*index);
  std::vector<TFileIdentity> linked;
  for (const std::string& name : names) {
    const std::optional<TFileIdentity> file = OutputIdentity(name);
    if (!file) continue;
    if (IsAnyOf(*file, kept)) throw IoFailure(5);
    kept.push_back(*file);
    if (file->Linked()) linked.push_back(*file);
  }
  if (!linked.empty() && ReadsAsGridFile(params, linked)) throw IoFailure(5);
}

}  // namespace velmora
