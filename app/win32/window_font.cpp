#include "app/win32/window_font.h"

#include <set>

#include "app/shared/form1_layout.h"
#include "app/win32/dpi.h"
#include "app/win32/wide_text.h"

namespace velmora {

namespace {

int CALLBACK AddFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM faces) {
  if (font->lfFaceName[0] != L'@')
    reinterpret_cast<std::set<std::wstring>*>(faces)->insert(font->lfFaceName);
  return 1;
}

// The faces installed for the Japanese character set.
std::set<std::wstring> JapaneseFaces() {
  std::set<std::wstring> faces;
  LOGFONTW wanted{};
  wanted.lfCharSet = SHIFTJIS_CHARSET;
  if (HDC screen = GetDC(nullptr)) {
    EnumFontFamiliesExW(screen, &wanted, AddFace, reinterpret_cast<LPARAM>(&faces), 0);
    ReleaseDC(nullptr, screen);
  }
  return faces;
}

std::wstring MessageFontFace() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return {};
  return metrics.lfMessageFont.lfFaceName;
}

}  // namespace

std::wstring WindowFontFace() {
  const std::set<std::wstring> installed = JapaneseFaces();
  const std::wstring stored = Wide(form1::kFontFace);
  // The system lists a face by its Japanese name or by its Latin one.
  for (const std::wstring& face :
       {stored, std::wstring(L"MS PGothic"), std::wstring(L"Yu Gothic UI"), std::wstring(L"Meiryo"),
        std::wstring(L"メイリオ"), std::wstring(L"MS UI Gothic"), MessageFontFace(),
        std::wstring(L"Noto Sans CJK JP"), std::wstring(L"IPAPGothic")})
    if (installed.contains(face)) return face;
  return installed.empty() ? stored : *installed.begin();
}

HFONT NewWindowFont(int pixelsAt96, int dpi) {
  return CreateFontW(-Scale(pixelsAt96, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                     SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, WindowFontFace().c_str());
}

}  // namespace velmora
