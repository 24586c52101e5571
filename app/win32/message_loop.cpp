#include "app/win32/message_loop.h"

namespace velmora {

void DispatchFormMessage(HWND form, MSG& message) {
  if (IsWindow(form) && IsDialogMessageW(form, &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

int RunMessageLoop(HWND form) {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchFormMessage(form, message);
  return static_cast<int>(message.wParam);
}

}  // namespace velmora
