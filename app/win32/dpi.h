// Pixels at 96 dots per inch, scaled to a window's resolution.
//   WindowDpi: the resolution the window is shown at (per monitor where the
//              system has it, else the system's), 96 when unknown.
//   Scale:     a length in pixels at 96 dpi, at `dpi`, rounded.
#pragma once

#include <windows.h>

namespace velmora {

inline constexpr int kDesignDpi = 96;

int WindowDpi(HWND window);

inline int Scale(int pixelsAt96, int dpi) { return MulDiv(pixelsAt96, dpi, kDesignDpi); }

}  // namespace velmora
