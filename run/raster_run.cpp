#include "run/raster_run.h"

#include <algorithm>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "host/replacing_output.h"
#include "host/scratch_file.h"
#include "output/elevation_raster.h"
#include "run/lattice.h"
#include "run/messages.h"
#include "run/output_files.h"
#include "run/sheet_reading.h"
#include "source/sheet_walk.h"

namespace velmora {

namespace {

using TSheet = TNotedSheet;

// The lattice block of kept cells: columns [west, east), rows [south, north).
struct TBlock {
  std::int64_t west = INT64_MAX, east = INT64_MIN, south = INT64_MAX, north = INT64_MIN;
  bool Empty() const { return west >= east || south >= north; }
};

}  // namespace

std::vector<TSheet> NoteSheets(const TRunParams& params, TRunLog& log) {
  const std::string indexPath = IndexFilePath(params.dataRoot);
  log.Add(indexPath);
  TTextLineReader index;
  index.Open(indexPath);
  std::vector<TSheet> sheets;
  std::set<std::string> paths;
  for (TSheetWalk walk(index, params); walk.Next();) {
    if (!paths.insert(GridFilePath(params.dataRoot, walk.Line())).second) continue;
    sheets.push_back({std::string(walk.Line()), walk.Extent(), LatticeRowLine(walk.Extent().north),
                      LatticeColumnLine(walk.Extent().west)});
  }
  index.Close();
  std::stable_sort(sheets.begin(), sheets.end(), [](const TSheet& a, const TSheet& b) {
    return a.northRow != b.northRow ? a.northRow > b.northRow : a.westColumn < b.westColumn;
  });
  return sheets;
}

namespace {

// Step 3.
TBlock KeptLattice(const std::vector<TSheet>& sheets, const TRunParams& params) {
  TBlock all;
  for (const TSheet& sheet : sheets) {
    const TKeptBlock kept = KeptBlock(sheet.extent, params);
    if (kept.Empty()) continue;
    all.west = std::min(all.west, LatticeColumn(ColumnCentre(sheet.extent, kept.firstColumn)));
    all.east =
        std::max(all.east, LatticeColumn(ColumnCentre(sheet.extent, kept.lastColumn - 1)) + 1);
    all.north = std::max(all.north, LatticeRow(RowCentre(sheet.extent, kept.firstRow)) + 1);
    all.south = std::min(all.south, LatticeRow(RowCentre(sheet.extent, kept.lastRow - 1)));
  }
  return all;
}

// Kept cells into the raster, each at its lattice place.
class TRasterSink final : public TCellSink {
 public:
  TRasterSink(TElevationRaster& raster, const TRasterGeometry& geometry)
      : raster_(raster), geometry_(geometry) {}

  void Write(const TGridCell& cell) override {
    raster_.Put(static_cast<std::uint32_t>(geometry_.northRow - 1 - LatticeRow(cell.y)),
                static_cast<std::uint32_t>(LatticeColumn(cell.x) - geometry_.westColumn),
                static_cast<float>(cell.h));
  }

 private:
  TElevationRaster& raster_;
  const TRasterGeometry& geometry_;
};

// Takes kept cells and keeps none: the sheets of a run without a raster.
class TNoCells final : public TCellSink {
 public:
  void Write(const TGridCell&) override {}
};

unsigned CompressionThreads() { return std::max(1u, std::thread::hardware_concurrency()); }

// Step 4 and the raster's end.
void WriteRaster(const TRunParams& params, const std::vector<TSheet>& sheets, const TBlock& block,
                 THostFile& file, TScratchFile& scratch, TRunLog& log) {
  const TRasterGeometry geometry{block.west, block.north,
                                 static_cast<std::uint32_t>(block.east - block.west),
                                 static_cast<std::uint32_t>(block.north - block.south)};
  TElevationRaster raster(file, scratch, geometry, CompressionThreads());
  TRasterSink sink(raster, geometry);
  for (const TSheet& sheet : sheets) {
    // No sheet from here on reaches north of this one's north edge.
    raster.CompleteAbove(
        static_cast<std::uint32_t>(std::max<std::int64_t>(0, geometry.northRow - sheet.northRow)));
    ReadSheet(params, sheet.line, sheet.extent, sink, log);
  }
  raster.Finish();
}

}  // namespace

void ConvertToRaster(const TRunParams& params, TRunLog& log) {
  const std::vector<std::string> names = OutputNames(params);
  RefuseOutputsThatAreOtherFiles(params, names);
  TReplacingOutput output(names.front());
  const std::vector<TSheet> sheets = NoteSheets(params, log);
  const TBlock block = KeptLattice(sheets, params);
  if (block.Empty()) {
    TNoCells none;
    for (const TSheet& sheet : sheets) ReadSheet(params, sheet.line, sheet.extent, none, log);
    log.Add(messages::kNoRasterCells);
  } else {
    TScratchFile scratch(names.front());
    WriteRaster(params, sheets, block, output.File(), scratch, log);
    output.Commit();
  }
  log.Add(messages::kRunFinished);
}

}  // namespace velmora
