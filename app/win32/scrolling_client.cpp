#include "app/win32/scrolling_client.h"

#include "app/shared/form1_layout.h"
#include "app/win32/dpi.h"

namespace velmora {

POINT ScrollPosition(HWND window) {
  return {GetScrollPos(window, SB_HORZ), GetScrollPos(window, SB_VERT)};
}

namespace {

// Sets each bar's range to the extent and its page to `client`'s size.
void FitBars(HWND window, int dpi, const RECT& client) {
  const form1::TPlace& extent = form1::kControlsExtent;  // pixels at 96 dpi
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE;
  info.nMax = Scale(extent.width, dpi) - 1;
  info.nPage = static_cast<UINT>(client.right);
  SetScrollInfo(window, SB_HORZ, &info, TRUE);
  info.nMax = Scale(extent.height, dpi) - 1;
  info.nPage = static_cast<UINT>(client.bottom);
  SetScrollInfo(window, SB_VERT, &info, TRUE);
}

}  // namespace

void UpdateScrollBars(HWND window, int dpi) {
  // A bar that appears or disappears resizes the client area, which sends
  // WM_SIZE, and so a call, back here: that call does nothing, and this one
  // fits the bars again to the new client area until it holds still.
  static bool fitting = false;
  if (fitting) return;
  fitting = true;
  const POINT before = ScrollPosition(window);
  RECT client;
  GetClientRect(window, &client);
  for (int pass = 0; pass < 3; ++pass) {
    FitBars(window, dpi, client);
    RECT now;
    GetClientRect(window, &now);
    if (EqualRect(&now, &client)) break;
    client = now;
  }
  fitting = false;
  const POINT after = ScrollPosition(window);
  if (after.x != before.x || after.y != before.y)
    ScrollWindowEx(window, before.x - after.x, before.y - after.y, nullptr, nullptr, nullptr,
                   nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
}

void Scroll(HWND window, int bar, WORD request, int dpi) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(window, bar, &info);
  const int line = Scale(16, dpi);
  const int page = static_cast<int>(info.nPage);
  const int before = info.nPos;
  int position = before;
  switch (request) {
    case SB_LINEUP: position -= line; break;
    case SB_LINEDOWN: position += line; break;
    case SB_PAGEUP: position -= page; break;
    case SB_PAGEDOWN: position += page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: position = info.nTrackPos; break;
    case SB_TOP: position = info.nMin; break;
    case SB_BOTTOM: position = info.nMax; break;
    default: return;
  }
  info.fMask = SIF_POS;
  info.nPos = position;
  SetScrollInfo(window, bar, &info, TRUE);
  const int moved = before - GetScrollPos(window, bar);
  const int dx = bar == SB_HORZ ? moved : 0;
  const int dy = bar == SB_VERT ? moved : 0;
  ScrollWindowEx(window, dx, dy, nullptr, nullptr, nullptr, nullptr,
                 SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
}

}  // namespace velmora
