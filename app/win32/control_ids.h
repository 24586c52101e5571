// Form1's child windows by name: each control's identifier (GetDlgItem) is
// fixed by its name, as Qt finds a control by its object name. None is IDOK
// (1) or IDCANCEL (2), which the dialog manager sends for Enter and Escape.
#pragma once

#include <array>
#include <string_view>

namespace velmora {

inline constexpr std::array<std::string_view, 19> kControlNames{
    "Button1", "Edit1", "Label1",       "Label2",       "Memo1",       "Label3", "Label4",
    "Label5",  "Y_min", "X_min",        "Label6",       "Y_max",       "Label7", "X_max",
    "Label8",  "Edit2", "RadioButton1", "RadioButton2", "RadioButton3"};

// The identifier of the control named `name`; 0 for no such control.
constexpr int ControlId(std::string_view name) {
  for (std::size_t i = 0; i < kControlNames.size(); ++i)
    if (kControlNames[i] == name) return 101 + static_cast<int>(i);
  return 0;
}

}  // namespace velmora
