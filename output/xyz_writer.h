// The x,y,z text: one line per kept cell, longitude (12,7), ",", latitude
// (12,7), ",", elevation (6,1), CR LF; no header. May throw ERunFailure.
#pragma once

#include <span>

#include "output/text_line_writer.h"
#include "run/grid_cell.h"

namespace velmora {

void WriteXyzLine(TTextLineWriter& txt, const TGridCell& cell);

// One line per cell, in order: WriteXyzLine for each, in one call.
void WriteXyzLines(TTextLineWriter& txt, std::span<const TGridCell> cells);

// The same lines for cells whose coordinates seldom come twice (moved to
// another datum): each coordinate formatted afresh (output/coordinate_field.h),
// with no texts remembered. The bytes are WriteXyzLines' own.
void WriteMovedXyzLines(TTextLineWriter& txt, std::span<const TGridCell> cells);

}  // namespace velmora
