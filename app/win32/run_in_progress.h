// A conversion run holds Form1's only thread from the click on Button1 until
// RunConversion returns. While a TRunInProgress lives:
//   - each line the run logs goes to Memo1 and the window is painted at
//     once, so a long run shows its progress;
//   - the thread's messages are fetched at every line, so the desktop never
//     marks the window as not responding while lines keep coming. Keyboard
//     and mouse input is dropped (nothing typed or clicked during a run acts
//     after it); painting, timers and the desktop's own messages are handled;
//   - keyboard and mouse input that is still waiting when the run is over is
//     dropped as well (DropPendingInput): before its failure box is shown,
//     and again when the object goes away, before the window's loop goes on.
//     A key pressed after the last line neither closes the box unseen nor
//     starts another run;
//   - a close request (close box, Alt+F4, the system menu, the desktop's
//     close) is remembered. When the object goes away after one, a WM_CLOSE
//     is posted: the window closes as soon as the run (and its failure box,
//     if any) is over.
#pragma once

#include <windows.h>

#include <string_view>

#include "run/run_log.h"

namespace velmora {

class TForm1;

class TRunInProgress final : public TRunLog {
 public:
  TRunInProgress(TForm1& form, TRunLog& windowLog);
  ~TRunInProgress() override;
  TRunInProgress(const TRunInProgress&) = delete;
  TRunInProgress& operator=(const TRunInProgress&) = delete;

  void Add(std::string_view line) override;

  // Removes every keyboard and mouse message waiting in the thread's queue,
  // leaving all else; a close gesture among them is remembered as above.
  void DropPendingInput();

 private:
  void HandlePendingMessages();

  TForm1& form_;
  TRunLog& windowLog_;
};

// True for keyboard and mouse input, on the client area or the frame.
bool IsUserInput(const MSG& message);

// True for input that asks to close the window: a press on the close box,
// Alt+F4.
bool IsCloseGesture(const MSG& message);

}  // namespace velmora
