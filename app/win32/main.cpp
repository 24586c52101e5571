// velmora.exe: opens the one window, Form1, in the state the desktop asks
// for, and runs until it is closed.
#include <windows.h>

#include <commctrl.h>

#include "app/win32/failure_display.h"
#include "app/win32/form1.h"
#include "app/win32/message_loop.h"
#include "host/process_setup.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
  velmora::PrepareProcess();
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  const velmora::TFailureDisplay failureDisplay(velmora::RunningProgramTitle());
  try {
    velmora::TForm1 Form1(failureDisplay);
    Form1.Show(showCommand);
    return velmora::RunMessageLoop(Form1.hwnd());
  } catch (...) {
    failureDisplay.ShowCurrent(nullptr);
    return 1;
  }
}
