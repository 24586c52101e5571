#include "app/win32/form1.h"

#include <array>

#include "app/shared/form1_request.h"
#include "app/shared/run_in_progress.h"
#include "app/win32/control_ids.h"
#include "app/win32/dpi.h"
#include "app/win32/failure_display.h"
#include "app/win32/run_in_progress.h"
#include "app/win32/scrolling_client.h"
#include "app/win32/window_font.h"
#include "host/cp932.h"

namespace velmora {

namespace {

std::vector<std::unique_ptr<TChildControl>> NewControls(HWND parent) {
  std::vector<std::unique_ptr<TChildControl>> controls;
  for (const form1::TControl& layout : form1::kControls)
    controls.push_back(NewControl(parent, layout, ControlId(layout.name)));
  return controls;
}

}  // namespace

template <typename Control>
const Control& TForm1::Find(std::string_view name) const {
  return dynamic_cast<const Control&>(*controls_.at(form1::ControlIndex(name)));
}

TForm1::TForm1(const TFailureDisplay& failureDisplay)
    : TTopLevelWindow(form1::kCaption, form1::kOuterFrame, failureDisplay),
      controls_(NewControls(hwnd())),
      Button1(Find<TButton>("Button1")),
      Memo1(Find<TMemo>("Memo1")),
      Edit1(Find<TEdit>("Edit1")),
      Edit2(Find<TEdit>("Edit2")),
      Y_min(Find<TEdit>("Y_min")),
      Y_max(Find<TEdit>("Y_max")),
      X_min(Find<TEdit>("X_min")),
      X_max(Find<TEdit>("X_max")),
      RadioButton1(Find<TRadioButton>("RadioButton1")),
      RadioButton2(Find<TRadioButton>("RadioButton2")),
      RadioButton3(Find<TRadioButton>("RadioButton3")),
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
  HWND after = HWND_TOP;
  for (std::string_view name : form1::kTabOrder) {
    const HWND control = controls_.at(form1::ControlIndex(name))->hwnd();
    SetWindowPos(control, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    after = control;
  }
}

void TForm1::Layout(int dpi) {
  dpi_ = dpi;
  const HFONT oldWindowFont = windowFont_;
  const HFONT oldLabelFont = labelFont_;
  windowFont_ = NewWindowFont(form1::kWindowFontPixels, dpi);
  labelFont_ = NewWindowFont(form1::kLabelFontPixels, dpi);
  const POINT scroll = ScrollPosition(hwnd());
  for (const std::unique_ptr<TChildControl>& control : controls_) {
    if (control->layout().kind == form1::TControlKind::ckLabel) {
      control->SetFont(labelFont_);
      dynamic_cast<const TLabel&>(*control).PlaceSizedToText(dpi, scroll, labelFont_);
    } else {
      control->SetFont(windowFont_);
      control->Place(dpi, scroll);
    }
  }
  if (oldWindowFont != nullptr) DeleteObject(oldWindowFont);
  if (oldLabelFont != nullptr) DeleteObject(oldLabelFont);
  UpdateScrollBars(hwnd(), dpi_);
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

// A control's notification (WM_COMMAND's wParam); true when it was handled.
bool TForm1::Command(WPARAM wParam) {
  const int id = LOWORD(wParam);
  const bool radio = id >= ControlId("RadioButton1") && id <= ControlId("RadioButton3");
  // A radio button that the keyboard moves the focus to (the arrow keys)
  // becomes the selected one; a mouse press selects on its release.
  const bool chosen = HIWORD(wParam) == BN_CLICKED ||
                      (radio && HIWORD(wParam) == BN_SETFOCUS && GetKeyState(VK_LBUTTON) >= 0);
  if (!chosen) return false;
  if (id == ControlId("Button1")) Button1Click();
  if (radio) RadioButtonClicked(static_cast<std::size_t>(id - ControlId("RadioButton1")));
  return true;  // IDOK and IDCANCEL from the dialog manager do nothing
}

LRESULT TForm1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (Command(wParam)) return 0;
      break;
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
    case WM_SIZE: UpdateScrollBars(hwnd(), dpi_); return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
      Scroll(hwnd(), message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam), dpi_);
      return 0;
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
  TWin32RunInProgress run(*this, log_);
  if (const auto failure = RunToEnd(RequestFromControls(), run))
    failureDisplay().Show(hwnd(), failure->message());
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
  const TForm1Texts texts{.dataRoot = Edit1.Text(),
                          .baseName = Edit2.Text(),
                          .Y_min = Y_min.Text(),
                          .Y_max = Y_max.Text(),
                          .X_min = X_min.Text(),
                          .X_max = X_max.Text()};
  return RequestFromForm1(texts, ChosenFormat(SelectedRadioButton()));
}

std::optional<std::size_t> TForm1::SelectedRadioButton() const {
  const std::array<const TRadioButton*, 3> group{&RadioButton1, &RadioButton2, &RadioButton3};
  for (std::size_t i = 0; i < group.size(); ++i)
    if (group[i]->IsChecked()) return i;
  return std::nullopt;
}

}  // namespace velmora
