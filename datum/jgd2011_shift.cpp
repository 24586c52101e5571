#include "datum/jgd2011_shift.h"

#include <algorithm>
#include <cmath>

#include "datum/tokyo_translation.h"

namespace velmora {

namespace {

constexpr double kInverseTolerance = 1e-10;  // degrees

TLatLon NodePoint(const TMeshNode& node) {
  return {static_cast<double>(node.row) / kMeshRowsPerDegree,
          static_cast<double>(node.column) / kMeshColumnsPerDegree};
}

// The four corners of the mesh cell whose south-west corner is `node`.
void CellCorners(const TMeshNode& node, TMeshNode (&corners)[4]) {
  corners[0] = node;
  corners[1] = {node.row, node.column + 1};
  corners[2] = {node.row + 1, node.column};
  corners[3] = {node.row + 1, node.column + 1};
}

}  // namespace

TJgd2011Shift::TJgd2011Shift(const TShiftGrid* grid) : grid_(grid) {}

const TJgd2011Shift::TCornerShifts& TJgd2011Shift::Corner(
    std::unordered_map<std::uint64_t, TCornerShifts>& cache, const TMeshNode& node, bool inverse) {
  const std::uint64_t key = MeshNodeKey(node);
  if (const auto found = cache.find(key); found != cache.end()) return found->second;
  if (cache.size() >= kCachedNodes) cache.clear();
  const TLatLon at = NodePoint(node);
  const TLatLon moved = inverse ? JgdToTokyoByTranslation(at) : TokyoToJgdByTranslation(at);
  TCornerShifts corner{{moved.lat - at.lat, moved.lon - at.lon}, nullptr};
  if (!inverse && grid_ != nullptr) corner.grid = grid_->Find(node);
  return cache.emplace(key, corner).first->second;
}

// The shifts at the corners of the mesh cell at `node`, sw, se, nw, ne, as
// copies (a later lookup may empty the cache): the west two are the last
// cell's east two when it is the cell west of this one, as along a row.
void TJgd2011Shift::CornersOf(TDirection& direction,
                              std::unordered_map<std::uint64_t, TCornerShifts>& cache,
                              const TMeshNode& node, bool inverse, TCornerShifts (&shifts)[4]) {
  TMeshNode corners[4];
  CellCorners(node, corners);
  const TCellShifts& last = direction.cell;
  const bool eastOfLast =
      last.valid && node.row == last.node.row && node.column == last.node.column + 1;
  for (int k = 0; k < 4; ++k) {
    const bool west = k % 2 == 0;
    shifts[k] = eastOfLast && west ? direction.east[k / 2] : Corner(cache, corners[k], inverse);
  }
  direction.east[0] = shifts[1];
  direction.east[1] = shifts[3];
}

void TJgd2011Shift::LoadForwardCell(const TMeshNode& node) {
  TCornerShifts shifts[4];
  CornersOf(forward_, forwardCorners_, node, false, shifts);
  bool all = grid_ != nullptr;
  for (const TCornerShifts& corner : shifts) all = all && corner.grid != nullptr;
  TCellShifts& cell = forward_.cell;
  cell = {node, true, grid_ != nullptr && !all, all, {}, {}};
  for (int k = 0; k < 4; ++k) {
    cell.dLat[k] = all ? shifts[k].grid->dLat : shifts[k].translation.lat;
    cell.dLon[k] = all ? shifts[k].grid->dLon : shifts[k].translation.lon;
  }
}

void TJgd2011Shift::LoadInverseCell(const TMeshNode& node) {
  TCornerShifts shifts[4];
  CornersOf(inverse_, inverseCorners_, node, true, shifts);
  TCellShifts& cell = inverse_.cell;
  cell = {node, true, false, false, {}, {}};
  for (int k = 0; k < 4; ++k) {
    cell.dLat[k] = shifts[k].translation.lat;
    cell.dLon[k] = shifts[k].translation.lon;
  }
}

double TJgd2011Shift::EnterForward(const TLatLon& tokyo) {
  const TMeshPosition at = Position(forward_, tokyo);
  if (!forward_.cell.valid || !(forward_.cell.node == at.node)) LoadForwardCell(at.node);
  return KnowEdges(forward_, at);
}

double TJgd2011Shift::EnterInverse(const TLatLon& jgd) {
  const TMeshPosition at = Position(inverse_, jgd);
  if (!inverse_.cell.valid || !(inverse_.cell.node == at.node)) LoadInverseCell(at.node);
  return KnowEdges(inverse_, at);
}

double TJgd2011Shift::KnowEdges(TDirection& direction, const TMeshPosition& at) {
  const double* a = direction.cell.dLat;
  const double* o = direction.cell.dLon;
  direction.edgeLat = AtNorthward(a[0], a[1], a[2], a[3], at.t);
  direction.edgeLon = AtNorthward(o[0], o[1], o[2], o[3], at.t);
  direction.westLine = static_cast<double>(direction.cell.node.column);
  direction.edgesKnown = true;
  return at.u;
}

TLatLon TJgd2011Shift::Reach() const {
  if (grid_ == nullptr) return kTranslationReach;
  return {std::max(kTranslationReach.lat, grid_->Largest().dLat / kSecondsPerDegree),
          std::max(kTranslationReach.lon, grid_->Largest().dLon / kSecondsPerDegree)};
}

TJgd2011Shift::TShifted TJgd2011Shift::Iterated(const TLatLon& jgd, TLatLon tokyo) {
  bool byTranslation = false;
  for (int step = 0; step < kMaxInverseSteps; ++step) {
    const TShifted reached = Forward(tokyo);
    const double dLat = jgd.lat - reached.point.lat;
    const double dLon = jgd.lon - reached.point.lon;
    tokyo = {tokyo.lat + dLat, tokyo.lon + dLon};
    byTranslation = reached.byTranslation;
    if (std::max(std::fabs(dLat), std::fabs(dLon)) < kInverseTolerance) break;
  }
  return {tokyo, byTranslation};
}

}  // namespace velmora
