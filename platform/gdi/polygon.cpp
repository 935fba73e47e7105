// Polygon: filled by the brush with the alternate (even-odd) rule, outlined
// by the pen. As Win32 draws it, a thin pen's outline goes over the whole
// fill, segment by segment, so under an xor-like mix mode the pixels the
// fill and the outline share, and those two segments share, show each
// write; a wide pen's outline is taken out of the fill and drawn once.
#include "thin_path.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace gdi {
namespace {

// The smallest integer not below n / d, for d > 0.
Coord CeilDivide(__int128 n, Coord d) {
  __int128 q = n / d;
  if (n % d > 0) q++;
  return Coord(q);
}

// Spans of row y inside the polygon. A pixel is in when the point with its
// coordinates is inside the outline through the vertices, the points on a
// left edge in and those on a right edge out; an edge takes in the row of
// its upper end and not that of its lower end, so a vertex where the outline
// turns back up or down counts twice or not at all: the triangle (0,0) (4,4)
// (0,4) fills no pixel of row 0 and 1, 2 and 3 pixels of rows 1 to 3.
void FillRow(const std::vector<Point64>& points, Coord y, std::vector<Coord>* crossings, std::vector<Span>* spans) {
  crossings->clear();
  spans->clear();
  for (size_t i = 0; i < points.size(); i++) {
    const Point64& a = points[i];
    const Point64& b = points[(i + 1) % points.size()];
    if (a.y == b.y) continue;
    const Point64& upper = a.y < b.y ? a : b;
    const Point64& lower = a.y < b.y ? b : a;
    if (y < upper.y || y >= lower.y) continue;
    Coord dy = lower.y - upper.y;
    crossings->push_back(CeilDivide(__int128(upper.x) * dy + __int128(y - upper.y) * (lower.x - upper.x), dy));
  }
  std::sort(crossings->begin(), crossings->end());
  for (size_t i = 0; i + 1 < crossings->size(); i += 2)
    if ((*crossings)[i] < (*crossings)[i + 1]) spans->push_back(Span{(*crossings)[i], (*crossings)[i + 1]});
}

void DrawPolygon(const Canvas& canvas, const Stroke& stroke, const Ink& fill, const std::vector<Point64>& points) {
  Coord minY = points[0].y, maxY = points[0].y;
  for (const Point64& p : points) {
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  std::unique_ptr<WideOutline> wide;
  if (stroke.kind == Stroke::Wide)
    wide.reset(new WideOutline(points.data(), int(points.size()), true, stroke.width));

  Coord top = std::max(canvas.top, minY - (wide ? Coord(stroke.width) : 0));
  Coord bottom = std::min(canvas.bottom, maxY + (wide ? Coord(stroke.width) + 1 : 0));
  std::vector<Coord> crossings;
  std::vector<Span> inside, outline, rest;
  for (Coord y = top; y < bottom; y++) {
    outline.clear();
    if (wide) {
      wide->Row(y, &outline);
      FillSpans(canvas, y, outline, stroke.pen);
    }
    if (!Draws(fill)) continue;
    FillRow(points, y, &crossings, &inside);
    SubtractSpans(inside, outline, &rest);
    FillSpans(canvas, y, rest, fill);
  }
  if (stroke.kind == Stroke::Thin) DrawThinPath(canvas, stroke, points.data(), int(points.size()), true);
}

}  // namespace
}  // namespace gdi

BOOL Polygon(HDC handle, const POINT* points, int count) {
  gdi::DC* dc = gdi::LookupDC(handle);
  if (!dc || !points || count < 2) return FALSE;
  std::vector<gdi::Point64> path;
  for (int i = 0; i < count; i++) path.push_back(gdi::Point64{points[i].x, points[i].y});
  gdi::Canvas canvas;
  if (!gdi::CanvasFor(*dc, &canvas)) return TRUE;
  gdi::DrawPolygon(canvas, gdi::StrokeFor(*dc), gdi::BrushInk(*dc, dc->brush), path);
  return TRUE;
}
