// The TIFF container's layout choice: classic TIFF up to the largest file
// whose offsets all fit 4 bytes, BigTIFF from one byte more.
#include "output/tiff_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "output/tile_deflater.h"

namespace velmora {
namespace {

// A file of tiles takes, at worst, 16 + 4096 bytes and 17 more per tile
// than the tiles themselves.
constexpr std::uint64_t kFixed = 16 + 4096, kPerTile = 17;

TEST(BigTiffChoice, AtTheLargestClassicFile) {
  constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();
  const std::uint64_t tile = WorstTileBytes();
  // The most tiles of the deflater's worst size that classic TIFF holds.
  const std::uint64_t classicTiles = (kLargestClassicTiff - kFixed) / (tile + kPerTile);
  const struct {
    const char* why;
    std::uint64_t tiles, worstTileBytes;
    bool big;
  } cases[] = {
      // Boundary: the worst case is exactly the largest classic file, then one byte more.
      {"one tile, the largest classic file", 1, kLargestClassicTiff - kFixed - kPerTile, false},
      {"one tile, one byte more", 1, kLargestClassicTiff - kFixed - kPerTile + 1, true},
      {"three tiles, the largest classic file", 3, (kLargestClassicTiff - kFixed) / 3 - kPerTile,
       false},
      {"three tiles, three bytes more", 3, (kLargestClassicTiff - kFixed) / 3 - kPerTile + 1, true},
      // The deflater's real bound: about 16,377 tiles of 256 x 256 (1.07
      // gigapixels) still fit classic TIFF.
      {"the most real tiles in classic TIFF", classicTiles, tile, false},
      {"one real tile more", classicTiles + 1, tile, true},
      // Small: no tile, and the 100-sheet raster of bench/run (8 x 8 tiles).
      {"no tile", 0, tile, false},
      {"the 100-sheet raster", 64, tile, false},
      // Range limits: a worst case past 2^64 stays past, never wraps to small.
      {"tiles x bytes past 2^64", std::uint64_t{1} << 32, (std::uint64_t{1} << 32) - kPerTile,
       true},
      {"bytes at the top of the range", 1, kMost, true},
      {"tiles at the top of the range", kMost, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(NeedsBigTiff(c.tiles, c.worstTileBytes), c.big);
  }
  EXPECT_EQ(WorstTiffBytes(1, kLargestClassicTiff - kFixed - kPerTile), kLargestClassicTiff);
  EXPECT_EQ(WorstTiffBytes(kMost, kMost), kMost);
  EXPECT_GT(classicTiles, 16'000u);
}

}  // namespace
}  // namespace velmora
