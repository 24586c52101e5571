#include "app/qt/velmora_application.h"

#include "app/qt/program_title.h"

namespace velmora {

namespace {

char* ProgramName(int argc, char** argv) {
  static char noName[] = "velmora";
  return argc > 0 && argv[0] != nullptr ? argv[0] : noName;
}

}  // namespace

TVelmoraApplication::TVelmoraApplication(int argc, char** argv)
    : TQtArguments(ProgramName(argc, argv)),
      QApplication(qtArgc, qtArgv),
      failureDisplay_(ProgramTitle(applicationFilePath())) {}

bool TVelmoraApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    failureDisplay_.ShowCurrent();
    return false;
  }
}

}  // namespace velmora
