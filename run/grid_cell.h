// One kept cell of the 50 m grid, and the size of a cell: what the grid
// reader hands on and what every writer writes.
#pragma once

namespace velmora {

// Size of one cell, degrees.
inline constexpr double dlon = 0.000625;    // east-west: 200 cells make 1/8 degree
inline constexpr double dlat = 1.0 / 2400;  // north-south: 200 rows make 1/12 degree

// One kept cell.
struct TGridCell {
  double x = 0;  // centre longitude, degrees east
  double y = 0;  // centre latitude, degrees north
  double h = 0;  // elevation, metres
};

// A kept cell drawn on another datum: the square the cell covers on the
// disc's datum, its four corners moved one by one, which makes a
// four-cornered figure. Neighbouring cells' figures share their corners
// exactly.
struct TCellFigure {
  // Corners south-west, south-east, north-east, north-west (as they lay on
  // the disc's datum).
  double x[4] = {};  // longitudes, degrees east
  double y[4] = {};  // latitudes, degrees north
  double h = 0;      // elevation, metres
};

}  // namespace velmora
