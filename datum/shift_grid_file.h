// Reads GSI's parameter file TKY2JGD.par into a TShiftGrid, checking every
// line. The layout followed is GSI's published description of the file of
// TKY2JGD version 2 (parameter files "Ver.2.1.1" and "Ver.2.1.2"):
//
//   - two header lines: the first begins "JGD2000-TokyoDatum Ver.", the
//     second "MeshCode";
//   - then one line per node, 28 bytes:
//       bytes 1-8    third-order mesh code, eight digits (datum/mesh_node.h);
//                    the node is the mesh cell's south-west corner
//       byte  9      one blank
//       bytes 10-18  latitude shift dB, seconds: blanks, an optional "-",
//                    digits, ".", five digits, right-aligned
//       byte  19     one blank
//       bytes 20-28  longitude shift dL, seconds, as dB
//   - every line ends with CR LF; no blank line; no mesh code twice.
// The lines may stand in any order.
//
// A line that breaks any of these rules ends the reading with
// EShiftGridFormat, whose message names the file and the line, e.g.
//   TKY2JGD.par, line 7: the latitude shift "  1.2345x" is not a number of seconds with 5 decimals
// A file that cannot be opened or read throws ERunFailure, its message
// prefixed with the file's path. Either way no grid is returned.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "datum/shift_grid.h"

namespace velmora {

class EShiftGridFormat : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// `pathText`: CP932, backslashes, as the user typed it. The message of a
// failure holds it unchanged.
TShiftGrid ReadShiftGridFile(std::string_view pathText);

}  // namespace velmora
