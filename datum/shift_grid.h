// GSI's parameter grid for the Tokyo datum → JGD2000 (TKY2JGD.par): at each
// node it holds, the shift of latitude and longitude, and the bilinear
// interpolation between four nodes that GSI's program makes. Holds no file
// and does no I/O (datum/shift_grid_file.h reads one).
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "datum/lat_lon.h"
#include "datum/mesh_node.h"

namespace velmora {

// The shift at one node, as the file gives it.
struct TNodeShift {
  double dLat = 0;  // seconds of arc, northward (GSI's dB)
  double dLon = 0;  // seconds of arc, eastward (GSI's dL)
};

// A cell's value at the fraction t northward (in [0, 1]) on its west and
// east edges, from its corner values: exactly the south corners' at t = 0,
// the north corners' at t = 1.
struct TEdgeValues {
  double west = 0;
  double east = 0;
};
inline TEdgeValues AtNorthward(double sw, double se, double nw, double ne, double t) {
  return {(1 - t) * sw + t * nw, (1 - t) * se + t * ne};
}

// The value at the fraction u eastward (in [0, 1]) between the edges:
// exactly the west edge's at u = 0, the east edge's at u = 1.
inline double AtEastward(const TEdgeValues& edges, double u) {
  return (1 - u) * edges.west + u * edges.east;
}

// The value at the fractions (u eastward, t northward, each in [0, 1]) of a
// cell from its corner values, first along the edges, then across: exactly
// `sw` at u = t = 0, `se` at u = 1, t = 0, and so on. Points of one row share
// the edges' values (AtNorthward), and the result is the same bits either
// way.
inline double Bilinear(double sw, double se, double nw, double ne, double u, double t) {
  return AtEastward(AtNorthward(sw, se, nw, ne, t), u);
}

class TShiftGrid {
 public:
  // False, and nothing changed, when the node is already there.
  bool Add(const TMeshNode& node, const TNodeShift& shift);

  // The shift at `node`, or null where the grid has none.
  const TNodeShift* Find(const TMeshNode& node) const;

  std::size_t NodeCount() const { return nodes_.size(); }

  // The largest |dLat| and |dLon| of any node, seconds (0 for no node).
  const TNodeShift& Largest() const { return largest_; }

  // The point moved by the grid (Tokyo datum → JGD2000, degrees): the shifts
  // of the four nodes of the mesh cell holding `tokyo` (the cell whose
  // south-west node lies at or south-west of it), interpolated bilinearly in
  // the cell. None when any of the four nodes is missing.
  std::optional<TLatLon> Shift(const TLatLon& tokyo) const;

 private:
  std::unordered_map<std::uint64_t, TNodeShift> nodes_;
  TNodeShift largest_;
};

// A position counted in steps of a lattice, taken to lie on the line of
// the lattice when it lies within kOnLine steps of it: a point given in
// degrees that stands for a node is then the node itself, not the far
// corner of its south-west neighbour.
inline constexpr double kOnLine = 1e-9;
// The nearest line, by truncation (|steps| is far below 2^62): this runs
// for every cell and pixel, where std::round is a library call.
inline std::int64_t NearestLine(double steps) {
  return static_cast<std::int64_t>(steps + (steps < 0 ? -0.5 : 0.5));
}
inline double SnappedToLine(double steps) {
  const auto whole = static_cast<double>(NearestLine(steps));
  const double off = steps - whole;
  return (off < kOnLine && off > -kOnLine) ? whole : steps;
}

// One axis of a position counted in steps of a lattice (the mesh's, or the
// disc's cells'): the line at or before it (row or column) and the fraction
// of a step past that line, in [0, 1). A position within kOnLine steps of a
// line counts as lying on it (on the mesh about 1e-11°).
struct TLatticeLine {
  std::int32_t index = 0;
  double fraction = 0;
};
inline TLatticeLine LatticeLineOf(double steps) {
  // SnappedToLine's nearest line, and the line at or before the position
  // from it: std::floor(SnappedToLine(steps)), without the call.
  const std::int64_t whole = NearestLine(steps);
  const double off = steps - static_cast<double>(whole);
  if (off < kOnLine && off > -kOnLine) return {static_cast<std::int32_t>(whole), 0};
  const std::int64_t before = off > 0 ? whole : whole - 1;
  return {static_cast<std::int32_t>(before), steps - static_cast<double>(before)};
}

// The mesh cell holding `point` (its south-west node) and the point's
// fractions within it: u eastward, t northward, each in [0, 1). A point on
// a line of the mesh (as LatticeLineOf takes it) lies in the cell north or east
// of it.
struct TMeshPosition {
  TMeshNode node;
  double u = 0;
  double t = 0;
};
inline TMeshPosition MeshPositionOf(const TLatLon& point) {
  const TLatticeLine row = LatticeLineOf(point.lat * kMeshRowsPerDegree);
  const TLatticeLine column = LatticeLineOf(point.lon * kMeshColumnsPerDegree);
  return {{row.index, column.index}, column.fraction, row.fraction};
}

}  // namespace velmora
