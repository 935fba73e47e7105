// LineTo and Polyline: thin pens stepped as GDI steps them, leaving out the
// end point; wide pens as round-ended strokes.
#include "stroke.h"
#include "wide.h"

#include <vector>

namespace gdi {
namespace {

// A thin polyline: each segment leaves out its end point, which the next one
// starts with. The dash pattern runs on from segment to segment.
void DrawThin(const Canvas& canvas, const Stroke& stroke, const Point64* points, int count) {
  Coord step = 0;
  Box clip = BoundsOf(canvas);
  for (int i = 0; i + 1 < count; i++) {
    WalkThinLine(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, clip, stroke.dash, &step,
                 [&](Coord y, Coord x0, Coord x1, bool on) {
                   FillSpan(canvas, y, x0, x1, on ? stroke.pen : stroke.gap);
                 });
  }
}

BOOL DrawPolyline(HDC handle, const Point64* points, int count) {
  DC* dc = LookupDC(handle);
  if (!dc) return FALSE;
  Stroke stroke = StrokeFor(*dc);
  Canvas canvas;
  if (stroke.kind == Stroke::Null || !CanvasFor(*dc, &canvas)) return TRUE;
  if (stroke.kind == Stroke::Thin)
    DrawThin(canvas, stroke, points, count);
  else
    DrawWide(canvas, WideOutline(points, count, false, stroke.width), stroke.pen);
  return TRUE;
}

}  // namespace
}  // namespace gdi

BOOL LineTo(HDC handle, int x, int y) {
  gdi::DC* dc = gdi::LookupDC(handle);
  if (!dc) return FALSE;
  gdi::Point64 points[2] = {{dc->position.x, dc->position.y}, {x, y}};
  gdi::DrawPolyline(handle, points, 2);
  dc->position = POINT{x, y};
  return TRUE;
}

BOOL Polyline(HDC handle, const POINT* points, int count) {
  if (!gdi::LookupDC(handle) || !points || count < 2) return FALSE;
  std::vector<gdi::Point64> path;
  for (int i = 0; i < count; i++) path.push_back(gdi::Point64{points[i].x, points[i].y});
  return gdi::DrawPolyline(handle, path.data(), count);
}
