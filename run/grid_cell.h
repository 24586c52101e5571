// Layer: base (velmora_base), the records and rules every layer may include.
// One kept cell of the 50 m grid: what the grid reader hands on and what
// every writer writes. Its size is the lattice's step (run/lattice.h).
#pragma once

namespace velmora {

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
