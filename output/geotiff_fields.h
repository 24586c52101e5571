// The directory fields of Velmora's elevation raster (output/raster_layout.h):
// one band of Float32, tiled kTileSize × kTileSize, the compression and
// predictor of the tile deflater, no data kNoDataText (GDAL's no-data tag),
// and the GeoTIFF keys that place it on the lattice in geographic
// coordinates of its datum (TRasterGeometry::geographicCrs: the Tokyo datum,
// EPSG:4301, or JGD2011, EPSG:6668), pixels as areas; GDAL's metadata tag
// names the band "elevation" in "metre" above Tokyo Bay mean sea level (the
// disc's heights), with its statistics. Overviews carry the image fields
// only, marked as reduced images. No time stamp, no name of a program or
// machine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "output/raster_layout.h"
#include "output/raster_statistics.h"
#include "output/tiff_file.h"

namespace velmora {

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
