// The elevation grid file of one map sheet: a header line, then 200 rows of
// 200 values, row 1 the northernmost, cell 1 the westernmost. A row holds 9
// characters that are not read, then one 5-character field per cell (cell j
// at characters 10 + 5 × (j − 1) to 14 + 5 × (j − 1)), elevation in tenths of
// a metre; "-9999" marks a cell without data.
#pragma once

#include <span>

#include "run/grid_cell.h"
#include "run/lattice.h"
#include "run/run_request.h"
#include "source/sheet_index.h"
#include "source/text_line_reader.h"

namespace velmora {

inline constexpr int kGridRows = 200;
inline constexpr int kGridColumns = 200;

// Receives the kept cells of a run, in order: the cells of one grid row at a
// time, west to east, all with the same y.
class TCellSink {
 public:
  virtual ~TCellSink() = default;
  virtual void Write(const TGridCell& cell) = 0;
  // A row's kept cells (never empty); by default each one handed to Write.
  virtual void WriteRow(std::span<const TGridCell> cells) {
    for (const TGridCell& cell : cells) Write(cell);
  }
};

// The centre of a cell as ReadSheetGrid computes it: the latitude of row i
// and the longitude of cell j (both 1-based).
double RowCentre(const TSheetExtent& extent, int i);
double ColumnCentre(const TSheetExtent& extent, int j);

// The cells of a sheet whose centres lie in the rectangle, by the same
// comparisons as ReadSheetGrid makes: rows [firstRow, lastRow) and cells
// [firstColumn, lastColumn), 1-based. Empty when either range is.
struct TKeptBlock {
  int firstRow = 1;
  int lastRow = 1;
  int firstColumn = 1;
  int lastColumn = 1;
  bool Empty() const { return firstRow >= lastRow || firstColumn >= lastColumn; }
};
TKeptBlock KeptBlock(const TSheetExtent& extent, const TRunParams& bounds);

// Reads exactly 201 lines from `reader` (open at the start of the grid file)
// and hands every cell that has data and whose centre lies in the rectangle
// (Y_min <= y <= Y_max, X_min <= x < X_max) to `emit`, north to south and west
// to east, one row's kept cells per WriteRow, with
//   y = (north − kLatStep × (i − 1)) − kLatStep / 2,
//   x = (west + kLonStep × (j − 1)) + kLonStep / 2,
//   h = value of the cell text / 10.
// A missing line or field reads as empty and gives h = 0. Rows outside the
// latitude range are read but their fields are not parsed; in other rows every
// field is parsed, so a value too large to hold throws the overflow failure
// even for a cell west or east of the rectangle (the kept cells of that row
// before it are then not handed on). Leaves the reader open.
void ReadSheetGrid(TTextLineReader& reader, const TSheetExtent& extent, const TRunParams& bounds,
                   TCellSink& emit);

}  // namespace velmora
