// Thin wrappers over Form1's child windows, one class per control kind. Each
// object holds the HWND of a child window created at construction with its
// text at start; the parent window owns it and destroys it with itself.
// Places are the stored ones (form1::TPlace, pixels at 96 dpi); Place()
// scales them to the window's resolution and shifts them by the client
// area's scroll position.
#pragma once

#include <windows.h>

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "app/shared/form1_layout.h"

namespace velmora {

class TChildControl {
 public:
  TChildControl(const TChildControl&) = delete;
  TChildControl& operator=(const TChildControl&) = delete;
  virtual ~TChildControl() = default;

  HWND hwnd() const { return hwnd_; }
  int id() const { return id_; }
  const form1::TControl& layout() const { return layout_; }

  // The text as shown.
  std::u16string Text() const;

  void SetFont(HFONT font) const;

  // Moves the control to its stored place at `dpi`, less `scroll` (the
  // client area's scroll position, pixels).
  void Place(int dpi, POINT scroll) const;

 protected:
  TChildControl(HWND parent, const form1::TControl& layout, int id, const wchar_t* windowClass,
                DWORD style);

 private:
  const form1::TControl& layout_;
  const int id_;
  const HWND hwnd_;
};

// A label: no focus, no accelerator marks, sized to its text in its font.
class TLabel final : public TChildControl {
 public:
  TLabel(HWND parent, const form1::TControl& layout, int id);
  // Places the label at its stored corner, sized to its text in `font`.
  void PlaceSizedToText(int dpi, POINT scroll, HFONT font) const;
};

// A single-line, editable text box without a length limit.
class TEdit final : public TChildControl {
 public:
  TEdit(HWND parent, const form1::TControl& layout, int id);
};

// The run log: multi-line, editable, wrapped at its width, no scroll bars,
// Enter breaks the line, no length limit. It starts with its text at start
// followed by a line break.
class TMemo final : public TChildControl {
 public:
  TMemo(HWND parent, const form1::TControl& layout, int id);
  // Appends each of `shown`, in order, by the rule of app/shared/log_append.h,
  // all with one edit of the control: its cost grows with the control's
  // text once per call, not once per line. The user's selection is kept.
  // The view follows the newest line while the log's last line is in view
  // before the append; a user who has scrolled up keeps the view. The memo
  // is redrawn when the window is next painted.
  void AppendLines(std::span<const std::u16string> shown) const;
};

// A radio button of Form1's one group. Only a selected button is a stop of
// the Tab key.
class TRadioButton final : public TChildControl {
 public:
  TRadioButton(HWND parent, const form1::TControl& layout, int id);
  bool IsChecked() const;
  void SetChecked(bool checked) const;
};

class TButton final : public TChildControl {
 public:
  TButton(HWND parent, const form1::TControl& layout, int id);
};

// A new child window of `parent` of the kind its stored layout names.
std::unique_ptr<TChildControl> NewControl(HWND parent, const form1::TControl& layout, int id);

}  // namespace velmora
