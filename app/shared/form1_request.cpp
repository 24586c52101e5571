#include "app/shared/form1_request.h"

#include "app/shared/form1_layout.h"
#include "host/cp932.h"

namespace velmora {

std::optional<TOutputFormat> ChosenFormat(std::optional<std::size_t> selected) {
  if (!selected) return std::nullopt;
  return form1::kRadioButtonFormats.at(*selected);
}

TRunRequest RequestFromForm1(const TForm1Texts& texts, std::optional<TOutputFormat> format) {
  TRunRequest request;
  request.dataRoot = Utf16ToCp932Lossy(texts.dataRoot);
  request.baseName = Utf16ToCp932Lossy(texts.baseName);
  request.Y_min = Utf16ToCp932Lossy(texts.Y_min);
  request.Y_max = Utf16ToCp932Lossy(texts.Y_max);
  request.X_min = Utf16ToCp932Lossy(texts.X_min);
  request.X_max = Utf16ToCp932Lossy(texts.X_max);
  request.format = format;
  return request;
}

}  // namespace velmora
