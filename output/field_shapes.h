// The two shapes of field the output formats write, each with its texts
// remembered (output/field_texts.h): FormatFixed(v, 12, 7) for every
// coordinate and FormatFixed(v, 6, 1) for every elevation.
//
// One pair per thread, kept for the thread's life (about 160 KiB): a field's
// text depends on its value alone, so what one run leaves behind serves the
// next, and runs on different threads never share a pair.
#pragma once

#include "output/field_texts.h"

namespace velmora {

struct TFieldShapes {
  TFieldTexts coordinates;  // 12,7: longitudes and latitudes, degrees
  TFieldTexts elevations;   // 6,1: metres
};

// The calling thread's pair, made at its first use.
TFieldShapes& FieldShapes();

}  // namespace velmora
