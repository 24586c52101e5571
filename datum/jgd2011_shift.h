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
    double u;
    if (!AlongLastCell(forward_, tokyo, u)) u = EnterForward(tokyo);
    return {Moved(tokyo, forward_, u), forward_.cell.byTranslation};
  }

  // The point of the Tokyo datum that Forward moves to `jgd`; byTranslation
  // as Forward gives it for that point.
  TShifted Inverse(const TLatLon& jgd) {
    double u;
    if (!AlongLastCell(inverse_, jgd, u)) u = EnterInverse(jgd);
    const TLatLon tokyo = Moved(jgd, inverse_, u);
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
  // `latitude`), last mesh cell, and the shifts at that cell's se and ne
  // corners (the next cell east's sw and nw). While `edgesKnown`: the
  // cell's shifts on its west and east edges at that latitude, and its
  // west line (the cell's column, as a double).
  struct TDirection {
    bool rowKnown = false;
    std::uint64_t latitude = 0;
    TLatticeLine row;
    TCellShifts cell;
    TCornerShifts east[2];
    bool edgesKnown = false;
    double westLine = 0;
    TEdgeValues edgeLat;
    TEdgeValues edgeLon;
  };
  const TCornerShifts& Corner(std::unordered_map<std::uint64_t, TCornerShifts>& cache,
                              const TMeshNode& node, bool inverse);
  void CornersOf(TDirection& direction, std::unordered_map<std::uint64_t, TCornerShifts>& cache,
                 const TMeshNode& node, bool inverse, TCornerShifts (&shifts)[4]);
  void LoadForwardCell(const TMeshNode& node);
  void LoadInverseCell(const TMeshNode& node);
  // The point's mesh cell and row made the direction's last, their edges'
  // shifts known; returns the point's fraction u.
  double EnterForward(const TLatLon& tokyo);
  double EnterInverse(const TLatLon& jgd);
  static double KnowEdges(TDirection& direction, const TMeshPosition& at);
  // The inverse with a grid: the forward shift iterated from `tokyo`.
  TShifted Iterated(const TLatLon& jgd, TLatLon tokyo);

  // MeshPositionOf(point), its row remembered in `direction`.
  static TMeshPosition Position(TDirection& direction, const TLatLon& point) {
    const auto latitude = std::bit_cast<std::uint64_t>(point.lat);
    if (!direction.rowKnown || direction.latitude != latitude) {
      direction.row = LatticeLineOf(point.lat * kMeshRowsPerDegree);
      direction.latitude = latitude;
      direction.rowKnown = true;
      direction.edgesKnown = false;
    }
    const TLatticeLine column = LatticeLineOf(point.lon * kMeshColumnsPerDegree);
    return {{direction.row.index, column.index}, column.fraction, direction.row.fraction};
  }

  // Whether `point` lies on the direction's last latitude, in its last
  // cell and on no line of the mesh (as LatticeLineOf takes it), with `u`
  // its fraction east. Then MeshPositionOf(point) gives that cell and the
  // same u: both subtract the same line from the same product, and
  // LatticeLineOf snaps exactly when u < kOnLine or u − 1 > −kOnLine (both
  // subtractions are exact, the two numbers being within a factor of two).
  static bool AlongLastCell(const TDirection& direction, const TLatLon& point, double& u) {
    if (!direction.edgesKnown || direction.latitude != std::bit_cast<std::uint64_t>(point.lat))
      return false;
    u = point.lon * kMeshColumnsPerDegree - direction.westLine;
    return u >= kOnLine && u - 1 <= -kOnLine;
  }

  // The point moved by the direction's cell at the fraction u east, on the
  // latitude its edges' shifts were taken at.
  static TLatLon Moved(const TLatLon& point, const TDirection& direction, double u) {
    double dLat = AtEastward(direction.edgeLat, u);
    double dLon = AtEastward(direction.edgeLon, u);
    if (direction.cell.inSeconds) {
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
