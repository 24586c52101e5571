#include "output/field_shapes.h"

namespace velmora {

TFieldShapes& FieldShapes() {
  // 4800 slots per degree for the cells' centres and edges, 10 per metre
  // for elevation tenths (output/field_texts.h).
  thread_local TFieldShapes shapes{TFieldTexts(12, 7, 4800.0, 1024), TFieldTexts(6, 1, 10.0, 4096)};
  return shapes;
}

}  // namespace velmora
