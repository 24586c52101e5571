#include "datum/shift_grid.h"

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

constexpr double kSecondsPerDegree = 3600;

}  // namespace

bool TShiftGrid::Add(const TMeshNode& node, const TNodeShift& shift) {
  if (!nodes_.emplace(MeshNodeKey(node), shift).second) return false;
  largest_.dLat = std::max(largest_.dLat, std::fabs(shift.dLat));
  largest_.dLon = std::max(largest_.dLon, std::fabs(shift.dLon));
  return true;
}

const TNodeShift* TShiftGrid::Find(const TMeshNode& node) const {
  const auto found = nodes_.find(MeshNodeKey(node));
  return found == nodes_.end() ? nullptr : &found->second;
}

std::optional<TLatLon> TShiftGrid::Shift(const TLatLon& tokyo) const {
  const TMeshPosition at = MeshPositionOf(tokyo);
  const TMeshNode& n = at.node;
  const TNodeShift* sw = Find(n);
  const TNodeShift* se = Find({n.row, n.column + 1});
  const TNodeShift* nw = Find({n.row + 1, n.column});
  const TNodeShift* ne = Find({n.row + 1, n.column + 1});
  if (!sw || !se || !nw || !ne) return std::nullopt;
  const double dLat = Bilinear(sw->dLat, se->dLat, nw->dLat, ne->dLat, at.u, at.t);
  const double dLon = Bilinear(sw->dLon, se->dLon, nw->dLon, ne->dLon, at.u, at.t);
  return TLatLon{tokyo.lat + dLat / kSecondsPerDegree, tokyo.lon + dLon / kSecondsPerDegree};
}

}  // namespace velmora
