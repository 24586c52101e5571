// The TIFF container's layout choice: classic TIFF up to the largest file
// whose offsets all fit 4 bytes, BigTIFF from one byte more.
#include "output/tiff_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace velmora {
namespace {

TEST(BigTiffChoice, AtTheLargestClassicFile) {
  const struct {
    const char* why;
    std::uint64_t classicBytes;
    bool big;
  } cases[] = {
      // Boundary: the largest file whose every offset fits 4 bytes, then one byte more.
      {"the largest classic file", kLargestClassicTiff, false},
      {"one byte more", kLargestClassicTiff + 1, true},
      // Small: an empty file, and the 100-sheet raster of bench/run with its overviews.
      {"no byte", 0, false},
      {"the 100-sheet raster", 5'099'241, false},
      // Range limit: the largest size there is.
      {"the top of the range", std::numeric_limits<std::uint64_t>::max(), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(NeedsBigTiff(c.classicBytes), c.big);
  }
  EXPECT_EQ(kLargestClassicTiff, 0xFFFF'FFFFu);
}

}  // namespace
}  // namespace velmora
