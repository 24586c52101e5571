// Form1's client area, which scrolls when the window is made smaller than
// its controls (form1::kControlsExtent, scaled to the window's resolution):
// the scroll bars cover that extent, and scrolling moves the child windows.
//   ScrollPosition:   the client area's scroll position, pixels.
//   UpdateScrollBars: fits each bar to the client area's size as it is once
//                     the bars shown or hidden have taken or given back their
//                     room; a bar whose page holds the whole extent
//                     disappears. Controls follow a position the new page
//                     moves. Only for the window's own thread.
//   Scroll:           carries out a scroll bar's request (WM_HSCROLL or
//                     WM_VSCROLL's LOWORD) on `bar` (SB_HORZ or SB_VERT); a
//                     line is 16 pixels at 96 dpi.
#pragma once

#include <windows.h>

namespace velmora {

POINT ScrollPosition(HWND window);

void UpdateScrollBars(HWND window, int dpi);

void Scroll(HWND window, int bar, WORD request, int dpi);

}  // namespace velmora
