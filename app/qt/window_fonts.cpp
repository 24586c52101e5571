#include "app/qt/window_fonts.h"

#include <QStringList>

#include "app/shared/form1_layout.h"

namespace velmora {

namespace {

QFont JapaneseFont(int pixelSize) {
  QFont font;
  font.setFamilies(
      {QString::fromUtf16(form1::kFontFace.data(), static_cast<qsizetype>(form1::kFontFace.size())),
       QStringLiteral("MS PGothic"), QStringLiteral("Noto Sans CJK JP"),
       QStringLiteral("IPAPGothic")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  font.setWeight(QFont::Normal);
  font.setStyle(QFont::StyleNormal);
  return font;
}

}  // namespace

QFont WindowFont() { return JapaneseFont(form1::kWindowFontPixels); }

QFont LabelFont() { return JapaneseFont(form1::kLabelFontPixels); }

}  // namespace velmora
