// The TIFF container's layout choice: classic TIFF up to the largest file
// whose offsets all fit 4 bytes, BigTIFF from one byte more; and a number
// that does not fit its place, which is never cut.
#include "output/tiff_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <string>

#include "host/host_file.h"
#include "host/scratch_file.h"
#include "support/tiny_disc.h"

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

// A field's count is written in 4 bytes in the classic layout: the largest
// that fits is written as it is, one more throws before a byte reaches the
// file, where cutting it would have written a count of 0.
TEST(TiffFile, CountThatDoesNotFitThrows) {
  const struct {
    std::uint64_t count;
    bool fits;
  } cases[] = {{0xFFFF'FFFF, true}, {0x1'0000'0000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    test::TTempFolder out;
    const std::filesystem::path tif = out.path() / "out.tif";
    THostFile file = THostFile::CreateOutput(tif.string());
    TScratchFile scratch(tif.string());
    const unsigned char emptyTile[] = {1, 2, 3, 4};
    const TTiffImage image{{TTiffField{700, 1, c.count, {0, 0, 0, 0, 0, 0, 0, 0}}},
                           {TTileRef{0, 0}}};
    if (c.fits) {
      EXPECT_FALSE(WriteCloudOptimizedTiff(file, {&image, 1}, emptyTile, scratch));
      file.Close();
      const std::string bytes = test::ReadFile(tif);
      ASSERT_GE(bytes.size(), 46u);
      // The third entry (after TileOffsets and TileByteCounts): tag 700, type 1, the count.
      EXPECT_EQ(bytes.substr(34, 8), std::string("\xBC\x02\x01\x00\xFF\xFF\xFF\xFF", 8));
    } else {
      EXPECT_THROW(WriteCloudOptimizedTiff(file, {&image, 1}, emptyTile, scratch),
                   std::length_error);
      file.Close();
      EXPECT_EQ(test::ReadFile(tif), "");
    }
  }
}

}  // namespace
}  // namespace velmora
