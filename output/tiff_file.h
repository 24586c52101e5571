// A little-endian tiled TIFF of one image and its overviews, laid out as a
// Cloud Optimized GeoTIFF (OGC's COG standard, as GDAL's COG driver writes
// it): the header; then every image's directory in the order given (the
// full resolution first, then the overviews, largest first), each followed
// at once by those of its values that do not fit in their entries, the
// first directory at offset 8 (16 in BigTIFF); then the tiles, the last
// image's first and the first image's last, each image's row by row, west
// to east. So a reader finds every directory in the first bytes, and the
// tiles of a coarse view before those of a fine one. The empty tile (no
// valid pixel) is written once for each image that has one, before its
// other tiles, and every empty tile of the image points to it.
//
// The file is written at once, when every tile is known. Classic TIFF, or
// BigTIFF where the classic file would pass 4 GiB: the choice follows from
// the bytes alone, so the same images always give the same file.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "host/host_file.h"
#include "host/scratch_file.h"

namespace velmora {

// One field of a directory: its tag, TIFF type and values as little-endian
// bytes.
struct TTiffField {
  std::uint16_t tag = 0;
  std::uint16_t type = 0;
  std::uint64_t count = 0;
  std::vector<unsigned char> bytes;
};

TTiffField ShortField(std::uint16_t tag, std::span<const std::uint16_t> values);
TTiffField LongField(std::uint16_t tag, std::span<const std::uint32_t> values);
TTiffField DoubleField(std::uint16_t tag, std::span<const double> values);
TTiffField AsciiField(std::uint16_t tag, std::string_view text);  // NUL added

// Where the bytes of one tile are: `size` bytes from byte `at` of the
// scratch file, or, when `size` is 0, the raster's one empty tile.
struct TTileRef {
  std::uint64_t at = 0;
  std::uint32_t size = 0;
};

// One image: its directory's fields (TileOffsets and TileByteCounts are
// added) and its tiles, row by row, west to east.
struct TTiffImage {
  std::vector<TTiffField> fields;
  std::vector<TTileRef> tiles;
};

// Whether a file of `classicBytes` bytes in the classic layout needs
// BigTIFF: when some offset in it would not fit in 32 bits.
bool NeedsBigTiff(std::uint64_t classicBytes);

// Writes `images` (at least one) to `file` (new and empty), the tiles'
// bytes copied from `tiles` or taken from `emptyTile`. `forceBig` writes
// BigTIFF whatever the size. Gives whether the file is BigTIFF.
bool WriteCloudOptimizedTiff(THostFile& file, std::span<const TTiffImage> images,
                             std::span<const unsigned char> emptyTile, TScratchFile& tiles,
                             bool forceBig = false);

}  // namespace velmora
