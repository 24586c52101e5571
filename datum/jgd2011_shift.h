// The way a run moves points from the Tokyo datum to JGD2011 and back, fast
// enough for every cell of a disc.
//
// Forward, for a point of the Tokyo datum: the mesh cell of the third-order
// mesh (30″ × 45″) that holds it is found (datum/shift_grid.h), and the
// shifts at its four corners are interpolated bilinearly:
//   - with GSI's grid, where the grid holds all four corners: the grid's
//     shifts, exactly as GSI's program interpolates them (TShiftGrid::Shift);
//   - otherwise (no grid, or a corner missing: small islands, reclaimed
//     land): the shifts of EPSG:15483 (datum/tokyo_translation.h) computed
//     exactly at the four corners. That shift varies so slowly that the
//     interpolated value stays within 1e-11° of the exact one.
// JGD2000 → JGD2011 is taken as identity.
//
// Inverse, for a point of JGD2011:
//   - no grid: the inverse of EPSG:15483 as PROJ runs it, interpolated the
//     same way over the mesh laid on JGD2011;
//   - with a grid: the forward shift iterated, x ← x + (target − Forward(x)),
//     until a step moves less than 1e-10° (at most kMaxInverseSteps steps).
//
// The result for a point depends on the point alone, never on what was asked
// before: corners shared by two squares come out bit for bit the same. The
// object caches the shifts at the corners it has used (at most
// kCachedNodes of them), so it is not for use by two threads at once.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "datum/lat_lon.h"
#include "datum/shift_grid.h"

namespace velmora {

// The translation's largest shift over every place a sheet can name:
// 23.6″ of latitude and 44.5″ of longitude (at most 18.5″ and 20.3″ over
// Japan), rounded up.
inline constexpr TLatLon kTranslationReach{30.0 / 3600, 60.0 / 3600};

class TJgd2011Shift {
 public:
  static constexpr std::size_t kCachedNodes = std::size_t{1} << 16;
  static constexpr int kMaxInverseSteps = 50;

  // `grid`: GSI's parameter grid, or null for EPSG:15483 alone. It must
  // outlive this object.
  explicit TJgd2011Shift(const TShiftGrid* grid);

  struct TShifted {
    TLatLon point;               // on JGD2011 (Forward) or the Tokyo datum (Inverse), degrees
    bool byTranslation = false;  // true where a grid was given but lacked a corner
  };
  TShifted Forward(const TLatLon& tokyo) {
    const TMeshPosition at = Position(forward_, tokyo);
    if (!forward_.cell.valid || !(forward_.cell.node == at.node)) LoadForwardCell(at.node);
    return {Apply(tokyo, forward_.cell, at.u, at.t), forward_.cell.byTranslation};
  }

  // The point of the Tokyo datum that Forward moves to `jgd`; byTranslation
  // as Forward gives it for that point.
  TShifted Inverse(const TLatLon& jgd) {
    const TMeshPosition at = Position(inverse_, jgd);
    if (!inverse_.cell.valid || !(inverse_.cell.node == at.node)) LoadInverseCell(at.node);
    const TLatLon tokyo = Apply(jgd, inverse_.cell, at.u, at.t);
    if (grid_ == nullptr) return {tokyo, false};
    return Iterated(jgd, tokyo);
  }

  // How far Forward and Inverse may move a point that a disc's sheet can
  // hold (latitudes -7° to 68°, longitudes 90° to 200°), degrees north and
  // east: the larger of the translation's reach and the grid's largest
  // shift.
  TLatLon Reach() const;

 private:
  // The shifts at one corner of the mesh: the translation's in degrees,
  // and the grid's in seconds where it has the corner.
  struct TCornerShifts {
    TLatLon translation;
    const TNodeShift* grid = nullptr;
  };

  // A mesh cell's corner shifts in the order sw, se, nw, ne, in degrees, or
  // in seconds where `inSeconds` (a grid's).
  struct TCellShifts {
    TMeshNode node;
    bool valid = false;
    bool byTranslation = false;
    bool inSeconds = false;
    double dLat[4] = {};
    double dLon[4] = {};
  };
  // One direction's last mesh row (of the latitude whose bits are
  // `latitude`), last mesh cell and the shifts at that cell's se and ne
  // corners (the next cell east's sw and nw).
  struct TDirection {
    bool rowKnown = false;
    std::uint64_t latitude = 0;
    TLatticeLine row;
    TCellShifts cell;
    TCornerShifts east[2];
  };
  const TCornerShifts& Corner(std::unordered_map<std::uint64_t, TCornerShifts>& cache,
                              const TMeshNode& node, bool inverse);
  void CornersOf(TDirection& direction, std::unordered_map<std::uint64_t, TCornerShifts>& cache,
                 const TMeshNode& node, bool inverse, TCornerShifts (&shifts)[4]);
  void LoadForwardCell(const TMeshNode& node);
  void LoadInverseCell(const TMeshNode& node);
  // The inverse with a grid: the forward shift iterated from `tokyo`.
  TShifted Iterated(const TLatLon& jgd, TLatLon tokyo);

  // MeshPositionOf(point), its row remembered in `direction`.
  static TMeshPosition Position(TDirection& direction, const TLatLon& point) {
    const auto latitude = std::bit_cast<std::uint64_t>(point.lat);
    if (!direction.rowKnown || direction.latitude != latitude) {
      direction.row = LatticeLineOf(point.lat * kMeshRowsPerDegree);
      direction.latitude = latitude;
      direction.rowKnown = true;
    }
    const TLatticeLine column = LatticeLineOf(point.lon * kMeshColumnsPerDegree);
    return {{direction.row.index, column.index}, column.fraction, direction.row.fraction};
  }

  static TLatLon Apply(const TLatLon& point, const TCellShifts& cell, double u, double t) {
    const double* a = cell.dLat;
    const double* o = cell.dLon;
    double dLat = Bilinear(a[0], a[1], a[2], a[3], u, t);
    double dLon = Bilinear(o[0], o[1], o[2], o[3], u, t);
    if (cell.inSeconds) {
      dLat /= kSecondsPerDegree;
      dLon /= kSecondsPerDegree;
    }
    return {point.lat + dLat, point.lon + dLon};
  }

  static constexpr double kSecondsPerDegree = 3600;

  const TShiftGrid* grid_;
  std::unordered_map<std::uint64_t, TCornerShifts> forwardCorners_;
  std::unordered_map<std::uint64_t, TCornerShifts> inverseCorners_;
  TDirection forward_;
  TDirection inverse_;
};

}  // namespace velmora
