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

// The value at the fractions (u eastward, t northward, each in [0, 1]) of a
// cell from its corner values: exactly `sw` at u = t = 0, `se` at u = 1,
// t = 0, and so on.
inline double Bilinear(double sw, double se, double nw, double ne, double u, double t) {
  return (1 - t) * ((1 - u) * sw + u * se) + t * ((1 - u) * nw + u * ne);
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
inline double SnappedToLine(double steps) {
  // The nearest whole number, by truncation (|steps| is far below 2^62):
  // this runs for every cell and pixel, where std::round is a library call.
  const auto whole =
      static_cast<double>(static_cast<std::int64_t>(steps + (steps < 0 ? -0.5 : 0.5)));
  const double off = steps - whole;
  return (off < kOnLine && off > -kOnLine) ? whole : steps;
}

// The mesh cell holding `point` (its south-west node) and the point's
// fractions within it: u eastward, t northward, each in [0, 1). A point
// within 1e-9 steps of the mesh (about 1e-11°) of a line of the mesh counts
// as lying on it, in the cell north or east of it.
struct TMeshPosition {
  TMeshNode node;
  double u = 0;
  double t = 0;
};
inline TMeshPosition MeshPositionOf(const TLatLon& point) {
  const double row = SnappedToLine(point.lat * kMeshRowsPerDegree);
  const double column = SnappedToLine(point.lon * kMeshColumnsPerDegree);
  const double southRow = std::floor(row);
  const double westColumn = std::floor(column);
  return {{static_cast<std::int32_t>(southRow), static_cast<std::int32_t>(westColumn)},
          column - westColumn,
          row - southRow};
}

}  // namespace velmora
