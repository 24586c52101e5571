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

}  // namespace velmora
