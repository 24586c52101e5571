#include "app/qt/velmora_application.h"

#include <QIcon>

#include "app/qt/program_title.h"

// The icon's resources live in a static library: the program registers them.
static void RegisterIconResources() { Q_INIT_RESOURCE(velmora_icon); }

namespace velmora {

namespace {

// The program's icon in every size drawn for it (packaging/icons), built in.
QIcon ProgramIcon() {
  RegisterIconResources();
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/velmora/velmora-%1.png").arg(size), QSize(size, size));
  return icon;
}

char* ProgramName(int argc, char** argv) {
  static char noName[] = "velmora";
  return argc > 0 && argv[0] != nullptr ? argv[0] : noName;
}

}  // namespace

TVelmoraApplication::TVelmoraApplication(int argc, char** argv)
    : TQtArguments(ProgramName(argc, argv)),
      QApplication(qtArgc, qtArgv),
      failureDisplay_(ProgramTitle(applicationFilePath())) {
  setWindowIcon(ProgramIcon());
}

bool TVelmoraApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    failureDisplay_.ShowCurrent();
    return false;
  }
}

}  // namespace velmora
