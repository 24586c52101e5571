// Layer: driver (velmora_core), seen only inside it (and by the tests).
// A run on JGD2011 (--datum jgd2011): the rectangle is given on JGD2011, and
// the cells read from the disc (Tokyo datum) are moved there before they
// are written.
//
// Selection: a sheet is read when it touches the rectangle widened on every
// side by the largest shift the run can apply (TJgd2011Shift::Reach), and
// its cells are read by ReadSheetGrid against that widened rectangle: every
// cell whose moved centre can lie in the rectangle is among them. Each such
// cell is then moved, and kept when its moved centre passes the comparisons
// of ReadSheetGrid against the rectangle itself: Y_min <= y <= Y_max,
// X_min <= x < X_max.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "datum/jgd2011_shift.h"
#include "run/grid_cell.h"
#include "run/run_request.h"
#include "source/sheet_grid.h"

namespace velmora {

// The rectangle a run on JGD2011 selects and reads sheets by: `params`'
// rectangle widened by `reach` on every side.
TRunParams WidenedRectangle(const TRunParams& params, const TLatLon& reach);

// The remark of a run given GSI's grid: how many kept cells (or pixels of a
// raster, `what` "pixel") it moved by EPSG:15483 instead, e.g.
//   "JGD2011: 12 cells moved by EPSG:15483, the grid lacking a corner of their mesh cell"
std::string FallbackRemark(std::uint64_t count, std::string_view what = "cell");

// Whether a cell whose centre was moved to `moved` is kept: ReadSheetGrid's
// comparisons, as it writes them, against `params`' rectangle.
inline bool KeptOnJgd2011(const TLatLon& moved, const TRunParams& params) {
  return !(moved.lat < params.Y_min || moved.lat > params.Y_max) && params.X_min <= moved.lon &&
         moved.lon < params.X_max;
}

// Moves `cells` and appends the moved centres of the kept ones to `kept`, in
// order. Returns how many of those a grid was given for but were moved by
// EPSG:15483, for lack of a corner in the grid.
std::uint64_t MoveKeptCentres(TJgd2011Shift& shift, const TRunParams& params,
                              std::span<const TGridCell> cells, std::vector<TGridCell>& kept);

// Receives the kept cells as figures (Region MIF/MID).
class TFigureSink {
 public:
  virtual ~TFigureSink() = default;
  virtual void WriteFigures(std::span<const TCellFigure> figures) = 0;
};

// Takes the cells ReadSheetGrid reads, one row at a time, moves each one and
// hands the kept ones on, in order: their moved centres to `centres`, or,
// where `figures` is given, the cells as figures to it instead, each corner
// of the lattice moved on its own.
class TJgd2011Cells final : public TCellSink {
 public:
  TJgd2011Cells(TJgd2011Shift& shift, const TRunParams& params, TCellSink& centres,
                TFigureSink* figures);

  void Write(const TGridCell& cell) override { WriteRow({&cell, 1}); }
  void WriteRow(std::span<const TGridCell> cells) override;

  // The kept cells that a grid was given for but that were moved by
  // EPSG:15483, for lack of a corner in the grid.
  std::uint64_t FallbackCells() const { return fallbackCells_; }

 private:
  TCellFigure Figure(const TGridCell& cell);
  TLatLon Moved(double lat, double lon) { return shift_.Forward({lat, lon}).point; }

  TJgd2011Shift& shift_;
  const TRunParams& params_;
  TCellSink& centres_;
  TFigureSink* figures_;
  std::vector<TGridCell> keptCentres_;
  std::vector<TCellFigure> keptFigures_;
  std::uint64_t fallbackCells_ = 0;
};

}  // namespace velmora
