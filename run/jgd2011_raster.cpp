#include "run/jgd2011_raster.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

#include "host/replacing_output.h"
#include "host/scratch_file.h"
#include "output/elevation_raster.h"
#include "run/jgd2011_cells.h"
#include "run/lattice.h"
#include "run/messages.h"
#include "run/output_files.h"
#include "run/raster_run.h"
#include "run/sheet_reading.h"
#include "run/tokyo_band.h"

namespace velmora {

namespace {

// Pixels of the JGD2011 lattice: columns [west, east), rows [south, north),
// rows counted northward.
struct TPixelBlock {
  std::int64_t west = 0, east = 0, south = 0, north = 0;
  bool Empty() const { return west >= east || south >= north; }
};

// The middle of a pixel of the lattice, degrees.
double ColumnMiddle(std::int64_t c) { return (static_cast<double>(c) + 0.5) / kLonCellsPerDegree; }
double RowMiddle(std::int64_t r) { return (static_cast<double>(r) + 0.5) / kLatCellsPerDegree; }

// The pixels whose centres pass ReadSheetGrid's comparisons against the
// rectangle: X_min <= x < X_max, Y_min <= y <= Y_max.
TPixelBlock PixelsInRectangle(const TRunParams& params) {
  TPixelBlock block;
  block.west = static_cast<std::int64_t>(std::floor(params.X_min * kLonCellsPerDegree)) - 1;
  while (!(params.X_min <= ColumnMiddle(block.west))) ++block.west;
  block.east = block.west;
  while (ColumnMiddle(block.east) < params.X_max) ++block.east;
  block.south = static_cast<std::int64_t>(std::floor(params.Y_min * kLatCellsPerDegree)) - 1;
  while (RowMiddle(block.south) < params.Y_min) ++block.south;
  block.north = block.south;
  while (!(RowMiddle(block.north) > params.Y_max)) ++block.north;
  return block;
}

// The block of pixels that the noted sheets' corners, moved, span.
TPixelBlock MovedSheets(const std::vector<TNotedSheet>& sheets, TJgd2011Shift& shift) {
  double west = HUGE_VAL, east = -HUGE_VAL, south = HUGE_VAL, north = -HUGE_VAL;
  for (const TNotedSheet& sheet : sheets) {
    const TSheetExtent& e = sheet.extent;
    for (const TLatLon corner : {TLatLon{e.south, e.west}, TLatLon{e.south, e.east},
                                 TLatLon{e.north, e.west}, TLatLon{e.north, e.east}}) {
      const TLatLon moved = shift.Forward(corner).point;
      west = std::min(west, moved.lon);
      east = std::max(east, moved.lon);
      south = std::min(south, moved.lat);
      north = std::max(north, moved.lat);
    }
  }
  if (sheets.empty()) return {};
  return {static_cast<std::int64_t>(std::floor(west * kLonCellsPerDegree)),
          static_cast<std::int64_t>(std::ceil(east * kLonCellsPerDegree)),
          static_cast<std::int64_t>(std::floor(south * kLatCellsPerDegree)),
          static_cast<std::int64_t>(std::ceil(north * kLatCellsPerDegree))};
}

TPixelBlock Intersection(const TPixelBlock& a, const TPixelBlock& b) {
  return {std::max(a.west, b.west), std::min(a.east, b.east), std::max(a.south, b.south),
          std::min(a.north, b.north)};
}

// The disc's cells into the band, each at its lattice place.
class TBandSink final : public TCellSink {
 public:
  explicit TBandSink(TTokyoBand& band) : band_(band) {}
  void Write(const TGridCell& cell) override {
    band_.Put(LatticeRow(cell.y), LatticeColumn(cell.x), static_cast<float>(cell.h));
  }

 private:
  TTokyoBand& band_;
};

// The band of Tokyo columns the raster's pixels can lean on: its own
// columns, widened by the largest shift and a cell more each side.
TTokyoBand BandFor(const TPixelBlock& block, const TLatLon& reach) {
  const auto margin = static_cast<std::int64_t>(std::ceil(reach.lon * kLonCellsPerDegree)) + 2;
  return TTokyoBand(block.west - margin,
                    static_cast<std::uint32_t>(block.east - block.west + 2 * margin));
}

// Makes the pixel rows of the raster, north to south, as the disc's rows
// they lean on are complete.
class TRowMaker {
 public:
  TRowMaker(TElevationRaster& raster, const TPixelBlock& block, TTokyoBand& band,
            TJgd2011Shift& shift, const TRunParams& params)
      : raster_(raster),
        block_(block),
        band_(band),
        shift_(shift),
        params_(params),
        next_(block.north - 1) {
    reachRows_ = static_cast<std::int64_t>(std::ceil(shift.Reach().lat * kLatCellsPerDegree)) + 2;
  }

  // Makes every row that leans only on Tokyo rows at or north of
  // `completeFrom` (all of them when it is the smallest number).
  void MakeRowsDownTo(std::int64_t completeFrom) {
    while (next_ >= block_.south && next_ - reachRows_ >= completeFrom) MakeRow();
  }

  // The pixels with a value whose centres were carried back by EPSG:15483
  // although a grid was given.
  std::uint64_t FallbackPixels() const { return fallbackPixels_; }

 private:
  void MakeRow() {
    const auto top = static_cast<std::uint32_t>(block_.north - 1 - next_);
    const double lat = RowMiddle(next_);
    for (std::int64_t c = block_.west; c < block_.east; ++c) {
      const TJgd2011Shift::TShifted tokyo = shift_.Inverse({lat, ColumnMiddle(c)});
      float value = 0;
      if (!band_.Sample(tokyo.point, params_.datum.resampling, value)) continue;
      raster_.Put(top, static_cast<std::uint32_t>(c - block_.west), value);
      if (tokyo.byTranslation) ++fallbackPixels_;
    }
    raster_.CompleteAbove(top + 1);
    --next_;
    band_.DropNorthOf(next_ + reachRows_);
  }

  TElevationRaster& raster_;
  const TPixelBlock& block_;
  TTokyoBand& band_;
  TJgd2011Shift& shift_;
  const TRunParams& params_;
  std::int64_t next_;       // the next row to make
  std::int64_t reachRows_;  // rows a pixel's source may lie from it, and the sampling's one
  std::uint64_t fallbackPixels_ = 0;
};

unsigned CompressionThreads() { return std::max(1u, std::thread::hardware_concurrency()); }

// Returns the pixels carried back by EPSG:15483 for lack of grid corners.
std::uint64_t WriteRaster(const TRunParams& reading, const std::vector<TNotedSheet>& sheets,
                          const TPixelBlock& block, TJgd2011Shift& shift, const TRunParams& params,
                          THostFile& file, TScratchFile& scratch, TRunLog& log) {
  const TRasterGeometry geometry{
      block.west, block.north, static_cast<std::uint32_t>(block.east - block.west),
      static_cast<std::uint32_t>(block.north - block.south), kJgd2011Crs};
  TElevationRaster raster(file, scratch, geometry, CompressionThreads());
  TTokyoBand band = BandFor(block, shift.Reach());
  TBandSink sink(band);
  TRowMaker rows(raster, block, band, shift, params);
  for (const TNotedSheet& sheet : sheets) {
    // No sheet from here on reaches north of this one's north edge.
    rows.MakeRowsDownTo(sheet.northRow);
    ReadSheet(reading, sheet.line, sheet.extent, sink, log);
  }
  rows.MakeRowsDownTo(INT64_MIN);
  raster.Finish();
  return rows.FallbackPixels();
}

}  // namespace

void ConvertToJgd2011Raster(const TRunParams& params, TJgd2011Shift& shift, TRunLog& log) {
  const TLatLon reach = shift.Reach();
  const TRunParams selection = WidenedRectangle(params, reach);
  const TRunParams reading =
      WidenedRectangle(params, {reach.lat + 2 * kLatStep, reach.lon + 2 * kLonStep});
  const std::vector<std::string> names = OutputNames(params);
  RefuseOutputsThatAreOtherFiles(selection, names);
  TReplacingOutput output(names.front());
  const std::vector<TNotedSheet> sheets = NoteSheets(selection, log);
  const TPixelBlock block = Intersection(PixelsInRectangle(params), MovedSheets(sheets, shift));
  if (block.Empty()) {
    TTokyoBand nothing(0, 0);  // holds no column: keeps no cell
    TBandSink none(nothing);
    for (const TNotedSheet& sheet : sheets) ReadSheet(reading, sheet.line, sheet.extent, none, log);
    log.Add(messages::kNoRasterCells);
  } else {
    TScratchFile scratch(names.front());
    const std::uint64_t fallback =
        WriteRaster(reading, sheets, block, shift, params, output.File(), scratch, log);
    output.Commit();
    if (!params.datum.gridFile.empty()) log.Remark(FallbackRemark(fallback, "pixel"));
  }
  log.Add(messages::kRunFinished);
}

}  // namespace velmora
