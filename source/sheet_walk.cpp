#include "source/sheet_walk.h"

namespace velmora {

bool TSheetWalk::Next() {
  do {
    if (started_ && index_.AtEnd()) return false;
    started_ = true;
    line_ = index_.ReadLine();
    extent_ = SheetExtentFromLine(line_);
  } while (!SheetTouchesBox(extent_, bounds_));
  return true;
}

}  // namespace velmora
