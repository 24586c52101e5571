#include "app/qt/run_in_progress.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace velmora {

namespace {

bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: return true;
    default: return false;
  }
}

}  // namespace

TQtRunInProgress::TQtRunInProgress(QWidget& window, TRunLog& windowLog)
    : window_(window), windowLog_(windowLog) {
  QCoreApplication::instance()->installEventFilter(this);
}

TQtRunInProgress::~TQtRunInProgress() {
  QCoreApplication::instance()->removeEventFilter(this);
  if (closeRequested_) window_.close();
}

void TQtRunInProgress::Add(std::string_view line) {
  windowLog_.Add(line);
  QCoreApplication::processEvents();
}

void TQtRunInProgress::EndOfRun() {
  QCoreApplication::processEvents();  // still dropping input
  running_ = false;
}

bool TQtRunInProgress::eventFilter(QObject* watched, QEvent* event) {
  if (running_ && IsUserInput(event->type())) return true;
  if (watched != &window_ || event->type() != QEvent::Close) return false;
  closeRequested_ = true;
  event->ignore();
  return true;
}

}  // namespace velmora
