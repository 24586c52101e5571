// The directory fields of Velmora's elevation raster: one band of Float32,
// tiled kTileSize × kTileSize, DEFLATE with the floating-point predictor,
// no data -9999 (GDAL's no-data tag), and the GeoTIFF keys that place it on
// the 50 m mesh lattice in geographic coordinates of the Tokyo datum
// (EPSG:4301) or of JGD2011 (EPSG:6668), pixels as areas. No time stamp, no name of a program or
// machine.
#pragma once

#include <cstdint>
#include <vector>

#include "output/tiff_file.h"

namespace velmora {

inline constexpr float kNoDataValue = -9999.0f;

inline constexpr std::uint16_t kTokyoCrs = 4301;    // EPSG:4301, the Tokyo datum
inline constexpr std::uint16_t kJgd2011Crs = 6668;  // EPSG:6668, JGD2011

// Where a raster lies on the lattice of cells dlon × dlat wide (dlon =
// 1/1600°, dlat = 1/2400°): its west edge at westColumn / 1600 degrees east,
// its north edge at northRow / 2400 degrees north.
struct TRasterGeometry {
  std::int64_t westColumn = 0;
  std::int64_t northRow = 0;
  std::uint32_t width = 0;   // pixels, west to east
  std::uint32_t height = 0;  // pixels, north to south
  // The lattice's datum, as its EPSG geographic CRS: 4301 (Tokyo) or 6668
  // (JGD2011).
  std::uint16_t geographicCrs = kTokyoCrs;
};

std::vector<TTiffField> ElevationRasterFields(const TRasterGeometry& geometry);

}  // namespace velmora
