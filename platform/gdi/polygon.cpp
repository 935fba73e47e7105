// Polygon: filled by the brush with the alternate (even-odd) rule, outlined
// by the pen. Outline pixels are taken out of the fill, so each pixel of the
// figure is drawn once and an xor mode can take the figure away again.
#include "stroke.h"
#include "wide.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace gdi {
namespace {

// Spans of row y inside the polygon. Vertices lie on pixel corners and a
// pixel belongs to the fill when its centre does, left edges in, right edges out.
void FillRow(const std::vector<Point64>& points, Coord y, std::vector<double>* crossings, std::vector<Span>* spans) {
  crossings->clear();
  spans->clear();
  const double centre = double(y) + 0.5;
  for (size_t i = 0; i < points.size(); i++) {
    const Point64& a = points[i];
    const Point64& b = points[(i + 1) % points.size()];
    if (a.y == b.y) continue;
    if (centre < double(std::min(a.y, b.y)) || centre > double(std::max(a.y, b.y))) continue;
    crossings->push_back(double(a.x) + (centre - double(a.y)) * double(b.x - a.x) / double(b.y - a.y));
  }
  std::sort(crossings->begin(), crossings->end());
  for (size_t i = 0; i + 1 < crossings->size(); i += 2) {
    Coord x0 = Coord(std::ceil((*crossings)[i] - 0.5));
    Coord x1 = Coord(std::ceil((*crossings)[i + 1] - 0.5));
    if (x0 < x1) spans->push_back(Span{x0, x1});
  }
}

struct OutlinePixel {
  Coord y, x;
  bool on;
};

// A thin closed outline as single pixels, each once: where edges cross or
// meet, the first edge to reach a pixel decides its dash state.
std::vector<OutlinePixel> ThinOutline(const Canvas& canvas, const Stroke& stroke, const std::vector<Point64>& points) {
  std::vector<OutlinePixel> pixels;
  Coord step = 0;
  Box clip = BoundsOf(canvas);
  for (size_t i = 0; i < points.size(); i++) {
    const Point64& a = points[i];
    const Point64& b = points[(i + 1) % points.size()];
    WalkThinLine(a.x, a.y, b.x, b.y, clip, stroke.dash, &step, [&](Coord y, Coord x0, Coord x1, bool on) {
      for (Coord x = x0; x < x1; x++) pixels.push_back(OutlinePixel{y, x, on});
    });
  }
  std::stable_sort(pixels.begin(), pixels.end(),
                   [](const OutlinePixel& a, const OutlinePixel& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  pixels.erase(std::unique(pixels.begin(), pixels.end(),
                           [](const OutlinePixel& a, const OutlinePixel& b) { return a.y == b.y && a.x == b.x; }),
               pixels.end());
  return pixels;
}

void DrawPolygon(const Canvas& canvas, const Stroke& stroke, const Ink& fill, const std::vector<Point64>& points) {
  Coord minY = points[0].y, maxY = points[0].y;
  for (const Point64& p : points) {
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  std::vector<OutlinePixel> thin;
  if (stroke.kind == Stroke::Thin) thin = ThinOutline(canvas, stroke, points);
  std::unique_ptr<WideOutline> wide;
  if (stroke.kind == Stroke::Wide)
    wide.reset(new WideOutline(points.data(), int(points.size()), true, stroke.width));

  Coord top = std::max(canvas.top, minY - (wide ? Coord(stroke.width) : 0));
  Coord bottom = std::min(canvas.bottom, maxY + (wide ? Coord(stroke.width) + 1 : 1));
  std::vector<double> crossings;
  std::vector<Span> inside, outline, rest;
  size_t next = 0;
  for (Coord y = top; y < bottom; y++) {
    outline.clear();
    if (wide) {
      wide->Row(y, &outline);
      FillSpans(canvas, y, outline, stroke.pen);
    }
    while (next < thin.size() && thin[next].y < y) next++;
    for (; next < thin.size() && thin[next].y == y; next++) {
      const OutlinePixel& p = thin[next];
      FillSpan(canvas, y, p.x, p.x + 1, p.on ? stroke.pen : stroke.gap);
      if (!outline.empty() && outline.back().x1 == p.x)
        outline.back().x1++;
      else
        outline.push_back(Span{p.x, p.x + 1});
    }
    if (!Draws(fill)) continue;
    FillRow(points, y, &crossings, &inside);
    SubtractSpans(inside, outline, &rest);
    FillSpans(canvas, y, rest, fill);
  }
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
