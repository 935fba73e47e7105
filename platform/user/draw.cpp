// user32's rectangle helpers: FillRect, FrameRect, DrawFocusRect, DrawEdge.
// They draw with PATCOPY / PATINVERT semantics straight into the DC's target,
// whatever its mix mode, as Win32 does.
#include <windows.h>

#include "gdi_canvas.h"
#include "gdi_internal.h"

namespace {

using gdi::Coord;

// FillRect and FrameRect accept a system colour index + 1 in place of a brush.
bool IsSystemColorBrush(HBRUSH brush) {
  uintptr_t value = reinterpret_cast<uintptr_t>(brush);
  return value >= 1 && value <= COLOR_MENUBAR + 1;
}

// The ink FillRect and FrameRect paint with: the brush under PATCOPY, as
// PatBlt uses it, whatever the DC's mix mode. False for a bad brush.
bool InkFor(const gdi::DC& dc, HBRUSH brush, gdi::Ink* ink) {
  if (IsSystemColorBrush(brush)) {
    *ink = gdi::SolidInk(GetSysColor(int(reinterpret_cast<uintptr_t>(brush)) - 1), R2_COPYPEN);
    return true;
  }
  if (!gdi::LookupBrush(brush)) return false;
  *ink = gdi::BrushInk(dc, brush, R2_COPYPEN);
  return true;
}

// The colour of each border line of DrawEdge.
struct EdgeColors {
  bool outer = false, inner = false;
  COLORREF outerTopLeft = 0, outerBottomRight = 0, innerTopLeft = 0, innerBottomRight = 0;
  COLORREF middle = 0;
};

EdgeColors ColorsFor(UINT edge, UINT flags) {
  EdgeColors c;
  bool outerRaised = edge & BDR_RAISEDOUTER, outerSunken = edge & BDR_SUNKENOUTER;
  bool innerRaised = edge & BDR_RAISEDINNER, innerSunken = edge & BDR_SUNKENINNER;
  c.outer = outerRaised || outerSunken;
  c.inner = innerRaised || innerSunken;
  c.middle = GetSysColor(COLOR_BTNFACE);
  if (flags & BF_MONO) {
    // One-dimensional: a window-frame line, the window colour inside.
    c.outerTopLeft = c.outerBottomRight = GetSysColor(COLOR_WINDOWFRAME);
    c.innerTopLeft = c.innerBottomRight = GetSysColor(COLOR_WINDOW);
    c.middle = GetSysColor(COLOR_WINDOW);
    return c;
  }
  if (flags & BF_FLAT) {
    c.outerTopLeft = c.outerBottomRight = GetSysColor(COLOR_BTNSHADOW);
    c.innerTopLeft = c.innerBottomRight = GetSysColor(COLOR_BTNFACE);
    return c;
  }
  bool soft = flags & BF_SOFT;
  if (outerRaised) {
    c.outerTopLeft = GetSysColor(soft ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT);
    c.outerBottomRight = GetSysColor(COLOR_3DDKSHADOW);
  } else {
    c.outerTopLeft = GetSysColor(soft ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW);
    c.outerBottomRight = GetSysColor(COLOR_BTNHIGHLIGHT);
  }
  if (innerRaised) {
    c.innerTopLeft = GetSysColor(soft ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT);
    c.innerBottomRight = GetSysColor(COLOR_BTNSHADOW);
  } else {
    c.innerTopLeft = GetSysColor(soft ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW);
    c.innerBottomRight = GetSysColor(COLOR_3DLIGHT);
  }
  return c;
}

// One ring of an edge on the sides in flags, drawn when there is a canvas,
// then rect shrinks past it. The bottom and right lines own the corners they
// share with the top and left.
void DrawRing(const gdi::Canvas* canvas, gdi::Box* rect, UINT flags, COLORREF topLeft, COLORREF bottomRight) {
  const gdi::Box r = *rect;
  if (r.right <= r.left || r.bottom <= r.top) return;
  if (canvas) {
    gdi::Ink light = gdi::SolidInk(topLeft, R2_COPYPEN), dark = gdi::SolidInk(bottomRight, R2_COPYPEN);
    Coord topRight = (flags & BF_RIGHT) ? r.right - 1 : r.right;
    Coord leftBottom = (flags & BF_BOTTOM) ? r.bottom - 1 : r.bottom;
    if (flags & BF_TOP) gdi::FillBox(*canvas, r.left, r.top, topRight, r.top + 1, light);
    if (flags & BF_LEFT) gdi::FillBox(*canvas, r.left, r.top, r.left + 1, leftBottom, light);
    if (flags & BF_BOTTOM) gdi::FillBox(*canvas, r.left, r.bottom - 1, r.right, r.bottom, dark);
    if (flags & BF_RIGHT) gdi::FillBox(*canvas, r.right - 1, r.top, r.right, r.bottom, dark);
  }
  if (flags & BF_LEFT) ++rect->left;
  if (flags & BF_TOP) ++rect->top;
  if (flags & BF_RIGHT) --rect->right;
  if (flags & BF_BOTTOM) --rect->bottom;
}

}  // namespace

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  gdi::DC* record = gdi::LookupDC(dc);
  gdi::Ink ink;
  if (!record || !rect || !InkFor(*record, brush, &ink)) return 0;
  // FillRect is PatBlt of the rectangle's extents, so a rectangle given
  // right to left or bottom to top is filled as PatBlt fills a negative extent.
  gdi::Box block = gdi::BlockFromExtent(rect->left, rect->top, Coord(rect->right) - rect->left,
                                        Coord(rect->bottom) - rect->top);
  gdi::Canvas canvas;
  if (gdi::CanvasFor(*record, &canvas)) gdi::FillBox(canvas, block.left, block.top, block.right, block.bottom, ink);
  return 1;
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
  gdi::DC* record = gdi::LookupDC(dc);
  gdi::Ink ink;
  if (!record || !rect || !InkFor(*record, brush, &ink)) return 0;
  gdi::Canvas canvas;
  const RECT& r = *rect;
  if (r.right <= r.left || r.bottom <= r.top || !gdi::CanvasFor(*record, &canvas)) return 1;
  gdi::FillBox(canvas, r.left, r.top, r.right, gdi::Coord(r.top) + 1, ink);
  gdi::FillBox(canvas, r.left, gdi::Coord(r.bottom) - 1, r.right, r.bottom, ink);
  gdi::FillBox(canvas, r.left, gdi::Coord(r.top) + 1, gdi::Coord(r.left) + 1, gdi::Coord(r.bottom) - 1, ink);
  gdi::FillBox(canvas, gdi::Coord(r.right) - 1, gdi::Coord(r.top) + 1, r.right, gdi::Coord(r.bottom) - 1, ink);
  return 1;
}

// A dotted one-pixel frame inverted on every other pixel (a checkerboard
// aligned to the target), so drawing it again removes it.
BOOL DrawFocusRect(HDC dc, const RECT* rect) {
  gdi::DC* record = gdi::LookupDC(dc);
  if (!record || !rect) return FALSE;
  const Coord l = rect->left, t = rect->top, r = rect->right, b = rect->bottom;
  gdi::Canvas canvas;
  if (r <= l || b <= t || !gdi::CanvasFor(*record, &canvas)) return TRUE;
  const gdi::Box sides[4] = {{l, t, r, t + 1}, {l, b - 1, r, b}, {l, t + 1, l + 1, b - 1}, {r - 1, t + 1, r, b - 1}};
  int count = b - t > 1 ? 4 : 1;
  if (r - l == 1 && count == 4) count = 3;  // one column: the left side is the right one
  const Coord parity = Coord(canvas.originX) + canvas.originY;
  for (int i = 0; i < count; ++i) {
    for (Coord y = std::max(sides[i].top, canvas.top); y < std::min(sides[i].bottom, canvas.bottom); ++y) {
      gdi::ForEachPiece(canvas, y, sides[i].left, sides[i].right, [&](const gdi::Piece& piece) {
        for (int k = int((piece.x + piece.y + parity) & 1); k < piece.count; k += 2) piece.pixels[k] ^= 0x00FFFFFFu;
      });
    }
  }
  return TRUE;
}

BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags) {
  gdi::DC* record = gdi::LookupDC(dc);
  if (!record || !rect) return FALSE;
  EdgeColors colors = ColorsFor(edge, flags);
  gdi::Box inside = {rect->left, rect->top, rect->right, rect->bottom};
  gdi::Canvas pixels;
  const gdi::Canvas* canvas = gdi::CanvasFor(*record, &pixels) ? &pixels : nullptr;
  if (colors.outer) DrawRing(canvas, &inside, flags, colors.outerTopLeft, colors.outerBottomRight);
  if (colors.inner) DrawRing(canvas, &inside, flags, colors.innerTopLeft, colors.innerBottomRight);
  if (canvas && (flags & BF_MIDDLE))
    gdi::FillBox(*canvas, inside.left, inside.top, inside.right, inside.bottom, gdi::SolidInk(colors.middle, R2_COPYPEN));
  if (flags & BF_ADJUST) {
    rect->left = LONG(inside.left);
    rect->top = LONG(inside.top);
    rect->right = LONG(inside.right);
    rect->bottom = LONG(inside.bottom);
  }
  return TRUE;
}
