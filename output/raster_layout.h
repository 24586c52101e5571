// The layout of Velmora's elevation raster: one band of Float32 pixels on
// the lattice (run/lattice.h), one pixel per cell, row 0 the northernmost
// and column 0 the westernmost; tiles of kTileSize × kTileSize pixels, row
// by row of tiles from the north-west corner, the tiles on the east and
// south edges padded with no data.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velmora {

inline constexpr std::size_t kTileSize = 256;  // a tile is kTileSize × kTileSize pixels

// The value of a pixel where no kept cell lies, and its text in the
// directory (GDAL's no-data tag).
inline constexpr float kNoDataValue = -9999.0f;
inline constexpr char kNoDataText[] = "-9999";

// The datum of a raster's lattice, as its EPSG geographic CRS.
inline constexpr std::uint16_t kTokyoCrs = 4301;    // EPSG:4301, the Tokyo datum (the disc's)
inline constexpr std::uint16_t kJgd2011Crs = 6668;  // EPSG:6668, JGD2011

// Where a raster lies on the lattice and how large it is. A raster on
// JGD2011 lies on a lattice of the same steps laid on JGD2011.
struct TRasterGeometry {
  std::int64_t westColumn = 0;  // the lattice column line of its west edge
  std::int64_t northRow = 0;    // the lattice row line of its north edge
  std::uint32_t width = 0;      // pixels, west to east
  std::uint32_t height = 0;     // pixels, north to south
  std::uint16_t geographicCrs = kTokyoCrs;
};

// The tiles that hold `pixels` pixels in one direction.
inline constexpr std::size_t TilesAcross(std::uint32_t pixels) {
  return (pixels + kTileSize - 1) / kTileSize;
}

// The tiles of the whole image.
inline constexpr std::size_t TileCount(const TRasterGeometry& geometry) {
  return TilesAcross(geometry.width) * TilesAcross(geometry.height);
}

}  // namespace velmora
