// Form1's child windows by name: each control's identifier (GetDlgItem) is
// fixed by its name, as Qt finds a control by its object name: 101 for the
// first control of form1::kControls, and so on. None is IDOK (1) or IDCANCEL
// (2), which the dialog manager sends for Enter and Escape.
#pragma once

#include <string_view>

#include "app/shared/form1_layout.h"

namespace velmora {

// The identifier of the control named `name`; 0 for no such control.
constexpr int ControlId(std::string_view name) {
  const std::size_t index = form1::ControlIndex(name);
  return index < form1::kControls.size() ? 101 + static_cast<int>(index) : 0;
}

}  // namespace velmora
