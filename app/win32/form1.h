// Form1, the program's one window, as a native Win32 window: the inputs of a
// conversion run, the start button Button1 and the run log Memo1.
//
// Each control is a child window at its stored place and size (pixels at 96
// dpi, scaled with the window's resolution, and again when the window moves
// to a display of another resolution), with its stored text at start. The
// client area shows scroll bars when the window is made smaller than its
// controls; scrolling moves the controls. The window keeps no state of its
// own: a run reads the controls as they stand at the click.
//
// Keyboard (through IsDialogMessage, see message_loop.h): Tab follows the
// stored order, the radio group being one stop at its selected button and
// none while none is selected; the arrow keys move the choice within the
// group. Enter clicks Button1 when it has the focus, breaks the line in
// Memo1 and does nothing elsewhere.
//
// Handlers:
//   Button1Click      on a click of Button1, or Enter while it has the focus:
//                     fills a TRunRequest from the texts as shown (converted
//                     to CP932 as the system converts) and the format choice,
//                     and calls RunConversion with the run log on this
//                     thread. An ERunFailure is shown by the failure display.
//                     During the run the log is painted line by line; input
//                     to the window is dropped, that still waiting at the
//                     run's end included, and a close request (close
//                     box, Alt+F4, the system menu's or the desktop's close)
//                     takes effect when the run and its failure box are over.
//   RadioButtonNClick when radio button N has just become the selected one:
//                     appends its caption to the run log.
// Any exception that reaches the window procedure goes to the same display.
// Closing the window asks nothing and ends the program's message loop.
#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "app/win32/controls.h"
#include "app/win32/memo_log.h"
#include "app/win32/top_level_window.h"
#include "run/run_request.h"

namespace velmora {

class TForm1 final : public TTopLevelWindow {
 public:
  // Created hidden. `failureDisplay` must outlive the window.
  explicit TForm1(const TFailureDisplay& failureDisplay);
  ~TForm1() override;

  // Shows the window in the state `showCommand` asks for (wWinMain's
  // nCmdShow), with the focus on Button1.
  void Show(int showCommand) const;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Button1Click();
  void RadioButton1Click();
  void RadioButton2Click();
  void RadioButton3Click();

  void RadioButtonClicked(std::size_t index);
  TRunRequest RequestFromControls() const;
  std::optional<std::size_t> SelectedRadioButton() const;

  // The control named `name`, of the kind the class names.
  template <typename Control>
  const Control& Find(std::string_view name) const;

  bool Command(WPARAM wParam);
  void OrderForTab() const;
  void Layout(int dpi);
  void MoveFocus(WPARAM wParam, LPARAM lParam) const;
  bool RequestClose();

  // Every control of form1::kControls, in its order.
  const std::vector<std::unique_ptr<TChildControl>> controls_;
  // The controls the handlers read, found in controls_ by name.
  const TButton& Button1;
  const TMemo& Memo1;
  const TEdit& Edit1;
  const TEdit& Edit2;
  const TEdit& Y_min;
  const TEdit& Y_max;
  const TEdit& X_min;
  const TEdit& X_max;
  const TRadioButton& RadioButton1;
  const TRadioButton& RadioButton2;
  const TRadioButton& RadioButton3;

  TMemoLog log_;
  int dpi_ = 96;
  HFONT windowFont_ = nullptr;
  HFONT labelFont_ = nullptr;
  HWND focusWhenInactive_ = nullptr;
  bool running_ = false;         // a run holds the window's thread
  bool closeRequested_ = false;  // a close request came during the run
  friend class TWin32RunInProgress;
};

}  // namespace velmora
