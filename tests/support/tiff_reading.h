// A TIFF that Velmora wrote, read back for the tests and the fuzz targets
// without the writer's code (and without GoogleTest): little-endian classic
// TIFF or BigTIFF, every directory in the chain (the full resolution, then
// the overviews), and the full resolution's Float32 image decoded from the
// tiles; and the comparison of that image with the x,y,z text of the same
// request.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velmora::test {

// The tags read here, by their names in the TIFF standard.
namespace tiff_tags {
inline constexpr std::uint16_t kNewSubfileType = 254, kImageWidth = 256, kImageLength = 257,
                               kBitsPerSample = 258, kCompression = 259, kSamplesPerPixel = 277,
                               kPredictor = 317, kTileWidth = 322, kTileLength = 323,
                               kTileOffsets = 324, kTileByteCounts = 325, kSampleFormat = 339,
                               kModelPixelScale = 33550, kModelTiepoint = 33922;
}  // namespace tiff_tags

// Each field's count, and its values where they are whole numbers (SHORT,
// LONG, LONG8) or DOUBLE.
struct TTiffDirectory {
  struct TField {
    std::uint64_t count = 0;
    std::vector<std::uint64_t> values;  // whole numbers; empty for other types
    std::vector<double> reals;          // DOUBLE; empty for other types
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

// The Float32 image of a TIFF Velmora writes (one sample, DEFLATE in zlib
// streams, the floating-point predictor), and where it lies.
struct TDecodedRaster {
  std::uint32_t width = 0;     // pixels, west to east
  std::uint32_t height = 0;    // pixels, north to south
  double west = 0, north = 0;  // its north-west corner, degrees east and north
  std::vector<float> pixels;   // row by row from the north-west corner, width × height
};

// Decodes every tile of `bytes` and keeps the image's pixels. Throws
// std::runtime_error, saying what, when they are not such a TIFF, a tile
// does not inflate to its size, or the padding beyond the image is not no
// data (-9999).
TDecodedRaster DecodeRaster(const std::string& bytes);

// The version of the zlib the tests (and the writer) link, as zlib says it.
std::string ZlibVersion();

// What differs between `raster` and the x,y,z text `xyz` of the same request
// ("x,y,h" lines ending CR LF), each cell at its place on the lattice: every
// cell must lie in the raster, every pixel hold the elevation of a cell at
// its place (of any of them where two grid files place one there) or -9999
// where none lies. `exact`: a pixel equals the text's elevation as a
// float (texts of whole tenths); otherwise it lies within half a unit of the
// text's last decimal, as a text rounded from the pixel's own value does.
// None when they agree.
std::optional<std::string> RasterCellsFault(const TDecodedRaster& raster, const std::string& xyz,
                                            bool exact);

}  // namespace velmora::test
