// A little-endian tiled TIFF with one image, written front to back: the
// header, every tile in turn, then the image's directory, whose place the
// header is given last. Classic TIFF, or BigTIFF where the file could pass
// 4 GiB; the choice is made before the first byte, from the worst case, so
// the same image always gives the same bytes.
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

class TTiledTiffWriter {
 public:
  // Writes the header to `file` (a new, empty file). BigTIFF when
  // `tileCount` tiles of `worstTileBytes` each, with the directory, could
  // pass 4 GiB.
  TTiledTiffWriter(THostFile& file, std::uint64_t tileCount, std::uint64_t worstTileBytes);

  // Appends the next tile (row by row of tiles, west to east).
  void AddTile(std::span<const unsigned char> bytes);

  // Writes the directory of `fields` with TileOffsets and TileByteCounts
  // added, then points the header at it.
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
