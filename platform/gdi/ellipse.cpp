// Ellipse: the region inside the box's ellipse, one span per row, exactly
// symmetric; the pen's outline on its rim and the brush inside. Outline and
// fill are disjoint, so every pixel of the figure is drawn once.
#include "figures.h"
#include "spans.h"
#include "stroke.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gdi {
namespace {

// Row y of the ellipse inscribed in box: the pixels whose centres lie inside
// it, worked in doubled coordinates about the centre so both halves agree.
// Win32's ellipses come out a little inside the box's own ellipse (a 7x5
// box's top row is 3 pixels, not 5; a 3x8 box leaves its top and bottom rows
// empty), though not by a fixed amount: compared over every box up to 64 x 64,
// an ellipse 0.03 pixels smaller on each side matches its rows best. The
// middle row (two for an even height) always runs the box's full width.
Span EllipseRow(const FigureBox& box, Coord y) {
  if (y < box.top || y >= box.bottom) return Span{0, 0};
  const double w = double(box.Width()) - 0.06, h = double(box.Height()) - 0.06;
  const double v = double(2 * y + 1 - box.top - box.bottom);
  const double rest = 1 - (v * v) / (h * h);
  if (rest < 0) return Span{0, 0};
  // Pixel centre offsets u = 2x + 1 - left - right with |u| <= reach; u has
  // the parity of the box's width plus one.
  Coord reach = Coord(std::floor(w * std::sqrt(rest)));
  if (((reach ^ (box.Width() + 1)) & 1) != 0) reach--;
  if (v >= -1 && v <= 1) reach = box.Width() - 1;
  if (reach < 0) return Span{0, 0};
  Coord sum = box.left + box.right - 1;
  return Span{(sum - reach) / 2, (sum + reach) / 2 + 1};
}

Span Intersect(Span a, Span b) { return Span{std::max(a.x0, b.x0), std::min(a.x1, b.x1)}; }

// The rim of the region: pixels with a side neighbour outside it. The rest is the inside.
void RimAndInside(const FigureBox& box, Coord y, std::vector<Span>* rim, Span* inside) {
  Span row = EllipseRow(box, y);
  Span in = Intersect(Intersect(Span{row.x0 + 1, row.x1 - 1}, EllipseRow(box, y - 1)), EllipseRow(box, y + 1));
  rim->clear();
  if (in.x0 >= in.x1) {
    rim->push_back(row);
    *inside = Span{0, 0};
    return;
  }
  rim->push_back(Span{row.x0, in.x0});
  rim->push_back(Span{in.x1, row.x1});
  *inside = in;
}

Coord FirstRow(const Canvas& canvas, const FigureBox& box) { return std::max(box.top, canvas.top); }
Coord EndRow(const Canvas& canvas, const FigureBox& box) { return std::min(box.bottom, canvas.bottom); }

void DrawThin(const Canvas& canvas, const FigureBox& box, const Ink& pen, const Ink& fill) {
  std::vector<Span> rim;
  Span inside;
  for (Coord y = FirstRow(canvas, box); y < EndRow(canvas, box); y++) {
    RimAndInside(box, y, &rim, &inside);
    FillSpan(canvas, y, inside.x0, inside.x1, fill);
    FillSpans(canvas, y, rim, pen);
  }
}

void DrawRegion(const Canvas& canvas, const FigureBox& box, const Ink& ink) {
  for (Coord y = FirstRow(canvas, box); y < EndRow(canvas, box); y++) {
    Span row = EllipseRow(box, y);
    FillSpan(canvas, y, row.x0, row.x1, ink);
  }
}

// A wide pen's ring: centred on the box's ellipse, between the ellipses of
// the box grown and shrunk by half the pen (an even width puts its extra pixel
// left and above, as on lines), or for PS_INSIDEFRAME between the box's own
// ellipse and the one inset by the whole width.
void DrawRing(const Canvas& canvas, const FigureBox& figure, const Stroke& stroke, const Ink& pen, const Ink& fill) {
  const Coord width = stroke.width;
  const Coord before = stroke.insideFrame ? 0 : width / 2, after = stroke.insideFrame ? 0 : (width - 1) / 2;
  FigureBox box{figure.left - before, figure.top - before, figure.right + after, figure.bottom + after};
  FigureBox inner{box.left + width, box.top + width, box.right - width, box.bottom - width};
  bool hollow = inner.Width() > 0 && inner.Height() > 0;
  std::vector<Span> outer(1), hole(1), ring;
  for (Coord y = FirstRow(canvas, box); y < EndRow(canvas, box); y++) {
    outer[0] = EllipseRow(box, y);
    hole[0] = hollow ? Intersect(EllipseRow(inner, y), outer[0]) : Span{0, 0};
    if (hole[0].x0 >= hole[0].x1) {
      FillSpans(canvas, y, outer, pen);
      continue;
    }
    SubtractSpans(outer, hole, &ring);
    FillSpans(canvas, y, ring, pen);
    FillSpan(canvas, y, hole[0].x0, hole[0].x1, fill);
  }
}

// A rim pixel as its centre's offset from the ellipse's centre in doubled
// coordinates, v pointing up, so that angles run counter-clockwise on screen.
struct RimPixel {
  Coord u, v;
  Coord x, y;
};

// Orders rim pixels by angle from the positive x axis in [0, 2 pi), exactly,
// with cross products instead of a trigonometric call per pixel; pixels on
// one ray keep their row order.
bool BeforeOnRim(const RimPixel& a, const RimPixel& b) {
  int halfA = (a.v > 0 || (a.v == 0 && a.u > 0)) ? 0 : 1;
  int halfB = (b.v > 0 || (b.v == 0 && b.u > 0)) ? 0 : 1;
  if (halfA != halfB) return halfA < halfB;
  __int128 cross = __int128(a.u) * b.v - __int128(a.v) * b.u;
  if (cross != 0) return cross > 0;
  return a.y != b.y ? a.y < b.y : a.x < b.x;
}

// A dashed rim: its pixels taken in order round the centre, counter-clockwise
// from the right-hand end of the middle (where Win32 starts the pattern: a
// dotted 30x20 ellipse is on for the three pixels above its right end), the
// pattern stepping once per pixel. The whole rim is walked so clipping cannot
// move the pattern; only a rim too long to list is walked where it is visible.
void DrawDashed(const Canvas& canvas, const FigureBox& box, const Stroke& stroke, const Ink& fill) {
  const Coord kMaxListedRows = Coord(1) << 18;
  bool whole = box.Height() <= kMaxListedRows && box.Width() <= kMaxListedRows;
  Coord first = whole ? box.top : FirstRow(canvas, box);
  Coord end = whole ? box.bottom : EndRow(canvas, box);
  std::vector<RimPixel> pixels;
  std::vector<Span> rim;
  Span inside;
  for (Coord y = first; y < end; y++) {
    RimAndInside(box, y, &rim, &inside);
    if (y >= canvas.top && y < canvas.bottom) FillSpan(canvas, y, inside.x0, inside.x1, fill);
    Coord v = box.top + box.bottom - 1 - 2 * y;
    for (const Span& span : rim)
      for (Coord x = span.x0; x < span.x1; x++) pixels.push_back(RimPixel{2 * x + 1 - box.left - box.right, v, x, y});
  }
  std::sort(pixels.begin(), pixels.end(), BeforeOnRim);
  // Neighbours on the rim that share a row and a dash state go out as one run.
  DashCursor cursor(stroke.dash, 0);
  size_t k = 0;
  while (k < pixels.size()) {
    bool on = cursor.On();
    Coord y = pixels[k].y, x0 = pixels[k].x, x1 = x0 + 1;
    cursor.Next();
    size_t next = k + 1;
    while (next < pixels.size() && pixels[next].y == y && cursor.On() == on &&
           (pixels[next].x == x1 || pixels[next].x == x0 - 1)) {
      x0 = std::min(x0, pixels[next].x);
      x1 = std::max(x1, pixels[next].x + 1);
      cursor.Next();
      next++;
    }
    FillSpan(canvas, y, x0, x1, on ? stroke.pen : stroke.gap);
    k = next;
  }
}

}  // namespace
}  // namespace gdi

BOOL Ellipse(HDC handle, int left, int top, int right, int bottom) {
  gdi::DC* dc = gdi::LookupDC(handle);
  if (!dc) return FALSE;
  gdi::FigureBox box = gdi::OrderedBox(left, top, right, bottom);
  if (box.Width() <= 0 || box.Height() <= 0) return TRUE;
  // Too small to be round: GDI draws such a box as a rectangle.
  if (box.Width() <= 2 || box.Height() <= 2) {
    gdi::DrawRectangle(*dc, box);
    return TRUE;
  }
  gdi::Canvas canvas;
  if (!gdi::CanvasFor(*dc, &canvas)) return TRUE;
  gdi::Stroke stroke = gdi::StrokeFor(*dc);
  gdi::Ink fill = gdi::BrushInk(*dc, dc->brush);
  switch (stroke.kind) {
    case gdi::Stroke::Null:
      // Unlike Rectangle, a null-pen Ellipse fills the whole region a pen
      // would have outlined (observed on Win32).
      gdi::DrawRegion(canvas, box, fill);
      break;
    case gdi::Stroke::Wide:
      gdi::DrawRing(canvas, box, stroke, stroke.pen, fill);
      break;
    case gdi::Stroke::Thin:
      if (stroke.dash.count == 0)
        gdi::DrawThin(canvas, box, stroke.pen, fill);
      else
        gdi::DrawDashed(canvas, box, stroke, fill);
      break;
  }
  return TRUE;
}
