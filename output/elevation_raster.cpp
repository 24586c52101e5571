#include "output/elevation_raster.h"

#include <algorithm>

#include "output/geotiff_fields.h"
#include "output/tile_deflater.h"

namespace velmora {

TElevationRaster::TElevationRaster(THostFile& file, TScratchFile& scratch,
                                   const TRasterGeometry& geometry, unsigned threads)
    : file_(file),
      scratch_(scratch),
      geometry_(geometry),
      full_(geometry.width, scratch, threads),
      overviews_(geometry.width, geometry.height, scratch, threads) {}

// The band `index` bands below bandTop_, made (no data) when new.
TElevationRaster::TBand& TElevationRaster::Band(std::size_t index) {
  while (bands_.size() <= index) {
    if (spare_.empty()) {
      bands_.push_back({std::vector<float>(kTileSize * full_.PaddedWidth(), kNoDataValue),
                        std::vector<std::uint8_t>(full_.TilesAcross(), 0)});
    } else {
      bands_.push_back(std::move(spare_.back()));
      spare_.pop_back();
    }
  }
  return bands_[index];
}

void TElevationRaster::Put(std::uint32_t row, std::uint32_t column, float value) {
  TBand& band = Band((row - bandTop_) / kTileSize);
  band.pixels[(row - bandTop_) % kTileSize * full_.PaddedWidth() + column] = value;
  band.touched[column / kTileSize] = 1;
}

void TElevationRaster::CompleteAbove(std::uint32_t row) {
  // The last band, partly padding, is left to Finish.
  const std::uint32_t complete = std::min(row, geometry_.height);
  while (complete >= bandTop_ + kTileSize) WriteBand();
}

void TElevationRaster::Finish(bool forceBigTiff) {
  while (bandTop_ < geometry_.height) WriteBand();
  full_.Finish();
  overviews_.Finish();
  std::vector<TTiffImage> images;
  images.push_back({ElevationRasterFields(geometry_, statistics_), full_.Tiles()});
  for (std::size_t k = 0; k < overviews_.Levels(); ++k)
    images.push_back(
        {OverviewFields(overviews_.Width(k), overviews_.Height(k)), overviews_.Tiles(k)});
  WriteCloudOptimizedTiff(file_, images, DeflateEmptyTile(kDeflateLevel), scratch_, forceBigTiff);
}

// The band of kTileSize rows from bandTop_ (rows below the raster's last one
// are padding, no data): its rows to the statistics and the overviews, its
// tiles compressed; then it is made no data again for reuse.
void TElevationRaster::WriteBand() {
  TBand& band = Band(0);
  const std::size_t width = full_.PaddedWidth();
  const std::uint32_t rows = std::min<std::uint32_t>(kTileSize, geometry_.height - bandTop_);
  for (std::uint32_t r = 0; r < rows; ++r) {
    const std::span<const float> row(band.pixels.data() + r * width, geometry_.width);
    statistics_.AddRow(row, band.touched);
    overviews_.AddRow(row, band.touched);
  }
  band.pixels = full_.AddBand(std::move(band.pixels), band.touched);
  if (band.pixels.empty()) band.pixels.assign(kTileSize * width, kNoDataValue);
  std::fill(band.touched.begin(), band.touched.end(), 0);
  spare_.push_back(std::move(band));
  bands_.pop_front();
  bandTop_ += kTileSize;
}

}  // namespace velmora
