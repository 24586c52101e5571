// The top-level window that Form1 derives from: a registered window class,
// the frame (caption, resizable border, system menu, minimise and maximise
// boxes), created hidden with its outer frame at a stored place.
//
// The window procedure forwards every message to HandleMessage. No C++
// exception crosses it: whatever HandleMessage throws is shown by the
// failure display, owned by this window, and the message counts as handled.
#pragma once

#include <windows.h>

#include <string_view>

#include "app/shared/form1_layout.h"

namespace velmora {

class TFailureDisplay;

class TTopLevelWindow {
 public:
  TTopLevelWindow(const TTopLevelWindow&) = delete;
  TTopLevelWindow& operator=(const TTopLevelWindow&) = delete;

  HWND hwnd() const { return hwnd_; }

 protected:
  // `outer`: the frame's top-left corner in screen pixels and its outer size
  // in pixels at 96 dpi. `failureDisplay` must outlive the window.
  TTopLevelWindow(std::u16string_view caption, const form1::TPlace& outer,
                  const TFailureDisplay& failureDisplay);
  // Destroys the window if it is still there.
  virtual ~TTopLevelWindow();

  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  const TFailureDisplay& failureDisplay() const { return failureDisplay_; }

 private:
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  const TFailureDisplay& failureDisplay_;
  HWND hwnd_ = nullptr;
};

}  // namespace velmora
