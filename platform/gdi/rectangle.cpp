// Rectangle: the pen's outline on the box's edge pixels, the brush inside
// the outline.
#include "figures.h"
#include "thin_path.h"

#include <algorithm>
#include <vector>

namespace gdi {
namespace {

// A solid frame thickness pixels wide just inside the box, the fill within it.
void DrawFrame(const Canvas& canvas, const Box& box, Coord thickness, const Ink& pen, const Ink& fill) {
  if (2 * thickness >= box.Width() || 2 * thickness >= box.Height()) {
    FillBox(canvas, box.left, box.top, box.right, box.bottom, pen);
    return;
  }
  FillBox(canvas, box.left, box.top, box.right, box.top + thickness, pen);
  Coord top = std::max(box.top + thickness, canvas.top);
  Coord bottom = std::min(box.bottom - thickness, canvas.bottom);
  for (Coord y = top; y < bottom; y++) {
    FillSpan(canvas, y, box.left, box.left + thickness, pen);
    FillSpan(canvas, y, box.left + thickness, box.right - thickness, fill);
    FillSpan(canvas, y, box.right - thickness, box.right, pen);
  }
  FillBox(canvas, box.left, box.bottom - thickness, box.right, box.bottom, pen);
}

// A thin outline: the closed path through the corners (right - 1, top),
// (left, top), (left, bottom - 1), (right - 1, bottom - 1), counter-clockwise
// from the top right with the dash pattern running on round the corners, as
// Win32 draws it (a dotted 17x11 box's top row reads "--###---###---###" from
// the left). In a box one pixel wide or high the path doubles back over
// itself and writes those pixels twice, as Win32 does (the way back wins
// under a plain copy: a dotted 1x7 box reads, top down, on, three off, three on).
void DrawThinFrame(const Canvas& canvas, const Box& box, const Stroke& stroke, const Ink& fill) {
  Coord l = box.left, t = box.top, r = box.right - 1, b = box.bottom - 1;
  const Point64 corners[4] = {{r, t}, {l, t}, {l, b}, {r, b}};
  DrawThinPath(canvas, stroke, corners, 4, true);
  FillBox(canvas, l + 1, t + 1, r, b, fill);
}

// A wide pen is centred on the path through the box's edge pixels, with round
// joins (Win32: a width-5 outline of a box from x = 10 starts at x = 8). A
// PS_INSIDEFRAME pen moves the path inwards so the stroke stays in the box.
void DrawWideFrame(const Canvas& canvas, const Box& box, const Stroke& stroke, const Ink& fill) {
  Coord before = stroke.width / 2, after = (stroke.width - 1) / 2;
  Coord l = box.left, t = box.top, r = box.right - 1, b = box.bottom - 1;
  if (stroke.insideFrame) {
    l += before;
    t += before;
    r -= after;
    b -= after;
    // In a box narrower than the pen the path's sides cross over; Win32
    // strokes the crossed path as it is.
  }
  const Point64 corners[4] = {{l, t}, {r, t}, {r, b}, {l, b}};
  WideOutline outline(corners, 4, true, stroke.width);
  std::vector<Span> pen, inside(1), rest;
  Coord top = std::max(outline.Top(), canvas.top), bottom = std::min(outline.Bottom(), canvas.bottom);
  for (Coord y = top; y < bottom; y++) {
    outline.Row(y, &pen);
    FillSpans(canvas, y, pen, stroke.pen);
    if (!Draws(fill) || y <= std::min(t, b) || y >= std::max(t, b)) continue;
    inside[0] = Span{std::min(l, r) + 1, std::max(l, r)};
    SubtractSpans(inside, pen, &rest);
    FillSpans(canvas, y, rest, fill);
  }
}

}  // namespace

Box OrderedBox(int x0, int y0, int x1, int y1) {
  return Box{std::min<Coord>(x0, x1), std::min<Coord>(y0, y1), std::max<Coord>(x0, x1),
                   std::max<Coord>(y0, y1)};
}

void DrawRectangle(const DC& dc, const Box& box) {
  Canvas canvas;
  if (box.Width() <= 0 || box.Height() <= 0 || !CanvasFor(dc, &canvas)) return;
  Stroke stroke = StrokeFor(dc);
  Ink fill = BrushInk(dc, dc.brush);
  switch (stroke.kind) {
    case Stroke::Null:
      // Win32: with a PS_NULL pen the rectangle is one pixel narrower and shorter.
      FillBox(canvas, box.left, box.top, box.right - 1, box.bottom - 1, fill);
      return;
    case Stroke::Wide:
      DrawWideFrame(canvas, box, stroke, fill);
      return;
    case Stroke::Thin:
      if (stroke.dash.count == 0 && box.Width() > 1 && box.Height() > 1)
        DrawFrame(canvas, box, 1, stroke.pen, fill);
      else
        DrawThinFrame(canvas, box, stroke, fill);
      return;
  }
}

}  // namespace gdi

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom) {
  gdi::DC* dc = gdi::LookupDC(handle);
  if (!dc) return FALSE;
  gdi::DrawRectangle(*dc, gdi::OrderedBox(left, top, right, bottom));
  return TRUE;
}
