// Layer: driver (velmora_core), seen only inside it (and by the tests).
// The GeoTIFF run on JGD2011 (--datum jgd2011 --format geotiff): the raster
// lies on a lattice of its own on JGD2011, with the steps of the disc's
// (1/1600° × 1/2400°) and edges on whole multiples of them, and every pixel
// takes its value from the disc's cells around the point its centre comes
// from on the Tokyo datum.
//
// Order of work, as the Tokyo datum's raster (run/raster_run.h) but:
//   - sheets are noted by the rectangle widened by the largest shift
//     (run/jgd2011_cells.h) and read against it widened by two cells more,
//     so that every cell a pixel leans on is read;
//   - the raster covers the pixels whose centres lie in the rectangle by
//     ReadSheetGrid's comparisons, clipped to the box of the noted sheets'
//     corners moved to JGD2011; when that is empty every noted sheet is
//     still read and logged and no raster is written;
//   - the rows of pixels are made north to south as soon as every sheet
//     they can lean on has been read: each pixel's centre is carried back
//     to the Tokyo datum (TJgd2011Shift::Inverse) and sampled
//     (TTokyoBand::Sample, bilinear or nearest as the run says; no data
//     unless the cells it needs hold values). The disc's cells are held
//     only for the rows still to make: memory grows with the width.
//   - GeoKeys give EPSG:6668;
//   - given GSI's grid, a remark says how many pixels with a value were
//     carried back by EPSG:15483 for lack of grid corners.
// Throws ERunFailure as RunConversion does, leaving files as the Tokyo
// datum's raster run leaves them.
#pragma once

#include "datum/jgd2011_shift.h"
#include "run/run_log.h"
#include "run/run_request.h"

namespace velmora {

void ConvertToJgd2011Raster(const TRunParams& params, TJgd2011Shift& shift, TRunLog& log);

}  // namespace velmora
