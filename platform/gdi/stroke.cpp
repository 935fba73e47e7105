#include "stroke.h"

namespace gdi {
namespace {

// Cosmetic dash patterns in pixels, on and off in turn, as Win32 draws them.
const int kDash[] = {18, 6};
const int kDot[] = {3, 3};
const int kDashDot[] = {9, 6, 3, 6};
const int kDashDotDot[] = {9, 3, 3, 3, 3, 3};

template <int N>
Dash MakeDash(const int (&lengths)[N]) {
  Dash dash;
  dash.lengths = lengths;
  dash.count = N;
  for (int length : lengths) dash.period += length;
  return dash;
}

Dash DashForStyle(int style) {
  switch (style) {
    case PS_DASH: return MakeDash(kDash);
    case PS_DOT: return MakeDash(kDot);
    case PS_DASHDOT: return MakeDash(kDashDot);
    case PS_DASHDOTDOT: return MakeDash(kDashDotDot);
    default: return Dash{};
  }
}

}  // namespace

Stroke StrokeFor(const DC& dc) {
  Stroke stroke;
  Pen* pen = LookupPen(dc.pen);
  if (!pen || pen->style == PS_NULL) return stroke;
  stroke.pen = SolidInk(pen->color, dc.rop2);
  if (pen->width > 1) {
    // Win32 draws a wide pen solid whatever its style.
    stroke.kind = Stroke::Wide;
    stroke.width = pen->width;
    stroke.insideFrame = pen->style == PS_INSIDEFRAME;
    return stroke;
  }
  stroke.kind = Stroke::Thin;
  stroke.dash = DashForStyle(pen->style);
  if (stroke.dash.count) stroke.gap = GapInk(dc);
  return stroke;
}

}  // namespace gdi
