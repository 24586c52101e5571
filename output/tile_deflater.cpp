#include "output/tile_deflater.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <new>
#include <string>
#include <system_error>
#include <thread>

#include "output/float_predictor.h"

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
  if (result != Z_OK) throw ETileDeflateFailure(result);
  return {packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(size)};
}

}  // namespace

ETileDeflateFailure::ETileDeflateFailure(int zlibResult)
    : std::runtime_error("zlib could not compress a raster tile (result " +
                         std::to_string(zlibResult) + ")"),
      result_(zlibResult) {}

std::size_t WorstTileBytes() { return ::compressBound(kTileBytes); }

std::vector<std::vector<unsigned char>> DeflateBandTiles(std::span<const float> band,
                                                         std::size_t width, int level,
                                                         unsigned threads) {
  const std::size_t count = width / kTileSize;
  std::vector<std::vector<unsigned char>> tiles(count);
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  std::atomic<bool> failed{false};
  const auto work = [&] {
    try {
      for (std::size_t t = next++; t < count && !failed; t = next++)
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
      helpers.reserve(extra);
      for (std::size_t k = 0; k < extra; ++k) helpers.emplace_back(work);
    } catch (const std::system_error&) {  // fewer threads: the same bytes, later
    } catch (const std::bad_alloc&) {
      failed = true;  // the helpers started stop at their next tile, and are joined
      throw;
    }
    work();
  }
  if (failure) std::rethrow_exception(failure);
  return tiles;
}

}  // namespace velmora
