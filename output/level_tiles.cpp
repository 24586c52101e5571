#include "output/level_tiles.h"

#include <algorithm>
#include <utility>

#include "output/raster_layout.h"

namespace velmora {

void ClearLiveTiles(std::span<float> band, std::size_t paddedWidth, std::span<std::uint8_t> live) {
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
  // Only the stretches that hold a valid pixel: the rest of the band is
  // no data already.
  float* const to = band_.data() + rows_ * paddedWidth_;
  for (std::size_t k = 0; k < live_.size(); ++k) {
    if (live[k] == 0) continue;
    live_[k] = 1;
    const std::size_t from = k * kTileSize;
    std::copy(row.begin() + static_cast<std::ptrdiff_t>(from),
              row.begin() + static_cast<std::ptrdiff_t>(std::min(row.size(), from + kTileSize)),
              to + from);
  }
  if (++rows_ == kTileSize) {
    band_ = AddBand(std::move(band_), live_);
    std::fill(live_.begin(), live_.end(), 0);
    rows_ = 0;
  }
}

TLevelTiles::~TLevelTiles() {
  if (worker_.joinable()) worker_.join();
}

void TLevelTiles::Join() {
  if (worker_.joinable()) worker_.join();
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

std::vector<float> TLevelTiles::AddBand(std::vector<float> band,
                                        std::span<const std::uint8_t> live) {
  Join();
  std::vector<float> spare = std::move(returned_);
  const std::size_t first = tiles_.size();
  tiles_.resize(first + TilesAcross());
  worker_ = std::thread([this, first, pixels = std::move(band),
                         flags = std::vector<std::uint8_t>(live.begin(), live.end())]() mutable {
    try {
      const auto packed = DeflateBandTiles(pixels, paddedWidth_, kDeflateLevel, threads_, flags);
      for (std::size_t t = 0; t < packed.size(); ++t) {
        const auto size = static_cast<std::uint32_t>(packed[t].size());
        tiles_[first + t] = {size != 0 ? scratch_.Append(packed[t].data(), size) : 0, size};
      }
      ClearLiveTiles(pixels, paddedWidth_, flags);
      returned_ = std::move(pixels);
    } catch (...) {
      failure_ = std::current_exception();
    }
  });
  return spare;
}

void TLevelTiles::Finish() {
  if (rows_ != 0) {
    AddBand(std::move(band_), live_);
    rows_ = 0;
  }
  Join();
}

}  // namespace velmora
