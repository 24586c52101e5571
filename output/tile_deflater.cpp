#include "output/tile_deflater.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <new>
#include <system_error>
#include <thread>

#include "output/float_predictor.h"
#include "output/geotiff_fields.h"

namespace velmora {

namespace {

constexpr std::size_t kTileBytes = kTileSize * kTileSize * sizeof(float);

// The tile at `column` (in tiles) of the band, predicted and compressed.
std::vector<unsigned char> DeflateTile(std::span<const float> band, std::size_t width,
                                       std::size_t column, int level) {
  std::vector<unsigned char> predicted(kTileBytes);
  for (std::size_t row = 0; row < kTileSize; ++row)
    PredictFloatRow(band.data() + row * width + column * kTileSize, kTileSize,
                    predicted.data() + row * kTileSize * sizeof(float));
  std::vector<unsigned char> packed(WorstTileBytes());
  uLongf size = static_cast<uLongf>(packed.size());
  const int result = ::compress2(packed.data(), &size, predicted.data(), kTileBytes, level);
  if (result == Z_MEM_ERROR) throw std::bad_alloc();
  // Z_OK: compressBound always leaves room. Only the bytes are kept.
  return {packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(size)};
}

// Whether the tile at `column` of the band holds no valid pixel.
bool EmptyTile(std::span<const float> band, std::size_t width, std::size_t column) {
  for (std::size_t row = 0; row < kTileSize; ++row) {
    const float* pixels = band.data() + row * width + column * kTileSize;
    if (std::any_of(pixels, pixels + kTileSize, [](float v) { return v != kNoDataValue; }))
      return false;
  }
  return true;
}

}  // namespace

std::vector<unsigned char> DeflateEmptyTile(int level) {
  const std::vector<float> empty(kTileSize * kTileSize, kNoDataValue);
  return DeflateTile(empty, kTileSize, 0, level);
}

std::size_t WorstTileBytes() { return ::compressBound(kTileBytes); }

std::vector<std::vector<unsigned char>> DeflateBandTiles(std::span<const float> band,
                                                         std::size_t width, int level,
                                                         unsigned threads,
                                                         std::span<const std::uint8_t> live) {
  const std::size_t count = width / kTileSize;
  std::vector<std::vector<unsigned char>> tiles(count);
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  std::atomic<bool> failed{false};
  const auto work = [&] {
    try {
      for (std::size_t t = next++; t < count && !failed; t = next++)
        if (live[t] != 0 && !EmptyTile(band, width, t))
          tiles[t] = DeflateTile(band, width, t, level);
    } catch (...) {
      if (!failed.exchange(true)) failure = std::current_exception();
    }
  };
  {
    std::vector<std::jthread> helpers;
    const std::size_t extra =
        std::min<std::size_t>(std::max(threads, 1u), std::max<std::size_t>(count, 1)) - 1;
    try {
      for (std::size_t k = 0; k < extra; ++k) helpers.emplace_back(work);
    } catch (const std::system_error&) {  // fewer threads: the same bytes, later
    }
    work();
  }
  if (failure) std::rethrow_exception(failure);
  return tiles;
}

}  // namespace velmora
