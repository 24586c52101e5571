// The Qt window's TRunInProgress (app/shared/run_in_progress.h). While it
// lives:
//   - each line the run logs goes to the window's log and is painted at once,
//     with whatever else of the window needs repainting, so a long run shows
//     its progress;
//   - until EndOfRun, user input (keys, mouse, wheel, touch, input method,
//     drops) to any window of the program is dropped, so no handler runs
//     during a run. EndOfRun drops the input still pending, so nothing typed
//     or clicked during the run acts after it, and then lets input through
//     again: the run's failure box, shown after EndOfRun, takes its keys and
//     clicks;
//   - a request to close the window is remembered and ignored. When the
//     object goes away after such a request, the window is closed at once:
//     the request takes effect as soon as the run (and its failure box, if
//     any) is over.
// The close request is the desktop's own (WM_DELETE_WINDOW on X11), which
// reaches the program as an ordinary event, so it is seen during the run and
// never held back with the dropped input.
#pragma once

#include <QObject>
#include <string_view>

#include "app/shared/run_in_progress.h"

class QWidget;

namespace velmora {

class TQtRunInProgress final : public QObject, public TRunInProgress {
 public:
  TQtRunInProgress(QWidget& window, TRunLog& windowLog);
  ~TQtRunInProgress() override;
  TQtRunInProgress(const TQtRunInProgress&) = delete;
  TQtRunInProgress& operator=(const TQtRunInProgress&) = delete;

  void Add(std::string_view line) override;
  void EndOfRun() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& window_;
  TRunLog& windowLog_;
  bool running_ = true;
  bool closeRequested_ = false;
};

}  // namespace velmora
