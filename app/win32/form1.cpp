#include "app/win32/form1.h"

#include <algorithm>
#include <array>

#include "app/shared/form1_request.h"
#include "app/win32/control_ids.h"
#include "app/win32/dpi.h"
#include "app/win32/failure_display.h"
#include "app/win32/run_in_progress.h"
#include "app/win32/window_font.h"
#include "host/cp932.h"
#include "run/conversion.h"
#include "run/run_failure.h"

namespace velmora {

namespace {

// The extent of the controls, pixels at 96 dpi: what the client area must
// hold to show them all.
SIZE ControlsExtent() {
  SIZE extent{0, 0};
  for (const form1::TControl* control :
       {&form1::Label1, &form1::Label2, &form1::RadioButton1, &form1::RadioButton2,
        &form1::RadioButton3, &form1::Memo1, &form1::Label3, &form1::Edit1, &form1::Label8,
        &form1::Edit2, &form1::Label4, &form1::Y_min, &form1::Label6, &form1::Y_max, &form1::Label5,
        &form1::X_min, &form1::Label7, &form1::X_max, &form1::Button1}) {
    extent.cx = std::max<LONG>(extent.cx, control->place.left + control->place.width);
    extent.cy = std::max<LONG>(extent.cy, control->place.top + control->place.height);
  }
  return extent;
}

}  // namespace

TForm1::TForm1(const TFailureDisplay& failureDisplay)
    : TTopLevelWindow(form1::kCaption, form1::kOuterFrame, failureDisplay),
      Button1(hwnd(), form1::Button1, ControlId("Button1")),
      Edit1(hwnd(), form1::Edit1, ControlId("Edit1")),
      Label1(hwnd(), form1::Label1, ControlId("Label1")),
      Label2(hwnd(), form1::Label2, ControlId("Label2")),
      Memo1(hwnd(), form1::Memo1, ControlId("Memo1")),
      Label3(hwnd(), form1::Label3, ControlId("Label3")),
      Label4(hwnd(), form1::Label4, ControlId("Label4")),
      Label5(hwnd(), form1::Label5, ControlId("Label5")),
      Y_min(hwnd(), form1::Y_min, ControlId("Y_min")),
      X_min(hwnd(), form1::X_min, ControlId("X_min")),
      Label6(hwnd(), form1::Label6, ControlId("Label6")),
      Y_max(hwnd(), form1::Y_max, ControlId("Y_max")),
      Label7(hwnd(), form1::Label7, ControlId("Label7")),
      X_max(hwnd(), form1::X_max, ControlId("X_max")),
      Label8(hwnd(), form1::Label8, ControlId("Label8")),
      Edit2(hwnd(), form1::Edit2, ControlId("Edit2")),
      RadioButton1(hwnd(), form1::RadioButton1, ControlId("RadioButton1")),
      RadioButton2(hwnd(), form1::RadioButton2, ControlId("RadioButton2")),
      RadioButton3(hwnd(), form1::RadioButton3, ControlId("RadioButton3")),
      log_(Memo1) {
  OrderForTab();
  const int dpi = WindowDpi(hwnd());
  if (dpi != kDesignDpi) {
    SetWindowPos(hwnd(), nullptr, 0, 0, Scale(form1::kOuterFrame.width, dpi),
                 Scale(form1::kOuterFrame.height, dpi), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  Layout(dpi);
}

TForm1::~TForm1() {
  if (windowFont_ != nullptr) DeleteObject(windowFont_);
  if (labelFont_ != nullptr) DeleteObject(labelFont_);
}

void TForm1::Show(int showCommand) const {
  ShowWindow(hwnd(), showCommand);
  if (!IsIconic(hwnd())) SetFocus(Button1.hwnd());
}

// The dialog manager moves the focus in the order of the child windows:
// the controls that take the focus go first, in Tab order.
void TForm1::OrderForTab() const {
  const std::array<const TChildControl*, 11> order{
      &Button1, &Memo1, &Edit1,        &Y_min,        &X_min,       &Y_max,
      &X_max,   &Edit2, &RadioButton1, &RadioButton2, &RadioButton3};
  HWND after = HWND_TOP;
  for (const TChildControl* control : order) {
    SetWindowPos(control->hwnd(), after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    after = control->hwnd();
  }
}

void TForm1::Layout(int dpi) {
  dpi_ = dpi;
  const HFONT oldWindowFont = windowFont_;
  const HFONT oldLabelFont = labelFont_;
  windowFont_ = NewWindowFont(form1::kWindowFontPixels, dpi);
  labelFont_ = NewWindowFont(form1::kLabelFontPixels, dpi);
  const POINT scroll = ScrollPosition();
  const std::array<const TChildControl*, 11> controls{
      &Button1, &Edit1, &Memo1,        &Y_min,        &X_min,       &Y_max,
      &X_max,   &Edit2, &RadioButton1, &RadioButton2, &RadioButton3};
  for (const TChildControl* control : controls) {
    control->SetFont(windowFont_);
    control->Place(dpi, scroll);
  }
  for (const TLabel* label :
       {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7, &Label8}) {
    label->SetFont(labelFont_);
    label->PlaceSizedToText(dpi, scroll, labelFont_);
  }
  if (oldWindowFont != nullptr) DeleteObject(oldWindowFont);
  if (oldLabelFont != nullptr) DeleteObject(oldLabelFont);
  UpdateScrollBars();
}

POINT TForm1::ScrollPosition() const {
  return {GetScrollPos(hwnd(), SB_HORZ), GetScrollPos(hwnd(), SB_VERT)};
}

// Each bar covers the controls' extent; a bar whose page holds the whole
// extent disappears. Controls follow a position the new page moves.
void TForm1::UpdateScrollBars() const {
  const SIZE extent = ControlsExtent();
  const POINT before = ScrollPosition();
  RECT client;
  GetClientRect(hwnd(), &client);
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE;
  info.nMax = Scale(extent.cx, dpi_) - 1;
  info.nPage = static_cast<UINT>(client.right);
  SetScrollInfo(hwnd(), SB_HORZ, &info, TRUE);
  info.nMax = Scale(extent.cy, dpi_) - 1;
  info.nPage = static_cast<UINT>(client.bottom);
  SetScrollInfo(hwnd(), SB_VERT, &info, TRUE);
  const POINT after = ScrollPosition();
  if (after.x != before.x || after.y != before.y)
    ScrollWindowEx(hwnd(), before.x - after.x, before.y - after.y, nullptr, nullptr, nullptr,
                   nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
}

void TForm1::Scroll(int bar, WORD request) const {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(hwnd(), bar, &info);
  const int line = Scale(16, dpi_);
  const int page = static_cast<int>(info.nPage);
  const int before = info.nPos;
  int position = before;
  switch (request) {
    case SB_LINEUP: position -= line; break;
    case SB_LINEDOWN: position += line; break;
    case SB_PAGEUP: position -= page; break;
    case SB_PAGEDOWN: position += page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: position = info.nTrackPos; break;
    case SB_TOP: position = info.nMin; break;
    case SB_BOTTOM: position = info.nMax; break;
    default: return;
  }
  info.fMask = SIF_POS;
  info.nPos = position;
  SetScrollInfo(hwnd(), bar, &info, TRUE);
  const int moved = before - GetScrollPos(hwnd(), bar);
  const int dx = bar == SB_HORZ ? moved : 0;
  const int dy = bar == SB_VERT ? moved : 0;
  ScrollWindowEx(hwnd(), dx, dy, nullptr, nullptr, nullptr, nullptr,
                 SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
}

void TForm1::MoveFocus(WPARAM wParam, LPARAM lParam) const {
  const HWND next = LOWORD(lParam) != 0
                        ? reinterpret_cast<HWND>(wParam)
                        : GetNextDlgTabItem(hwnd(), GetFocus(), wParam != 0 ? TRUE : FALSE);
  if (next != nullptr) SetFocus(next);
}

// True when the close is held back until the run is over.
bool TForm1::RequestClose() {
  if (running_) closeRequested_ = true;
  return running_;
}

LRESULT TForm1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const bool radio = id >= ControlId("RadioButton1") && id <= ControlId("RadioButton3");
      // A radio button that the keyboard moves the focus to (the arrow keys)
      // becomes the selected one; a mouse press selects on its release.
      const bool chosen = HIWORD(wParam) == BN_CLICKED ||
                          (radio && HIWORD(wParam) == BN_SETFOCUS && GetKeyState(VK_LBUTTON) >= 0);
      if (!chosen) break;
      if (id == ControlId("Button1")) Button1Click();
      if (radio) RadioButtonClicked(static_cast<std::size_t>(id - ControlId("RadioButton1")));
      return 0;  // IDOK and IDCANCEL from the dialog manager do nothing
    }
    case DM_GETDEFID:  // Enter clicks Button1 only while it has the focus
      return GetFocus() == Button1.hwnd() ? MAKELRESULT(ControlId("Button1"), DC_HASDEFID) : 0;
    case WM_NEXTDLGCTL:  // Tab in Memo1
      MoveFocus(wParam, lParam);
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus != nullptr && IsChild(hwnd(), focus)) focusWhenInactive_ = focus;
      }
      break;
    case WM_SETFOCUS:
      SetFocus(focusWhenInactive_ != nullptr ? focusWhenInactive_ : Button1.hwnd());
      return 0;
    case WM_SIZE: UpdateScrollBars(); return 0;
    case WM_HSCROLL:
    case WM_VSCROLL: Scroll(message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam)); return 0;
    case WM_DPICHANGED: {
      const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(hwnd(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
      Layout(HIWORD(wParam));
      return 0;
    }
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_CLOSE && RequestClose()) return 0;
      break;
    case WM_CLOSE:
      if (!RequestClose()) DestroyWindow(hwnd());
      return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: break;
  }
  return TTopLevelWindow::HandleMessage(message, wParam, lParam);
}

void TForm1::Button1Click() {
  // The failure is shown while the run still holds the window, so a close
  // request made meanwhile waits until the box is closed as well.
  TRunInProgress run(*this, log_);
  try {
    RunConversion(RequestFromControls(), run);
  } catch (const ERunFailure& failure) {
    failureDisplay().Show(hwnd(), failure.message());
  }
}

void TForm1::RadioButtonClicked(std::size_t index) {
  const std::array<const TRadioButton*, 3> group{&RadioButton1, &RadioButton2, &RadioButton3};
  if (group.at(index)->IsChecked()) return;  // the selected one again: no handler
  for (std::size_t i = 0; i < group.size(); ++i) group[i]->SetChecked(i == index);
  const std::array<void (TForm1::*)(), 3> handlers{
      &TForm1::RadioButton1Click, &TForm1::RadioButton2Click, &TForm1::RadioButton3Click};
  (this->*handlers[index])();
}

void TForm1::RadioButton1Click() { log_.Add(Utf16ToCp932Lossy(RadioButton1.Text())); }

void TForm1::RadioButton2Click() { log_.Add(Utf16ToCp932Lossy(RadioButton2.Text())); }

void TForm1::RadioButton3Click() { log_.Add(Utf16ToCp932Lossy(RadioButton3.Text())); }

TRunRequest TForm1::RequestFromControls() const {
  const TForm1Texts texts{Edit1.Text(), Edit2.Text(), Y_min.Text(),
                          Y_max.Text(), X_min.Text(), X_max.Text()};
  return RequestFromForm1(texts, ChosenFormat(SelectedRadioButton()));
}

std::optional<std::size_t> TForm1::SelectedRadioButton() const {
  const std::array<const TRadioButton*, 3> group{&RadioButton1, &RadioButton2, &RadioButton3};
  for (std::size_t i = 0; i < group.size(); ++i)
    if (group[i]->IsChecked()) return i;
  return std::nullopt;
}

}  // namespace velmora
