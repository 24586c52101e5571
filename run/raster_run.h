// Layer: driver (velmora_core), seen only inside it (and by the tests).
// The GeoTIFF run: the same selection, reading and run log as the other
// formats (RunConversion), written as one elevation raster, BASE.tif.
//
// Order of work:
//   1. BASE.tif is checked as every output is (RefuseOutputsThatAreOtherFiles),
//      then held and a new file of the run's own created beside it
//      (TReplacingOutput): a refused output, or one this user could not
//      replace, ends the run before anything is read;
//   2. the index path is appended, the index read through once, and every
//      sheet that touches the rectangle noted; a grid file named by more
//      than one line is read once, for its first line;
//   3. the raster covers the lattice cells whose centres lie in the
//      rectangle by ReadSheetGrid's comparisons (west and both latitude
//      sides included, east strict), within the noted sheets: the smallest
//      block of whole lattice cells holding every such cell of them;
//   4. the sheets are read north to south (by north edge), west to east in
//      each row of sheets, each index line appended after its grid is
//      read; each band of 256 rows is compressed, with the overviews' rows
//      it completes, once no sheet still to read reaches into it, and its
//      tiles put in a scratch file beside BASE.tif (host/scratch_file.h);
//   5. the file is written as a Cloud Optimized GeoTIFF (directories, then
//      the tiles copied from the scratch file, the smallest overview's
//      first), the new file flushed to the disk and renamed BASE.tif while
//      BASE.tif is still held, and "処理終了しました。"
//      appended.
// When no cell lies in the rectangle (no sheet touches it, or the sheets
// that do keep no cell), every such sheet is still read and logged, then
// "範囲内にｾﾙがないため、ﾗｽﾀｰを作成しませんでした。" is appended, no file is
// left and the run completes.
//
// Pixels: a kept cell's h as Float32 at the cell's lattice place; no data
// (-9999) where no kept cell lies. Where two different grid files place a
// kept cell at the same pixel, the one read later wins.
//
// Throws ERunFailure as RunConversion does; the new file is then deleted
// and an earlier BASE.tif is left as it was. Nothing fails after the
// rename but the log's last line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "run/run_log.h"
#include "run/run_request.h"
#include "source/sheet_index.h"

namespace velmora {

void ConvertToRaster(const TRunParams& params, TRunLog& log);

// A sheet that touches the rectangle, noted by step 2.
struct TNotedSheet {
  std::string line;
  TSheetExtent extent;
  std::int64_t northRow = 0;  // the lattice row boundary of its north edge
  std::int64_t westColumn = 0;
};

// Step 2: appends the index path and notes the sheets that touch the
// rectangle of `selection`, north to south and west to east, each grid
// file once.
std::vector<TNotedSheet> NoteSheets(const TRunParams& selection, TRunLog& log);

}  // namespace velmora
