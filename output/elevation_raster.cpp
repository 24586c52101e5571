#include "output/elevation_raster.h"

#include <algorithm>

#include "output/geotiff_fields.h"
#include "output/tile_deflater.h"

namespace velmora {

TElevationRaster::TElevationRaster(THostFile& file, const TRasterGeometry& geometry,
                                   unsigned threads)
    : geometry_(geometry),
      threads_(threads),
      paddedWidth_(TilesAcross(geometry.width) * kTileSize),
      tiff_(file, TileCount(geometry), WorstTileBytes()) {
  // Rows wait from the band being filled to the last row of the sheets read
  // into it, less than two bands below: room for that once, never more.
  rows_.reserve(std::min<std::size_t>(2 * kTileSize, TilesAcross(geometry.height) * kTileSize) *
                paddedWidth_);
}

void TElevationRaster::Put(std::uint32_t row, std::uint32_t column, float value) {
  const std::size_t at = (row - bandTop_) * paddedWidth_ + column;
  if (at >= rows_.size()) rows_.resize((row - bandTop_ + 1) * paddedWidth_, kNoDataValue);
  rows_[at] = value;
}

void TElevationRaster::CompleteAbove(std::uint32_t row) {
  // The last band, partly padding, is left to Finish.
  const std::uint32_t complete = std::min(row, geometry_.height);
  while (complete >= bandTop_ + kTileSize) WriteBand();
}

void TElevationRaster::Finish() {
  while (bandTop_ < geometry_.height) WriteBand();
  tiff_.Finish(ElevationRasterFields(geometry_));
}

// The band of kTileSize rows from bandTop_ (rows below the raster's last one
// are padding, no data).
void TElevationRaster::WriteBand() {
  const std::size_t bandPixels = kTileSize * paddedWidth_;
  if (rows_.size() < bandPixels) rows_.resize(bandPixels, kNoDataValue);
  for (const auto& tile :
       DeflateBandTiles({rows_.data(), bandPixels}, paddedWidth_, kDeflateLevel, threads_))
    tiff_.AddTile(tile);
  rows_.erase(rows_.begin(), rows_.begin() + static_cast<std::ptrdiff_t>(bandPixels));
  bandTop_ += kTileSize;
}

}  // namespace velmora
