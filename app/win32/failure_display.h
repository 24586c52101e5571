// The one display of a failure that leaves an event handler: the failure's
// message by the rule of app/shared/failure_text.h, in an error box (see
// message_box.h) owned by the window and titled with the program title.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace velmora {

// The program title of the running program (app/shared/program_title.h),
// from GetModuleFileNameW: "\" and "/" separate folders, the system lowers
// the case.
std::u16string RunningProgramTitle();

class TFailureDisplay {
 public:
  explicit TFailureDisplay(std::u16string programTitle) : title_(std::move(programTitle)) {}

  const std::u16string& title() const { return title_; }

  // Shows the failure text of `cp932Message` and returns when the box is
  // closed.
  void Show(HWND owner, std::string_view cp932Message) const;

  // Shows the exception being handled; call only inside a catch block.
  void ShowCurrent(HWND owner) const;

 private:
  std::u16string title_;
};

}  // namespace velmora
