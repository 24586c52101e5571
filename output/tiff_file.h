// A little-endian tiled TIFF with one image, written front to back: the
// header, every tile in turn, then the image's directory, whose place the
// header is given last. Classic TIFF, or BigTIFF where the file could pass
// kLargestClassicTiff bytes; the choice is made before the first byte, from
// the worst case (NeedsBigTiff), so the same image always gives the same
// bytes. A number that does not fit its field is never cut: the writer
// throws std::length_error instead.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "host/host_file.h"

namespace velmora {

// One field of the directory: its tag, TIFF type and values as little-endian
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

// The largest file Velmora writes as classic TIFF: every offset in it fits
// the classic layout's 4 bytes.
inline constexpr std::uint64_t kLargestClassicTiff = 0xFFFF'FFFF;

// The most bytes a file of `tileCount` tiles of at most `worstTileBytes`
// each can take: a 16-byte header, for each tile its bytes, a pad byte and
// an offset and a byte count of 8 bytes each, and kDirectoryAllowance for
// the directory's other fields; BigTIFF's sizes, the larger ones. Saturates
// at the largest std::uint64_t instead of wrapping.
std::uint64_t WorstTiffBytes(std::uint64_t tileCount, std::uint64_t worstTileBytes);

// The most the directory takes besides its tile arrays.
inline constexpr std::uint64_t kDirectoryAllowance = 4096;

// Whether such a file is written as BigTIFF: its worst case passes
// kLargestClassicTiff.
inline bool NeedsBigTiff(std::uint64_t tileCount, std::uint64_t worstTileBytes) {
  return WorstTiffBytes(tileCount, worstTileBytes) > kLargestClassicTiff;
}

class TTiledTiffWriter {
 public:
  // Writes the header to `file` (a new, empty file). BigTIFF when
  // NeedsBigTiff(tileCount, worstTileBytes).
  TTiledTiffWriter(THostFile& file, std::uint64_t tileCount, std::uint64_t worstTileBytes);

  // Appends the next tile (row by row of tiles, west to east). Throws
  // std::length_error, writing nothing, when its byte count passes 4 bytes
  // or, in classic TIFF, its offset does.
  void AddTile(std::span<const unsigned char> bytes);

  // Writes the directory of `fields` with TileOffsets and TileByteCounts
  // added, then points the header at it. Throws std::length_error when, in
  // classic TIFF, a place in the directory passes 4 bytes.
  void Finish(std::vector<TTiffField> fields);

  bool BigTiff() const { return big_; }

 private:
  void Put(std::span<const unsigned char> bytes);

  THostFile& file_;
  bool big_;
  std::uint64_t end_ = 0;  // bytes written so far
  std::vector<std::uint64_t> offsets_;
  std::vector<std::uint32_t> byteCounts_;
};

}  // namespace velmora
