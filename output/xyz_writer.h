// The x,y,z text: one line per kept cell, longitude (12,7), ",", latitude
// (12,7), ",", elevation (6,1), CR LF; no header. May throw ERunFailure.
#pragma once

#include <cstddef>
#include <span>

#include "output/format_fixed.h"
#include "output/text_line_writer.h"
#include "run/grid_cell.h"

namespace velmora {

// Room for one line: three fields (each with the room FormatFixed asks
// for, which covers the stores past its end), two commas, CR LF.
inline constexpr std::size_t kXyzLineRoom = 3 * kMaxFixedChars + 2 + 2;

void WriteXyzLine(TTextLineWriter& txt, const TGridCell& cell);

// One line per cell, in order: WriteXyzLine for each, in one call.
void WriteXyzLines(TTextLineWriter& txt, std::span<const TGridCell> cells);

// The same lines for cells whose coordinates seldom come twice (moved to
// another datum), each coordinate formatted afresh (output/coordinate_field.h)
// with no texts remembered: composed at `out`, which has room for
// kXyzLineRoom bytes per cell (the bytes past the lines are left undefined).
// Returns the length of the lines, whose bytes are WriteXyzLines' own. Uses
// the calling thread's remembered elevations (output/field_shapes.h) only.
std::size_t ComposeMovedXyzLines(std::span<const TGridCell> cells, char* out);

}  // namespace velmora
