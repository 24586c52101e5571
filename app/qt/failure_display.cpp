#include "app/qt/failure_display.h"

#include "app/qt/message_box.h"

namespace velmora {

void TFailureDisplay::Show(std::string_view cp932Message) const {
  ShowErrorBox(title_, QString::fromStdU16String(FailureText(cp932Message)));
}

}  // namespace velmora
