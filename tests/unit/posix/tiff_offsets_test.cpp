// Numbers past a field's width are never cut: a classic TIFF whose tiles
// pass 4 GiB, or a tile whose byte count passes 4 bytes, throws. The tiles
// are views of 4 GiB of address space that is never touched, written to a
// file that discards what it is given: the writer's numbers are under
// test, not its bytes.
#include <sys/mman.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <stdexcept>

#include "host/file_ops.h"
#include "host/host_file.h"
#include "output/geotiff_fields.h"
#include "output/tiff_file.h"
#include "support/tiny_disc.h"

namespace velmora {
namespace {

class TDiscardingWrites final : public TFileOps {
 public:
  TFileResult<std::size_t> Write(TFileHandle, const char*, std::size_t size) override {
    return size;
  }
  TFileResult<std::size_t> WriteAt(TFileHandle, std::uint64_t, const char*,
                                   std::size_t size) override {
    return size;
  }
};

constexpr std::uint64_t kFourGiB = std::uint64_t{1} << 32;

class TiffOffsetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    space_ =
        ::mmap(nullptr, kFourGiB, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(space_, MAP_FAILED);
  }
  void TearDown() override {
    if (space_ != MAP_FAILED) ::munmap(space_, kFourGiB);
  }
  // A tile of `size` bytes.
  std::span<const unsigned char> Tile(std::uint64_t size) const {
    return {static_cast<const unsigned char*>(space_), size};
  }

  void* space_ = MAP_FAILED;
  test::TTempFolder folder_;
  TDiscardingWrites discarding_;
};

// Classic TIFF: tiles up to the offset 0xFFFFFFFF are placed; the next one,
// and the directory after them, throw.
TEST_F(TiffOffsetsTest, ClassicOffsetPastFourBytesThrows) {
  TScopedFileOps scoped(discarding_);
  THostFile file = THostFile::CreateOutput((folder_.path() / "classic.tif").string());
  TTiledTiffWriter tiff(file, 3, 1);
  ASSERT_FALSE(tiff.BigTiff());
  tiff.AddTile(Tile(0xFFFF'FFFFu - 8));  // after the 8-byte header: ends at 0xFFFFFFFF
  tiff.AddTile(Tile(1));                 // at 0xFFFFFFFF, the last offset that fits
  EXPECT_THROW(tiff.AddTile(Tile(1)), std::length_error);
  EXPECT_THROW(tiff.Finish(ElevationRasterFields({0, 0, 256, 768})), std::length_error);
  file.Close();
}

// BigTIFF takes the same offsets; a tile's byte count past 4 bytes throws
// in either layout.
TEST_F(TiffOffsetsTest, BigTiffTakesThemAndNoCountIsCut) {
  TScopedFileOps scoped(discarding_);
  THostFile file = THostFile::CreateOutput((folder_.path() / "big.tif").string());
  TTiledTiffWriter tiff(file, 3, kFourGiB);
  ASSERT_TRUE(tiff.BigTiff());
  EXPECT_THROW(tiff.AddTile(Tile(kFourGiB)), std::length_error);
  tiff.AddTile(Tile(0xFFFF'FFFFu));
  tiff.AddTile(Tile(1));
  tiff.AddTile(Tile(1));
  EXPECT_NO_THROW(tiff.Finish(ElevationRasterFields({0, 0, 256, 768})));
  file.Close();

  THostFile classic = THostFile::CreateOutput((folder_.path() / "classic.tif").string());
  TTiledTiffWriter small(classic, 1, 1);
  EXPECT_THROW(small.AddTile(Tile(kFourGiB)), std::length_error);
  classic.Close();
}

}  // namespace
}  // namespace velmora
