// The TRunRequest that a click on Button1 hands to the run: the texts of the
// six text boxes exactly as shown, converted to CP932 as the desktop converts
// (Utf16ToCp932Lossy: "?" for a character without a CP932 form), and the format of the selected
// radio button.
#pragma once

#include <optional>
#include <string>

#include "run/run_request.h"

namespace velmora {

// Form1's text boxes as they stand, each under the name of the request's
// field it fills.
struct TForm1Texts {
  std::u16string dataRoot;  // Edit1
  std::u16string baseName;  // Edit2
  std::u16string Y_min;     // Y_min
  std::u16string Y_max;     // Y_max
  std::u16string X_min;     // X_min
  std::u16string X_max;     // X_max
};

// The format chosen by radio button `selected` (0 for RadioButton1), none
// when `selected` is empty (no button selected yet).
std::optional<TOutputFormat> ChosenFormat(std::optional<std::size_t> selected);

TRunRequest RequestFromForm1(const TForm1Texts& texts, std::optional<TOutputFormat> format);

}  // namespace velmora
