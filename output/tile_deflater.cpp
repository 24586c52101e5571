#include "output/tile_deflater.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <new>
#include <system_error>
#include <thread>

#include "output/float_predictor.h"
#include "output/raster_layout.h"

namespace velmora {

namespace {

constexpr std::size_t kTileBytes = kTileSize * kTileSize * sizeof(float);

// zlib's run-length strategy: matches only of the byte before, which is
// what the predicted planes of an elevation tile hold (runs of equal
// differences). Measured on the 100-sheet raster of bench/run (64 tiles):
// 3,520,904 bytes in 0.09-0.11 s of zlib, against level 3's default
// strategy 3,385,763 bytes in 0.19-0.21 s, level 2 3,472,208 in 0.12-0.14 s
// and level 1 3,562,633 in 0.11 s. Half the time of level 3 for 4 % more
// bytes; the whole file (overviews too) stays within 1.1x GDAL's COG at
// DEFLATE level 6. The level then changes nothing (1, 3 and 9 give the
// same bytes).
constexpr int kDeflateStrategy = Z_RLE;

// The tile at `column` (in tiles) of the band, predicted and compressed.
std::vector<unsigned char> DeflateTile(std::span<const float> band, std::size_t width,
                                       std::size_t column, int level) {
  std::vector<unsigned char> predicted(kTileBytes);
  for (std::size_t row = 0; row < kTileSize; ++row)
    PredictFloatRow(band.data() + row * width + column * kTileSize, kTileSize,
                    predicted.data() + row * kTileSize * sizeof(float));
  z_stream stream{};
  if (::deflateInit2(&stream, level, Z_DEFLATED, 15, 8, kDeflateStrategy) != Z_OK)
    throw std::bad_alloc();  // the settings are valid: only memory can be missing
  std::vector<unsigned char> packed(::deflateBound(&stream, kTileBytes));
  stream.next_in = predicted.data();
  stream.avail_in = static_cast<uInt>(kTileBytes);
  stream.next_out = packed.data();
  stream.avail_out = static_cast<uInt>(packed.size());
  // Z_STREAM_END: the output has room for the worst case, so one call ends
  // the stream. Only the bytes are kept.
  ::deflate(&stream, Z_FINISH);
  packed.resize(stream.total_out);
  ::deflateEnd(&stream);
  return packed;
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
