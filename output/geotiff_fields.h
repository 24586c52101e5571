// The directory fields of Velmora's elevation raster (output/raster_layout.h):
// one band of Float32, tiled kTileSize × kTileSize, the compression and
// predictor of the tile deflater, no data kNoDataText (GDAL's no-data tag),
// and the GeoTIFF keys that place it on the lattice in geographic
// coordinates of its datum (TRasterGeometry::geographicCrs: the Tokyo datum,
// EPSG:4301, or JGD2011, EPSG:6668), pixels as areas. No time
// stamp, no name of a program or machine.
#pragma once

#include <vector>

#include "output/raster_layout.h"
#include "output/tiff_file.h"

namespace velmora {

std::vector<TTiffField> ElevationRasterFields(const TRasterGeometry& geometry);

}  // namespace velmora
