// The program's application object: the event loop on the one thread, the
// program title worked out once at start-up from the running program's file
// name, and the failure display titled with it.
//
// The program takes no command-line options: Qt is given none of the
// program's arguments (no -reverse, -style, -platform ...), only the name it
// was started by.
//
// Any exception that reaches the event loop from an event handler is shown
// by the failure display, and the loop goes on; the program does not end.
#pragma once

#include <QApplication>

#include "app/qt/failure_display.h"

namespace velmora {

namespace detail {

// The one argument Qt is given; a base class, so that it outlives
// QApplication, which keeps a reference to it.
struct TQtArguments {
  explicit TQtArguments(char* programName) : qtArgv{programName, nullptr} {}
  int qtArgc = 1;
  char* qtArgv[2];
};

}  // namespace detail

class TVelmoraApplication final : private detail::TQtArguments, public QApplication {
 public:
  // `argv` is the program's own argument vector; only argv[0] is used.
  TVelmoraApplication(int argc, char** argv);

  const TFailureDisplay& failureDisplay() const { return failureDisplay_; }

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  TFailureDisplay failureDisplay_;
};

}  // namespace velmora
