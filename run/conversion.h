// Layer: driver (velmora_core), the one run/ header it hands on to the front ends.
// One conversion run, from the inputs as typed to the closed output files.
#pragma once

#include "run/run_log.h"
#include "run/run_request.h"

namespace velmora {

// How a run that threw nothing ended.
enum class TRunOutcome {
  roCompleted,     // every file written and closed, the completion line appended
  roInputMessage,  // stopped at a validation message; no file touched
};

// Validates `request`; on a validation message, appends it to `log` and
// returns roInputMessage without touching any file. Otherwise creates the
// output files of the chosen format, appends the index path, walks the sheet
// index, reads and writes every sheet that touches the rectangle (appending
// each one's index line after its grid has been read), closes every file,
// appends "処理終了しました。" and returns roCompleted.
//
// Throws ERunFailure at the first failing file operation or number too large
// to hold; the run then ends at once. A run that cannot get the memory it
// needs (an index line of several GiB, for one) ends the same way with the
// out-of-memory failure of a file operation. Files the run had open are
// closed on the way out; no file is deleted.
//
// The GeoTIFF format is run by ConvertToRaster (run/raster_run.h) instead.
//
// On JGD2011 (request.datum): GSI's grid file, when one is named, is read
// and checked after validation and before any output is touched; a line
// that breaks its layout is appended as a validation message (the file and
// the line named) and the run returns roInputMessage. Then the cells are
// moved as run/jgd2011_cells.h says (run/jgd2011_raster.h for the GeoTIFF),
// and with a grid a remark (TRunLog::Remark) says how many cells it could
// not move.
TRunOutcome RunConversion(const TRunRequest& request, TRunLog& log);

}  // namespace velmora
