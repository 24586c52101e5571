// The overviews of a raster, as GDAL's COG driver makes them: level k is
// floor(W / 2^k) × floor(H / 2^k) pixels (at least 1), each level made from
// the level above it by GDAL's "average" resampling (average_overview.h),
// down to the first level that fits in one tile; none when the full
// resolution fits in one. The levels are made as the full resolution's rows
// come in and compressed band by band (level_tiles.h): each level holds a
// band of its own pixels and the few rows of the level above that its next
// row needs, so memory grows with the width only (about as much again as
// the full resolution's band, in all).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "host/scratch_file.h"
#include "output/average_overview.h"
#include "output/level_tiles.h"

namespace velmora {

// The sizes of the overview levels of a `width` × `height` raster, largest
// first: {width, height} pairs.
std::vector<std::pair<std::uint32_t, std::uint32_t>> OverviewSizes(std::uint32_t width,
                                                                   std::uint32_t height);

class TOverviewPyramid {
 public:
  TOverviewPyramid(std::uint32_t width, std::uint32_t height, TScratchFile& scratch,
                   unsigned threads);

  // Takes the full resolution's next row, north to south (`width` pixels),
  // with its live flags (one per 256 columns: 0 where it holds no valid
  // pixel).
  void AddRow(std::span<const float> row, std::span<const std::uint8_t> live);

  // Writes every level's last band; call after the last row.
  void Finish();

  std::size_t Levels() const { return levels_.size(); }
  std::uint32_t Width(std::size_t level) const { return levels_[level]->rows.Width(); }
  std::uint32_t Height(std::size_t level) const { return levels_[level]->rows.Height(); }
  const std::vector<TTileRef>& Tiles(std::size_t level) const {
    return levels_[level]->tiles.Tiles();
  }

 private:
  struct TLevel {
    TLevel(std::uint32_t sourceWidth, std::uint32_t sourceHeight, TAveragedRows::TRowSink sink,
           TScratchFile& scratch, unsigned threads);
    TAveragedRows rows;
    TLevelTiles tiles;
  };
  std::vector<std::unique_ptr<TLevel>> levels_;  // largest first
};

}  // namespace velmora
