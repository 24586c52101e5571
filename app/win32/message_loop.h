// Form1's message loop on the program's one thread.
//   DispatchFormMessage: one message as the loop handles it: keyboard
//     navigation through IsDialogMessage (Tab, arrows, Enter; see form1.h),
//     anything else translated and dispatched.
//   RunMessageLoop: until WM_QUIT (posted when Form1 is destroyed); returns
//     the exit status it carries.
#pragma once

#include <windows.h>

namespace velmora {

void DispatchFormMessage(HWND form, MSG& message);

int RunMessageLoop(HWND form);

}  // namespace velmora
