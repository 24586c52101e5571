#include "app/win32/controls.h"

#include <commctrl.h>

#include <algorithm>

#include "app/shared/log_append.h"
#include "app/win32/dpi.h"
#include "app/win32/wide_text.h"

namespace velmora {

namespace {

HMENU ControlId(int id) { return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)); }

// Every control that takes the focus is a group of its own (WS_GROUP) but the
// radio buttons, which form one group that starts at RadioButton1.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

}  // namespace

TChildControl::TChildControl(HWND parent, const form1::TControl& layout, int id,
                             const wchar_t* windowClass, DWORD style)
    : layout_(layout),
      id_(id),
      hwnd_(CreateWindowExW(
          0, windowClass, Wide(layout.text).c_str(), kChild | style, layout.place.left,
          layout.place.top, layout.place.width, layout.place.height, parent, ControlId(id),
          reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr)) {}

std::u16string TChildControl::Text() const {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd_)) + 1, L'\0');
  const int length = GetWindowTextW(hwnd_, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(length));
  return Utf16(text);
}

void TChildControl::SetFont(HFONT font) const {
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void TChildControl::Place(int dpi, POINT scroll) const {
  const form1::TPlace& place = layout_.place;
  MoveWindow(hwnd_, Scale(place.left, dpi) - scroll.x, Scale(place.top, dpi) - scroll.y,
             Scale(place.width, dpi), Scale(place.height, dpi), TRUE);
}

TLabel::TLabel(HWND parent, const form1::TControl& layout, int id)
    : TChildControl(parent, layout, id, WC_STATICW, SS_LEFT | SS_NOPREFIX | WS_GROUP) {}

void TLabel::PlaceSizedToText(int dpi, POINT scroll, HFONT font) const {
  const std::wstring text = Wide(layout().text);
  SIZE size{Scale(layout().place.width, dpi), Scale(layout().place.height, dpi)};
  if (HDC dc = GetDC(hwnd())) {
    const HGDIOBJ old = SelectObject(dc, font);
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(hwnd(), dc);
  }
  MoveWindow(hwnd(), Scale(layout().place.left, dpi) - scroll.x,
             Scale(layout().place.top, dpi) - scroll.y, size.cx, size.cy, TRUE);
}

TEdit::TEdit(HWND parent, const form1::TControl& layout, int id)
    : TChildControl(parent, layout, id, WC_EDITW,
                    WS_BORDER | WS_TABSTOP | WS_GROUP | ES_LEFT | ES_AUTOHSCROLL) {
  SendMessageW(hwnd(), EM_SETLIMITTEXT, 0, 0);  // 0: the largest the control holds
}

TMemo::TMemo(HWND parent, const form1::TControl& layout, int id)
    : TChildControl(parent, layout, id, WC_EDITW,
                    WS_BORDER | WS_TABSTOP | WS_GROUP | ES_LEFT | ES_MULTILINE | ES_WANTRETURN |
                        ES_AUTOVSCROLL) {
  SendMessageW(hwnd(), EM_SETLIMITTEXT, 0, 0);
  const std::wstring start = Wide(layout.text) + L"\r\n";
  SetWindowTextW(hwnd(), start.c_str());
}

namespace {

// How many whole lines the edit control `memo` shows at once (at least one).
int VisibleLines(HWND memo) {
  RECT area{};
  SendMessageW(memo, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
  TEXTMETRICW metrics{};
  if (HDC dc = GetDC(memo)) {
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(memo, WM_GETFONT, 0, 0)));
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(memo, dc);
  }
  if (metrics.tmHeight <= 0) return 1;
  return std::max(1, static_cast<int>((area.bottom - area.top) / metrics.tmHeight));
}

LRESULT LineCount(HWND memo) { return SendMessageW(memo, EM_GETLINECOUNT, 0, 0); }

LRESULT FirstVisibleLine(HWND memo) { return SendMessageW(memo, EM_GETFIRSTVISIBLELINE, 0, 0); }

}  // namespace

void TMemo::AppendLines(std::span<const std::u16string> shown) const {
  if (shown.empty()) return;
  const HWND memo = hwnd();
  // Drawn once at the end: the selection and the view move on the way.
  SendMessageW(memo, WM_SETREDRAW, FALSE, 0);
  const int visible = VisibleLines(memo);
  const LRESULT firstVisible = FirstVisibleLine(memo);
  const bool following = LineCount(memo) <= firstVisible + visible;  // the last line in view
  DWORD selectionStart = 0;
  DWORD selectionEnd = 0;
  SendMessageW(memo, EM_GETSEL, reinterpret_cast<WPARAM>(&selectionStart),
               reinterpret_cast<LPARAM>(&selectionEnd));

  const auto end = static_cast<WPARAM>(GetWindowTextLengthW(memo));
  const LRESULT lastLineStart =
      SendMessageW(memo, EM_LINEINDEX, static_cast<WPARAM>(LineCount(memo) - 1), 0);
  const bool lastLineEmpty = static_cast<WPARAM>(lastLineStart) == end;
  // Each append leaves the last line as empty, or not, as it found it.
  std::u16string appended;
  for (const std::u16string& line : shown) appended += LogAppendText(lastLineEmpty, line, u"\r\n");
  const std::wstring text = Wide(appended);
  SendMessageW(memo, EM_SETSEL, end, static_cast<LPARAM>(end));
  SendMessageW(memo, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
  SendMessageW(memo, EM_SETSEL, selectionStart, static_cast<LPARAM>(selectionEnd));

  const LRESULT wanted = following ? std::max<LRESULT>(0, LineCount(memo) - visible) : firstVisible;
  SendMessageW(memo, EM_LINESCROLL, 0, wanted - FirstVisibleLine(memo));
  SendMessageW(memo, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(memo, nullptr, TRUE);
}

TRadioButton::TRadioButton(HWND parent, const form1::TControl& layout, int id)
    : TChildControl(parent, layout, id, WC_BUTTONW,
                    BS_RADIOBUTTON | BS_NOTIFY |
                        (layout.name == form1::Control("RadioButton1").name ? WS_GROUP : 0)) {}

bool TRadioButton::IsChecked() const {
  return SendMessageW(hwnd(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TRadioButton::SetChecked(bool checked) const {
  SendMessageW(hwnd(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  const LONG_PTR style = GetWindowLongPtrW(hwnd(), GWL_STYLE);
  SetWindowLongPtrW(hwnd(), GWL_STYLE,
                    checked ? style | WS_TABSTOP : style & ~LONG_PTR{WS_TABSTOP});
}

TButton::TButton(HWND parent, const form1::TControl& layout, int id)
    : TChildControl(parent, layout, id, WC_BUTTONW, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP) {}

std::unique_ptr<TChildControl> NewControl(HWND parent, const form1::TControl& layout, int id) {
  switch (layout.kind) {
    case form1::TControlKind::ckLabel: return std::make_unique<TLabel>(parent, layout, id);
    case form1::TControlKind::ckEdit: return std::make_unique<TEdit>(parent, layout, id);
    case form1::TControlKind::ckMemo: return std::make_unique<TMemo>(parent, layout, id);
    case form1::TControlKind::ckRadioButton:
      return std::make_unique<TRadioButton>(parent, layout, id);
    case form1::TControlKind::ckButton: return std::make_unique<TButton>(parent, layout, id);
  }
  return nullptr;
}

}  // namespace velmora
