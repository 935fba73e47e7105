// The non-client area the layer draws: borders and edges, the menu bar (by
// the menu module's hook) and the window scroll bars; and its hit-testing.
#include "nonclient.h"

#include "menubar.h"
#include "paint.h"
#include "region.h"
#include "scrollbar.h"

namespace user {
namespace {

void Fill(HDC dc, int left, int top, int right, int bottom, int color) {
  RECT r = {left, top, right, bottom};
  if (!region::Empty(r)) FillRect(dc, &r, GetSysColorBrush(color));
}

// One ring of a border, one pixel wide, and the rectangle inside it.
RECT Ring(HDC dc, RECT r, int topLeft, int bottomRight) {
  Fill(dc, r.left, r.top, r.right, r.top + 1, topLeft);
  Fill(dc, r.left, r.top, r.left + 1, r.bottom, topLeft);
  Fill(dc, r.left, r.bottom - 1, r.right, r.bottom, bottomRight);
  Fill(dc, r.right - 1, r.top, r.right, r.bottom, bottomRight);
  return {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
}

bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

}  // namespace

RECT MenuBarRect(const Window* w) {
  if (!IsTopLevel(w) || !w->menu) return {0, 0, 0, 0};
  int b = BorderWidth(w);
  int width = w->rect.right - w->rect.left;
  return {b, b, width - b, w->client.top};
}

void PaintNonClient(Window* w) {
  if (!IsVisibleChain(w)) return;
  HDC dc = OpenDC(w, true, nullptr);
  RECT r = {0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
  if (BorderWidth(w) > 0) {
    // Outermost first: frame, border, then the edges.
    if (w->style & WS_DLGFRAME) {
      r = Ring(dc, r, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
      r = Ring(dc, r, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
      r = Ring(dc, r, COLOR_BTNFACE, COLOR_BTNFACE);
    } else if (w->style & WS_BORDER) {
      r = Ring(dc, r, COLOR_WINDOWFRAME, COLOR_WINDOWFRAME);
    }
    if (w->exStyle & WS_EX_DLGMODALFRAME) {
      r = Ring(dc, r, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
      r = Ring(dc, r, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
      r = Ring(dc, r, COLOR_BTNFACE, COLOR_BTNFACE);
    }
    if (w->exStyle & WS_EX_STATICEDGE) r = Ring(dc, r, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
    if (w->exStyle & WS_EX_CLIENTEDGE) {
      r = Ring(dc, r, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
      r = Ring(dc, r, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
    }
  }
  RECT bar = MenuBarRect(w);
  if (!region::Empty(bar)) menubar::Paint(w->handle, dc, bar);
  scrollbar::Draw(w, dc);
  CloseDC(dc);
}

LRESULT HitTest(Window* w, POINT screen) {
  RECT r = ScreenRect(w);
  if (!Contains(r, screen)) return HTNOWHERE;
  if (Contains(ClientScreenRect(w), screen)) return HTCLIENT;
  POINT p = {screen.x - r.left, screen.y - r.top};
  if (Contains(MenuBarRect(w), p)) return HTMENU;
  if (Contains(scrollbar::BarRect(w, SB_VERT), p)) return HTVSCROLL;
  if (Contains(scrollbar::BarRect(w, SB_HORZ), p)) return HTHSCROLL;
  return HTBORDER;
}

}  // namespace user
