// The MapInfo interchange pair: the .mif holds a fixed header and one object
// per kept cell, the .mid the cell's elevation, one line per object in the
// same order. Coordinates are fixed-point fields 12,7 (longitude then
// latitude, side by side), elevations 6,1. Every write may throw ERunFailure.
#pragma once

#include <span>

#include "output/text_line_writer.h"
#include "run/grid_cell.h"
#include "run/lattice.h"
#include "run/run_request.h"

namespace velmora {

// Half the size of a cell, degrees: the distance from its centre to its edges.
inline constexpr double hx = kLonStep / 2;  // east-west
inline constexpr double hy = kLatStep / 2;  // north-south

// The eight header lines (113 bytes on the Tokyo datum): version 300, the
// Japanese Windows character set, longitude/latitude coordinates, one column
// "h". The coordinate system line is "CoordSys Earth Projection 1, 0" on the
// Tokyo datum (as ever: MapInfo's datum 0 names none), and on JGD2011
// "CoordSys Earth Projection 1, 104", as GDAL writes JGD2011 (EPSG:6668):
// MapInfo's datum 104 is WGS 84, within a metre of JGD2011.
void WriteMifHeader(TTextLineWriter& mif, TDatum datum = TDatum::dTokyo);

// The cell as a point at its centre: one .mid line, then "Point ", the
// coordinate line and the symbol line.
void WritePointObject(TTextLineWriter& mif, TTextLineWriter& mid, const TGridCell& cell);

// The cell as a closed five-vertex square: one .mid line, then "Region  1",
// "  5", the corners south-west, south-east, north-east, north-west,
// south-west, and the pen and brush lines.
void WriteRegionObject(TTextLineWriter& mif, TTextLineWriter& mid, const TGridCell& cell);

// A figure as WriteRegionObject writes a square: its corners in the
// figure's order, then the first again.
void WriteFigureObjects(TTextLineWriter& mif, TTextLineWriter& mid,
                        std::span<const TCellFigure> figures);

// One object per cell, in order: WritePointObject or WriteRegionObject for
// each, in one call.
void WritePointObjects(TTextLineWriter& mif, TTextLineWriter& mid,
                       std::span<const TGridCell> cells);
void WriteRegionObjects(TTextLineWriter& mif, TTextLineWriter& mid,
                        std::span<const TGridCell> cells);

}  // namespace velmora
