// The tile deflater: the same bytes with any thread count, and every failure
// of zlib or of the memory loud: a thrown exception, never a tile of the
// wrong bytes.
#include "output/tile_deflater.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "support/failing_allocation.h"

namespace velmora {
namespace {

// A band of `tiles` tiles of elevations in whole tenths.
std::vector<float> Band(std::size_t tiles) {
  std::vector<float> band(kTileSize * tiles * kTileSize);
  std::mt19937 random(17);
  std::uniform_int_distribution<int> tenths(-100, 40000);
  for (float& pixel : band) pixel = static_cast<float>(tenths(random) / 10.0);
  return band;
}

// A flag per tile: every tile may hold a valid pixel.
std::vector<std::uint8_t> AllLive(std::size_t tiles) { return std::vector<std::uint8_t>(tiles, 1); }

// Tiles are compressed alone: any number of threads gives the same bytes.
// A tile with no valid pixel is left to the raster's one empty tile, whether
// its flag says so or a look finds it.
TEST(TileDeflater, SameBytesWithAnyThreadCountAndNoEmptyTile) {
  const std::size_t width = 5 * kTileSize;
  std::vector<float> band = Band(5);
  for (std::size_t row = 0; row < kTileSize; ++row)  // tile 3: no data only
    std::fill_n(band.begin() + static_cast<std::ptrdiff_t>(row * width + 3 * kTileSize), kTileSize,
                kNoDataValue);
  const std::uint8_t live[] = {1, 0, 1, 1, 1};  // tile 1: flagged empty
  const auto one = DeflateBandTiles(band, width, kDeflateLevel, 1, live);
  ASSERT_EQ(one.size(), 5u);
  for (const std::size_t t : {0u, 2u, 4u}) EXPECT_FALSE(one[t].empty()) << t;
  EXPECT_TRUE(one[1].empty());
  EXPECT_TRUE(one[3].empty());
  for (const unsigned threads : {2u, 3u, 8u})
    EXPECT_EQ(DeflateBandTiles(band, width, kDeflateLevel, threads, live), one) << threads;
}

// A failure zlib reports (here Z_STREAM_ERROR, for a level zlib
// does not know) throws, whichever thread compressed the tile: no tile of
// the untrimmed buffer or of no bytes is handed on.
TEST(TileDeflater, EveryZlibFailureThrows) {
  const std::vector<float> band = Band(3);
  for (const unsigned threads : {1u, 3u}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    try {
      DeflateBandTiles(band, 3 * kTileSize, 10, threads, AllLive(3));
      ADD_FAILURE() << "no failure";
    } catch (const ETileDeflateFailure& failure) {
      EXPECT_EQ(failure.result(), Z_STREAM_ERROR);
    }
  }
}

// Every allocation of the calling thread fails in turn: the band list, the
// helper threads' places and their start, each of its own tiles. Each time
// the call throws std::bad_alloc, with the helpers started joined, or
// gives the same tiles; it never swallows the failure.
TEST(TileDeflater, EveryFailedAllocationThrowsBadAlloc) {
  const std::vector<float> band = Band(4);
  const std::vector<std::uint8_t> live = AllLive(4);
  const auto whole = DeflateBandTiles(band, 4 * kTileSize, kDeflateLevel, 3, live);
  std::size_t failures = 0;
  for (std::size_t n = 1;; ++n) {
    SCOPED_TRACE("allocation " + std::to_string(n));
    bool threw = false;
    std::vector<std::vector<unsigned char>> tiles;
    bool failed = false;
    {
      test::TFailingAllocation failing(n);
      try {
        tiles = DeflateBandTiles(band, 4 * kTileSize, kDeflateLevel, 3, live);
      } catch (const std::bad_alloc&) {
        threw = true;
      }
      failed = failing.Failed();
    }
    ASSERT_EQ(threw, failed);
    if (!failed) {
      EXPECT_EQ(tiles, whole);
      break;
    }
    ++failures;
  }
  EXPECT_GE(failures, 4u);  // at least the list, the places, a thread's start, a tile
}

}  // namespace
}  // namespace velmora
