// user32's rectangle helpers: FillRect, FrameRect, DrawFocusRect, DrawEdge.
// They draw with PATCOPY / PATINVERT semantics straight into the DC's target,
// whatever its mix mode, as Win32 does.
#include <windows.h>

#include "gdi/target_draw.h"
#include "gdi_internal.h"

namespace {

using gdi::target::ForEachPart;
using gdi::target::PixelOf;
using gdi::target::Row;

// FillRect and FrameRect accept a system colour index + 1 in place of a brush.
bool IsSystemColorBrush(HBRUSH brush) {
  uintptr_t value = reinterpret_cast<uintptr_t>(brush);
  return value >= 1 && value <= COLOR_MENUBAR + 1;
}

// One 8x8 hatch row as a bit mask (bit x set: the line covers column x),
// aligned to the target's origin like the brush origin.
// FIXME: share the rasterizer's hatch table once it exists, so FillRect and
// PatBlt draw the same rows.
unsigned HatchBits(int hatch, int y) {
  y &= 7;
  unsigned diagonal = 1u << y, backward = 1u << (7 - y);
  switch (hatch) {
    case HS_HORIZONTAL: return y == 4 ? 0xFF : 0;
    case HS_VERTICAL: return 1u << 4;
    case HS_FDIAGONAL: return diagonal;
    case HS_BDIAGONAL: return backward;
    case HS_CROSS: return y == 4 ? 0xFF : 1u << 4;
    case HS_DIAGCROSS: return diagonal | backward;
    default: return 0;
  }
}

// Fills rect (target coordinates) with brush. False for a bad brush.
bool FillWithBrush(const gdi::DC& dc, const RECT& rect, HBRUSH brush) {
  if (IsSystemColorBrush(brush)) {
    gdi::target::Fill(dc, rect, PixelOf(GetSysColor(int(reinterpret_cast<uintptr_t>(brush)) - 1)));
    return true;
  }
  const gdi::Brush* record = gdi::LookupBrush(brush);
  if (!record) return false;
  switch (record->style) {
    case BS_SOLID:
      gdi::target::Fill(dc, rect, PixelOf(record->color));
      return true;
    case BS_HATCHED: {
      uint32_t line = PixelOf(record->color), gap = PixelOf(dc.bkColor);
      bool opaque = dc.bkMode == OPAQUE;
      ForEachPart(dc, rect, [&](const RECT& part) {
        for (LONG y = part.top; y < part.bottom; ++y) {
          unsigned bits = HatchBits(record->hatch, y);
          uint32_t* row = Row(dc, y);
          for (LONG x = part.left; x < part.right; ++x) {
            if (bits & (1u << (x & 7))) {
              row[x] = line;
            } else if (opaque) {
              row[x] = gap;
            }
          }
        }
      });
      return true;
    }
    case BS_PATTERN: {
      int w = record->patternWidth, h = record->patternHeight;
      if (w <= 0 || h <= 0 || record->pattern.size() < size_t(w) * size_t(h)) return true;
      ForEachPart(dc, rect, [&](const RECT& part) {
        for (LONG y = part.top; y < part.bottom; ++y) {
          const uint32_t* source = &record->pattern[size_t(y % h) * size_t(w)];
          uint32_t* row = Row(dc, y);
          for (LONG x = part.left; x < part.right; ++x) row[x] = source[x % w] & 0x00FFFFFFu;
        }
      });
      return true;
    }
    default:  // BS_NULL paints nothing
      return true;
  }
}

RECT Span(LONG left, LONG top, LONG right, LONG bottom) { return RECT{left, top, right, bottom}; }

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

// One ring of an edge on the sides in flags, then rect shrinks past it. The
// bottom and right lines own the corners they share with the top and left.
void DrawRing(const gdi::DC& dc, RECT* rect, UINT flags, COLORREF topLeft, COLORREF bottomRight) {
  RECT r = *rect;
  if (gdi::target::IsEmpty(r)) return;
  uint32_t light = PixelOf(topLeft), dark = PixelOf(bottomRight);
  LONG topRight = (flags & BF_RIGHT) ? r.right - 1 : r.right;
  LONG leftBottom = (flags & BF_BOTTOM) ? r.bottom - 1 : r.bottom;
  if (flags & BF_TOP) gdi::target::Fill(dc, Span(r.left, r.top, topRight, r.top + 1), light);
  if (flags & BF_LEFT) gdi::target::Fill(dc, Span(r.left, r.top, r.left + 1, leftBottom), light);
  if (flags & BF_BOTTOM) gdi::target::Fill(dc, Span(r.left, r.bottom - 1, r.right, r.bottom), dark);
  if (flags & BF_RIGHT) gdi::target::Fill(dc, Span(r.right - 1, r.top, r.right, r.bottom), dark);
  if (flags & BF_LEFT) ++rect->left;
  if (flags & BF_TOP) ++rect->top;
  if (flags & BF_RIGHT) --rect->right;
  if (flags & BF_BOTTOM) --rect->bottom;
}

}  // namespace

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  gdi::DC* record = gdi::LookupDC(dc);
  if (!record || !rect) return 0;
  RECT target = gdi::target::FromLogical(*record, rect->left, rect->top, rect->right, rect->bottom);
  return FillWithBrush(*record, target, brush) ? 1 : 0;
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
  gdi::DC* record = gdi::LookupDC(dc);
  if (!record || !rect) return 0;
  if (!IsSystemColorBrush(brush) && !gdi::LookupBrush(brush)) return 0;
  RECT r = gdi::target::FromLogical(*record, rect->left, rect->top, rect->right, rect->bottom);
  if (gdi::target::IsEmpty(r)) return 1;
  FillWithBrush(*record, Span(r.left, r.top, r.right, r.top + 1), brush);
  FillWithBrush(*record, Span(r.left, r.bottom - 1, r.right, r.bottom), brush);
  FillWithBrush(*record, Span(r.left, r.top + 1, r.left + 1, r.bottom - 1), brush);
  FillWithBrush(*record, Span(r.right - 1, r.top + 1, r.right, r.bottom - 1), brush);
  return 1;
}

// A dotted one-pixel frame inverted on every other pixel (a checkerboard
// aligned to the target), so drawing it again removes it.
BOOL DrawFocusRect(HDC dc, const RECT* rect) {
  gdi::DC* record = gdi::LookupDC(dc);
  if (!record || !rect) return FALSE;
  RECT r = gdi::target::FromLogical(*record, rect->left, rect->top, rect->right, rect->bottom);
  if (gdi::target::IsEmpty(r)) return TRUE;
  const RECT sides[4] = {Span(r.left, r.top, r.right, r.top + 1),
                         Span(r.left, r.bottom - 1, r.right, r.bottom),
                         Span(r.left, r.top + 1, r.left + 1, r.bottom - 1),
                         Span(r.right - 1, r.top + 1, r.right, r.bottom - 1)};
  int count = r.bottom - r.top > 1 ? 4 : 1;
  if (r.right - r.left == 1 && count == 4) count = 3;  // one column: the left side is the right one
  for (int i = 0; i < count; ++i) {
    ForEachPart(*record, sides[i], [&](const RECT& part) {
      for (LONG y = part.top; y < part.bottom; ++y) {
        uint32_t* row = Row(*record, y);
        for (LONG x = part.left + ((part.left + y) & 1); x < part.right; x += 2) row[x] ^= 0x00FFFFFFu;
      }
    });
  }
  return TRUE;
}

BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags) {
  gdi::DC* record = gdi::LookupDC(dc);
  if (!record || !rect) return FALSE;
  EdgeColors colors = ColorsFor(edge, flags);
  RECT inside = gdi::target::FromLogical(*record, rect->left, rect->top, rect->right, rect->bottom);
  if (colors.outer) DrawRing(*record, &inside, flags, colors.outerTopLeft, colors.outerBottomRight);
  if (colors.inner) DrawRing(*record, &inside, flags, colors.innerTopLeft, colors.innerBottomRight);
  if (flags & BF_MIDDLE) gdi::target::Fill(*record, inside, PixelOf(colors.middle));
  if (flags & BF_ADJUST) {
    rect->left = inside.left - record->originX;
    rect->top = inside.top - record->originY;
    rect->right = inside.right - record->originX;
    rect->bottom = inside.bottom - record->originY;
  }
  return TRUE;
}
