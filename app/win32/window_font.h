// The face of Form1's fonts. "ＭＳ Ｐゴシック" where it is installed (under
// that name or "MS PGothic"); otherwise the first installed of
// "Yu Gothic UI", "Meiryo" and "MS UI Gothic", then the system's message
// font, then the Japanese faces of Linux that the Qt window names too
// ("Noto Sans CJK JP", "IPAPGothic"), then the first other face in
// alphabetical order: only
// faces that the system lists for the Japanese character set (Shift-JIS) are
// taken, so that Latin and Japanese text alike is drawn, never boxes. A face
// whose name starts with "@" (vertical writing) is never taken; with no
// Japanese face at all the stored face is asked for as it is.
//
// NewWindowFont: a regular font of that face, `pixelsAt96` pixels high at 96
// dpi, scaled to `dpi`, for the Japanese character set. The caller deletes it.
#pragma once

#include <windows.h>

#include <string>

namespace velmora {

std::wstring WindowFontFace();

HFONT NewWindowFont(int pixelsAt96, int dpi);

}  // namespace velmora
