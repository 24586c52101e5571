#include "app/win32/run_in_progress.h"

#include <algorithm>

#include "app/win32/form1.h"
#include "app/win32/memo_log.h"

namespace velmora {

bool IsUserInput(const MSG& message) {
  const UINT m = message.message;
  return (m >= WM_KEYFIRST && m <= WM_KEYLAST) || (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) ||
         (m >= WM_NCMOUSEMOVE && m <= WM_NCXBUTTONDBLCLK) || m == WM_NCMOUSEHOVER ||
         m == WM_NCMOUSELEAVE || m == WM_MOUSEHOVER || m == WM_MOUSELEAVE;
}

bool IsCloseGesture(const MSG& message) {
  return (message.message == WM_NCLBUTTONDOWN && message.wParam == HTCLOSE) ||
         (message.message == WM_SYSKEYDOWN && message.wParam == VK_F4);
}

TWin32RunInProgress::TWin32RunInProgress(TForm1& form, TMemoLog& windowLog)
    : form_(form), windowLog_(windowLog) {
  form_.running_ = true;
  form_.closeRequested_ = false;
}

TWin32RunInProgress::~TWin32RunInProgress() {
  EndOfRun();
  form_.running_ = false;
  if (form_.closeRequested_) PostMessageW(form_.hwnd(), WM_CLOSE, 0, 0);
}

void TWin32RunInProgress::Add(std::string_view line) {
  held_.emplace_back(line);
  if (TClock::now() >= nextShow_) ShowHeldLines();
}

void TWin32RunInProgress::EndOfRun() {
  if (!held_.empty()) ShowHeldLines();
  DropPendingInput();
}

void TWin32RunInProgress::ShowHeldLines() {
  constexpr std::chrono::milliseconds kShortestWait{50};
  constexpr int kWaitPerCost = 10;
  const TClock::time_point start = TClock::now();
  windowLog_.AddLines(held_);
  held_.clear();
  RedrawWindow(form_.hwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  const TClock::time_point end = TClock::now();
  nextShow_ = end + std::max<TClock::duration>(kShortestWait, (end - start) * kWaitPerCost);
  HandlePendingMessages();
}

void TWin32RunInProgress::DropPendingInput() {
  struct TRange {
    UINT first;
    UINT last;
  };
  constexpr TRange kInput[] = {{WM_KEYFIRST, WM_KEYLAST},
                               {WM_MOUSEFIRST, WM_MOUSELAST},
                               {WM_NCMOUSEMOVE, WM_NCXBUTTONDBLCLK},
                               {WM_NCMOUSEHOVER, WM_MOUSELEAVE}};
  MSG message;
  for (const TRange& range : kInput)
    while (PeekMessageW(&message, nullptr, range.first, range.last, PM_REMOVE))
      if (IsCloseGesture(message)) form_.closeRequested_ = true;
}

void TWin32RunInProgress::HandlePendingMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {  // for the message loop, after the run
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    if (IsCloseGesture(message)) form_.closeRequested_ = true;
    if (IsUserInput(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace velmora
