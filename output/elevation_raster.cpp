#include "output/elevation_raster.h"

#include <algorithm>

#include "output/tile_deflater.h"

namespace velmora {

namespace {

std::size_t Tiles(std::uint32_t pixels) { return (pixels + kTileSize - 1) / kTileSize; }

}  // namespace

TElevationRaster::TElevationRaster(THostFile& file, TScratchFile& scratch,
                                   const TRasterGeometry& geometry, unsigned threads)
    : file_(file),
      scratch_(scratch),
      geometry_(geometry),
      full_(geometry.width, scratch, threads),
      overviews_(geometry.width, geometry.height, scratch, threads),
      touched_(2 * full_.TilesAcross(), 0) {
  // Rows wait from the band being filled to the last row of the sheets read
  // into it, less than two bands below: room for that once, never more.
  rows_.reserve(std::min<std::size_t>(2 * kTileSize, Tiles(geometry.height) * kTileSize) *
                full_.PaddedWidth());
}

void TElevationRaster::Put(std::uint32_t row, std::uint32_t column, float value) {
  const std::size_t width = full_.PaddedWidth();
  const std::size_t at = (row - bandTop_) * width + column;
  if (at >= rows_.size()) rows_.resize((row - bandTop_ + 1) * width, kNoDataValue);
  rows_[at] = value;
  const std::size_t tile = (row - bandTop_) / kTileSize * full_.TilesAcross() + column / kTileSize;
  if (tile >= touched_.size()) touched_.resize(tile + 1, 0);
  touched_[tile] = 1;
}

void TElevationRaster::CompleteAbove(std::uint32_t row) {
  while (row >= bandTop_ + kTileSize) WriteBand();
}

void TElevationRaster::Finish(bool forceBigTiff) {
  while (bandTop_ < geometry_.height) WriteBand();
  overviews_.Finish();
  std::vector<TTiffImage> images;
  images.push_back({ElevationRasterFields(geometry_, statistics_), full_.Tiles()});
  for (std::size_t k = 0; k < overviews_.Levels(); ++k)
    images.push_back(
        {OverviewFields(overviews_.Width(k), overviews_.Height(k)), overviews_.Tiles(k)});
  WriteCloudOptimizedTiff(file_, images, DeflateEmptyTile(kDeflateLevel), scratch_, forceBigTiff);
}

// The band of kTileSize rows from bandTop_ (rows below the raster's last one
// are padding, no data).
void TElevationRaster::WriteBand() {
  const std::size_t width = full_.PaddedWidth();
  const std::size_t bandPixels = kTileSize * width;
  if (rows_.size() < bandPixels) rows_.resize(bandPixels, kNoDataValue);
  const std::span<const std::uint8_t> live(touched_.data(), full_.TilesAcross());
  const std::uint32_t rows = std::min<std::uint32_t>(kTileSize, geometry_.height - bandTop_);
  for (std::uint32_t r = 0; r < rows; ++r) {
    const std::span<const float> row(rows_.data() + r * width, geometry_.width);
    statistics_.AddRow(row);
    overviews_.AddRow(row, live);
  }
  full_.AddBand({rows_.data(), bandPixels}, live);
  rows_.erase(rows_.begin(), rows_.begin() + static_cast<std::ptrdiff_t>(bandPixels));
  touched_.erase(touched_.begin(), touched_.begin() + static_cast<std::ptrdiff_t>(live.size()));
  touched_.resize(std::max(touched_.size(), 2 * full_.TilesAcross()), 0);
  bandTop_ += kTileSize;
}

}  // namespace velmora
