#include "output/level_tiles.h"

#include <algorithm>

#include "output/geotiff_fields.h"

namespace velmora {

void ClearLiveTiles(std::span<float> band, std::size_t paddedWidth,
                    std::span<std::uint8_t> live) {
  for (std::size_t t = 0; t < live.size(); ++t) {
    if (live[t] == 0) continue;
    for (std::size_t r = 0; r < kTileSize; ++r)
      std::fill_n(band.begin() + static_cast<std::ptrdiff_t>(r * paddedWidth + t * kTileSize),
                  kTileSize, kNoDataValue);
    live[t] = 0;
  }
}

TLevelTiles::TLevelTiles(std::uint32_t width, TScratchFile& scratch, unsigned threads)
    : paddedWidth_((width + kTileSize - 1) / kTileSize * kTileSize),
      scratch_(scratch),
      threads_(threads),
      live_(paddedWidth_ / kTileSize, 0) {}

void TLevelTiles::AddRow(std::span<const float> row, std::span<const std::uint8_t> live) {
  if (band_.empty()) band_.assign(kTileSize * paddedWidth_, kNoDataValue);
  std::copy(row.begin(), row.end(),
            band_.begin() + static_cast<std::ptrdiff_t>(rows_ * paddedWidth_));
  for (std::size_t k = 0; k < live_.size(); ++k) live_[k] |= live[k];
  if (++rows_ == kTileSize) Finish();
}

void TLevelTiles::AddBand(std::span<const float> band, std::span<const std::uint8_t> live) {
  for (const std::vector<unsigned char>& tile :
       DeflateBandTiles(band, paddedWidth_, kDeflateLevel, threads_, live)) {
    tiles_.push_back({scratch_.Size(), static_cast<std::uint32_t>(tile.size())});
    scratch_.Append(tile.data(), tile.size());
  }
}

void TLevelTiles::Finish() {
  if (rows_ == 0) return;
  AddBand(band_, live_);
  ClearLiveTiles(band_, paddedWidth_, live_);  // for the next band
  rows_ = 0;
}

}  // namespace velmora
