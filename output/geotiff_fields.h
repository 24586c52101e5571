// The directory fields of Velmora's elevation raster: one band of Float32,
// tiled kTileSize × kTileSize, DEFLATE with the floating-point predictor,
// no data -9999 (GDAL's no-data tag), and the GeoTIFF keys that place it on
// the 50 m mesh lattice in geographic coordinates of the Tokyo datum
// (EPSG:4301), pixels as areas; GDAL's metadata tag names the band
// "elevation" in "metre" above Tokyo Bay mean sea level (the disc's
// heights), with its statistics. Overviews carry the image fields only,
// marked as reduced images. No time stamp, no name of a program or machine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "output/raster_statistics.h"
#include "output/tiff_file.h"

namespace velmora {

inline constexpr float kNoDataValue = -9999.0f;

// Where a raster lies on the lattice of cells dlon × dlat wide (dlon =
// 1/1600°, dlat = 1/2400°): its west edge at westColumn / 1600 degrees east,
// its north edge at northRow / 2400 degrees north.
struct TRasterGeometry {
  std::int64_t westColumn = 0;
  std::int64_t northRow = 0;
  std::uint32_t width = 0;   // pixels, west to east
  std::uint32_t height = 0;  // pixels, north to south
};

// The full resolution's fields; `statistics` are of its pixels.
std::vector<TTiffField> ElevationRasterFields(const TRasterGeometry& geometry,
                                              const TRasterStatistics& statistics);

// An overview's fields: `width` × `height` pixels.
std::vector<TTiffField> OverviewFields(std::uint32_t width, std::uint32_t height);

// The text of GDAL's metadata tag: the band's description, unit and
// statistics (none when no pixel is valid) and what its heights are
// measured from, as GDAL's XML.
std::string ElevationMetadata(const TRasterStatistics& statistics);

}  // namespace velmora
