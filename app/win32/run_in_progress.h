// The Win32 window's TRunInProgress (app/shared/run_in_progress.h). While it
// lives:
//   - the lines the run logs go to Memo1 together, at a line that comes
//     50 ms or more after the last time lines went (so at every line of a
//     slow run, about 20 times a second in a fast one), and at the end of
//     the run (EndOfRun). Each time, the window is painted and the thread's
//     messages are fetched: a long run shows its progress without paying for
//     an edit and a paint per line, and the desktop never marks the window
//     as not responding while lines keep coming. An edit of a long log costs
//     more (the edit control's work grows with its text), so the wait is
//     also at least ten times what the last edit and paint took: the log
//     takes about a tenth of the run's time at most. Keyboard and mouse
//     input is dropped (nothing typed or clicked during a run acts after
//     it); painting, timers and the desktop's own messages are handled;
//   - EndOfRun, called when the run has returned and before its failure box
//     is shown, and again when the object goes away, puts the lines still
//     held into Memo1 and drops the keyboard and mouse input still waiting,
//     before the box or the window's loop could take it: a key pressed after
//     the last line neither closes the box unseen nor starts another run;
//   - a close request (close box, Alt+F4, the system menu, the desktop's
//     close) is remembered. When the object goes away after one, a WM_CLOSE
//     is posted: the window closes as soon as the run (and its failure box,
//     if any) is over.
#pragma once

#include <windows.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "app/shared/run_in_progress.h"

namespace velmora {

class TForm1;
class TMemoLog;

class TWin32RunInProgress final : public TRunInProgress {
 public:
  TWin32RunInProgress(TForm1& form, TMemoLog& windowLog);
  ~TWin32RunInProgress() override;
  TWin32RunInProgress(const TWin32RunInProgress&) = delete;
  TWin32RunInProgress& operator=(const TWin32RunInProgress&) = delete;

  void Add(std::string_view line) override;
  void EndOfRun() override;

 private:
  void ShowHeldLines();
  void HandlePendingMessages();
  // Removes every keyboard and mouse message waiting in the thread's queue,
  // leaving all else; a close gesture among them is remembered as above.
  void DropPendingInput();

  TForm1& form_;
  TMemoLog& windowLog_;
  using TClock = std::chrono::steady_clock;
  std::vector<std::string> held_;  // logged, not in Memo1 yet
  TClock::time_point nextShow_;    // lines go to Memo1 at the first line from then
};

// True for keyboard and mouse input, on the client area or the frame.
bool IsUserInput(const MSG& message);

// True for input that asks to close the window: a press on the close box,
// Alt+F4.
bool IsCloseGesture(const MSG& message);

}  // namespace velmora
