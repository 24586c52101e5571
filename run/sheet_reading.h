// Layer: driver (velmora_core), seen only inside it (and by the tests).
// Reading one selected sheet, the same for every format: its grid file is
// opened, read into a sink by ReadSheetGrid, its index line appended to the
// run log, and the file closed.
#pragma once

#include <string_view>

#include "run/run_log.h"
#include "run/run_request.h"
#include "source/sheet_grid.h"
#include "source/sheet_index.h"

namespace velmora {

void ReadSheet(const TRunParams& params, std::string_view indexLine, const TSheetExtent& extent,
               TCellSink& sink, TRunLog& log);

}  // namespace velmora
