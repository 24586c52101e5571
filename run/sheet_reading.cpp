#include "run/sheet_reading.h"

namespace velmora {

void ReadSheet(const TRunParams& params, std::string_view indexLine, const TSheetExtent& extent,
               TCellSink& sink, TRunLog& log) {
  TTextLineReader grid;
  grid.Open(GridFilePath(params.dataRoot, indexLine));
  ReadSheetGrid(grid, extent, params, sink);
  log.Add(indexLine);
  grid.Close();
}

}  // namespace velmora
