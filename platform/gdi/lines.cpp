// LineTo and Polyline: thin pens stepped as GDI steps them, leaving out the
// end point; wide pens as round-ended strokes.
#include "thin_path.h"

#include <vector>

namespace gdi {

void DrawThinPath(const Canvas& canvas, const Stroke& stroke, const Point64* points, int count, bool closed) {
  Coord step = 0;
  Box clip = BoundsOf(canvas);
  auto run = [&](Coord y, Coord x0, Coord x1, bool on) { FillSpan(canvas, y, x0, x1, on ? stroke.pen : stroke.gap); };
  for (int i = 0; i + 1 < count; i++)
    WalkThinLine(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, clip, stroke.dash, &step, run);
  if (closed && count > 1)
    WalkThinLine(points[count - 1].x, points[count - 1].y, points[0].x, points[0].y, clip, stroke.dash, &step, run);
}

namespace {

BOOL DrawPolyline(HDC handle, const Point64* points, int count) {
  DC* dc = LookupDC(handle);
  if (!dc) return FALSE;
  Stroke stroke = StrokeFor(*dc);
  Canvas canvas;
  if (stroke.kind == Stroke::Null || !CanvasFor(*dc, &canvas)) return TRUE;
  if (stroke.kind == Stroke::Thin)
    DrawThinPath(canvas, stroke, points, count, false);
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
