// Every message box of the program opens here, so that tests can answer it.
//
// ShowErrorBox opens MessageBoxW owned by `owner`: `text`, `title`, one OK
// button and the stop icon. The owner takes no input while the box is open
// and is active again afterwards. It returns when the box has been closed.
//
// While a TErrorBoxRecorder exists, ShowErrorBox opens nothing: it records
// the box and returns at once, as if the user had pressed OK.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

void ShowErrorBox(HWND owner, std::u16string_view title, std::u16string_view text);

struct TErrorBox {
  HWND owner;
  std::u16string title;
  std::u16string text;
};

class TErrorBoxRecorder {
 public:
  TErrorBoxRecorder();
  ~TErrorBoxRecorder();
  TErrorBoxRecorder(const TErrorBoxRecorder&) = delete;
  TErrorBoxRecorder& operator=(const TErrorBoxRecorder&) = delete;

  // The boxes shown since this recorder was made, oldest first.
  const std::vector<TErrorBox>& boxes() const { return boxes_; }

 private:
  friend void ShowErrorBox(HWND owner, std::u16string_view title, std::u16string_view text);
  std::vector<TErrorBox> boxes_;
};

}  // namespace velmora
