#include "run/jgd2011_cells.h"

#include <charconv>
#include <cmath>

#include "run/lattice.h"

namespace velmora {

std::string FallbackRemark(std::uint64_t count, std::string_view what) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, count).ptr;
  std::string remark = "JGD2011: ";
  remark.append(digits, end);
  remark.append(" ");
  remark.append(what);
  if (count != 1) remark.append("s");
  remark.append(" moved by EPSG:15483, the grid lacking a corner of their mesh cell");
  return remark;
}

TRunParams WidenedRectangle(const TRunParams& params, const TLatLon& reach) {
  TRunParams widened = params;
  widened.Y_min -= reach.lat;
  widened.Y_max += reach.lat;
  widened.X_min -= reach.lon;
  widened.X_max += reach.lon;
  return widened;
}

TJgd2011Cells::TJgd2011Cells(TJgd2011Shift& shift, const TRunParams& params, TCellSink& centres,
                             TFigureSink* figures)
    : shift_(shift), params_(params), centres_(centres), figures_(figures) {}

std::uint64_t MoveKeptCentres(TJgd2011Shift& shift, const TRunParams& params,
                              std::span<const TGridCell> cells, std::vector<TGridCell>& kept) {
  std::uint64_t fallback = 0;
  for (const TGridCell& cell : cells) {
    const TJgd2011Shift::TShifted moved = shift.Forward({cell.y, cell.x});
    if (!KeptOnJgd2011(moved.point, params)) continue;
    if (moved.byTranslation) ++fallback;
    kept.push_back({moved.point.lon, moved.point.lat, cell.h});
  }
  return fallback;
}

// The corners of the cell's lattice square, each a whole number of steps
// divided by the steps per degree: the same bits for every cell that shares
// the corner, so the moved corners are shared exactly too.
TCellFigure TJgd2011Cells::Figure(const TGridCell& cell) {
  const std::int64_t row = LatticeRow(cell.y);
  const std::int64_t column = LatticeColumn(cell.x);
  const double south = LatticeLatitude(row);
  const double north = LatticeLatitude(row + 1);
  const double west = LatticeLongitude(column);
  const double east = LatticeLongitude(column + 1);
  const TLatLon corners[4] = {Moved(south, west), Moved(south, east), Moved(north, east),
                              Moved(north, west)};
  TCellFigure figure;
  for (int k = 0; k < 4; ++k) {
    figure.x[k] = corners[k].lon;
    figure.y[k] = corners[k].lat;
  }
  figure.h = cell.h;
  return figure;
}

void TJgd2011Cells::WriteRow(std::span<const TGridCell> cells) {
  if (figures_ == nullptr) {
    keptCentres_.clear();
    fallbackCells_ += MoveKeptCentres(shift_, params_, cells, keptCentres_);
    if (!keptCentres_.empty()) centres_.WriteRow(keptCentres_);
    return;
  }
  keptFigures_.clear();
  for (const TGridCell& cell : cells) {
    const TJgd2011Shift::TShifted moved = shift_.Forward({cell.y, cell.x});
    if (!KeptOnJgd2011(moved.point, params_)) continue;
    if (moved.byTranslation) ++fallbackCells_;
    keptFigures_.push_back(Figure(cell));
  }
  if (!keptFigures_.empty()) figures_->WriteFigures(keptFigures_);
}

}  // namespace velmora
