// A TIFF that Velmora wrote, read back for tests and the fuzz targets
// without the writer's code (and without GoogleTest). The image directories: little-endian classic
// TIFF or BigTIFF, every directory in the chain (the full resolution, then the overviews). Each
// field's count, and its values where they are whole numbers (SHORT, LONG, LONG8).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velmora::test {

// The tags read here, by their names in the TIFF standard.
namespace tiff_tags {
inline constexpr std::uint16_t kNewSubfileType = 254;
inline constexpr std::uint16_t kImageWidth = 256;
inline constexpr std::uint16_t kImageLength = 257;
inline constexpr std::uint16_t kTileWidth = 322;
inline constexpr std::uint16_t kTileLength = 323;
inline constexpr std::uint16_t kTileOffsets = 324;
inline constexpr std::uint16_t kTileByteCounts = 325;
}  // namespace tiff_tags

struct TTiffDirectory {
  struct TField {
    std::uint64_t count = 0;
    std::vector<std::uint64_t> values;  // empty for other types
  };
  std::map<std::uint16_t, TField> fields;  // by tag
  std::uint64_t offset = 0;                // where the directory starts
  std::uint64_t end = 0;                   // past its entries and the next directory's place
  bool bigTiff = false;

  // The single value of a whole-number field; 0 when it is missing.
  std::uint64_t Value(std::uint16_t tag) const;
};

// The first directory of `bytes`; none when they are not such a TIFF or the
// directory lies outside them.
std::optional<TTiffDirectory> ReadTiffDirectory(const std::string& bytes);

// Every directory of `bytes`, in the order of the chain; none when they are
// not such a TIFF or a directory lies outside them.
std::optional<std::vector<TTiffDirectory>> ReadTiffDirectories(const std::string& bytes);

// What is wrong with the tile count of the TIFF `bytes`: not such a TIFF,
// no tile size, or TileOffsets and TileByteCounts without exactly one entry
// per tile of an image (any directory). None when all is right.
std::optional<std::string> TileCountFault(const std::string& bytes);

}  // namespace velmora::test
