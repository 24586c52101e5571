// Layer: base (velmora_base), the records and rules every layer may include.
// The 50 m mesh lattice: the cells of every grid file lie on one lattice of
// 1,600 columns per degree of longitude and 2,400 rows per degree of
// latitude. Column c spans longitudes [c, c + 1) / 1600 degrees east, row r
// latitudes [r, r + 1) / 2400 degrees north: columns count eastward, rows
// northward. Every sheet's edges lie on lattice lines (a mesh code gives its
// edges in whole 1/8 and 1/12 degrees).
#pragma once

#include <cmath>
#include <cstdint>

namespace velmora {

inline constexpr int kLonCellsPerDegree = 1600;  // 200 cells make a sheet's 1/8 degree
inline constexpr int kLatCellsPerDegree = 2400;  // 200 rows make a sheet's 1/12 degree

// Size of one cell, degrees: 0.000625 east-west, and north-south the nearest
// double to 1/2400 (0.000416666…).
inline constexpr double kLonStep = 1.0 / kLonCellsPerDegree;
inline constexpr double kLatStep = 1.0 / kLatCellsPerDegree;
static_assert(kLonStep == 0.000625);

// The column and row of the cell holding a point, degrees east and north. A
// cell centre as the grid reader computes it lies within a few units in the
// last place of the middle of its cell, far from either edge: the floor
// finds the cell exactly.
inline std::int64_t LatticeColumn(double x) {
  return static_cast<std::int64_t>(std::floor(x * kLonCellsPerDegree));
}
inline std::int64_t LatticeRow(double y) {
  return static_cast<std::int64_t>(std::floor(y * kLatCellsPerDegree));
}

// The lattice line nearest to a sheet edge, degrees east and north.
inline std::int64_t LatticeColumnLine(double west) {
  return std::llround(west * kLonCellsPerDegree);
}
inline std::int64_t LatticeRowLine(double north) {
  return std::llround(north * kLatCellsPerDegree);
}

// The longitude of column line `column` and the latitude of row line `row`,
// degrees.
inline double LatticeLongitude(std::int64_t column) {
  return static_cast<double>(column) / kLonCellsPerDegree;
}
inline double LatticeLatitude(std::int64_t row) {
  return static_cast<double>(row) / kLatCellsPerDegree;
}

}  // namespace velmora
