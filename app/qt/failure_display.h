// The one display of a failure that leaves an event handler: the failure's
// message by the rule of app/shared/failure_text.h, in an error box (see
// message_box.h) titled with the program title.
#pragma once

#include <QString>
#include <string_view>

#include "app/shared/failure_text.h"

namespace velmora {

class TFailureDisplay {
 public:
  explicit TFailureDisplay(QString programTitle) : title_(std::move(programTitle)) {}

  const QString& title() const { return title_; }

  // Shows FailureText(cp932Message) and returns when the box is closed.
  void Show(std::string_view cp932Message) const;

  // Shows the exception being handled; call only inside a catch block.
  void ShowCurrent() const { Show(CurrentFailureMessage()); }

  // Runs `handler`. Whatever it throws is shown here and goes no further, so
  // no exception leaves a Qt slot.
  template <typename Handler>
  void Catch(Handler&& handler) const {
    try {
      handler();
    } catch (...) {
      ShowCurrent();
    }
  }

 private:
  QString title_;
};

}  // namespace velmora
