#include "app/qt/message_box.h"

#include <QApplication>
#include <QMessageBox>

namespace velmora {

namespace {

TErrorBoxRecorder* recorder = nullptr;

}  // namespace

TErrorBoxRecorder::TErrorBoxRecorder() { recorder = this; }

TErrorBoxRecorder::~TErrorBoxRecorder() { recorder = nullptr; }

void ShowErrorBox(const QString& title, const QString& text) {
  if (recorder != nullptr) {
    recorder->boxes_.push_back({title, text});
    return;
  }
  QWidget* const owner = QApplication::activeWindow();
  QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, owner);
  box.setTextFormat(Qt::PlainText);
  box.exec();
  // Without a window manager nothing else gives the owner its focus back.
  if (owner != nullptr && owner->isVisible()) owner->activateWindow();
}

}  // namespace velmora
