// Ellipse: Win32's path of pixels round the box (ellipse_path.h), a thin pen
// on each pixel of it over the brush filling the inside, or a wide pen
// stroked along it with the brush in the rest of the inside.
#include "ellipse_path.h"
#include "ellipse_rim.h"
#include "figures.h"
#include "spans.h"
#include "stroke.h"

#include <algorithm>
#include <vector>

namespace gdi {
namespace {

Coord FirstRow(const Canvas& canvas, const Box& box) { return std::max(box.top, canvas.top); }
Coord EndRow(const Canvas& canvas, const Box& box) { return std::min(box.bottom, canvas.bottom); }

void FillInside(const Canvas& canvas, const Box& box, const EllipsePath& path, const Ink& fill) {
  if (!Draws(fill)) return;
  for (Coord y = FirstRow(canvas, box); y < EndRow(canvas, box); y++) {
    Span inside = path.Inside(y);
    FillSpan(canvas, y, inside.x0, inside.x1, fill);
  }
}

// Under a thin pen the brush fills the whole inside, path included, and the
// pen goes over it pixel by pixel along the path: xor-drawn, a path pixel
// takes both colours, one the path passes twice is put back, and a dotted
// pen's transparent gaps show the brush.
void DrawThin(const Canvas& canvas, const Box& box, const Stroke& stroke, const Ink& fill) {
  const EllipsePath path(box, canvas.top, canvas.bottom);
  FillInside(canvas, box, path, fill);
  path.ForEachRun([&](const PathRun& run) { FillSpan(canvas, run.y, run.Left(), run.Right() + 1, stroke.pen); });
}

// The dash pattern runs round the path from its start, a step per pixel, so
// the whole path is walked where it can be listed; a path too long for that
// is walked where it is visible, its pattern starting there.
void DrawDashed(const Canvas& canvas, const Box& box, const Stroke& stroke, const Ink& fill) {
  const Coord kMaxListedRows = Coord(1) << 20;
  const bool whole = box.Height() <= kMaxListedRows;
  const EllipsePath path(box, whole ? box.top : canvas.top, whole ? box.bottom : canvas.bottom);
  FillInside(canvas, box, path, fill);
  DashCursor cursor(stroke.dash, 0);
  path.ForEachRun([&](const PathRun& run) {
    const Coord step = run.to >= run.from ? 1 : -1;
    for (Coord x = run.from; x != run.to + step;) {
      Coord count = std::min(cursor.Left(), (run.to - x) * step + 1);
      Coord last = x + step * (count - 1);
      FillSpan(canvas, run.y, std::min(x, last), std::max(x, last) + 1, cursor.On() ? stroke.pen : stroke.gap);
      cursor.Skip(count);
      x = last + step;
    }
  });
}

// A wide pen's outline is drawn once, the brush inside it not under it.
void DrawWideRim(const Canvas& canvas, const Box& box, const Stroke& stroke, const Ink& fill) {
  const Coord reach = Coord(stroke.width) + 1;
  const EllipsePath path(box, canvas.top - reach, canvas.bottom + reach);
  const EllipseRim rim(path, stroke.width);
  std::vector<Span> pen, inside(1), rest;
  const Coord top = std::max(box.top - reach, canvas.top), bottom = std::min(box.bottom + reach, canvas.bottom);
  for (Coord y = top; y < bottom; y++) {
    rim.Row(y, &pen);
    FillSpans(canvas, y, pen, stroke.pen);
    inside[0] = path.Inside(y);
    if (!Draws(fill) || inside[0].x0 >= inside[0].x1) continue;
    SubtractSpans(inside, pen, &rest);
    FillSpans(canvas, y, rest, fill);
  }
}

}  // namespace
}  // namespace gdi

BOOL Ellipse(HDC handle, int left, int top, int right, int bottom) {
  gdi::DC* dc = gdi::LookupDC(handle);
  if (!dc) return FALSE;
  const gdi::Box box = gdi::OrderedBox(left, top, right, bottom);
  if (box.Width() <= 0 || box.Height() <= 0) return TRUE;
  gdi::Stroke stroke = gdi::StrokeFor(*dc);
  // PS_INSIDEFRAME moves the path inwards so the pen stays in the box.
  gdi::Box path = box;
  if (stroke.insideFrame) {
    path.left += stroke.width / 2;
    path.top += stroke.width / 2;
    path.right -= (stroke.width - 1) / 2;
    path.bottom -= (stroke.width - 1) / 2;
  }
  // Too small to be round: GDI draws such a box as a rectangle.
  if (path.Width() <= 2 || path.Height() <= 2) {
    gdi::DrawRectangle(*dc, box);
    return TRUE;
  }
  gdi::Canvas canvas;
  if (!gdi::CanvasFor(*dc, &canvas)) return TRUE;
  gdi::Ink fill = gdi::BrushInk(*dc, dc->brush);
  switch (stroke.kind) {
    case gdi::Stroke::Null:
      // Unlike Rectangle, a null-pen Ellipse fills the whole inside a pen
      // would have outlined (observed on Win32).
      gdi::FillInside(canvas, path, gdi::EllipsePath(path, canvas.top, canvas.bottom), fill);
      break;
    case gdi::Stroke::Wide:
      gdi::DrawWideRim(canvas, path, stroke, fill);
      break;
    case gdi::Stroke::Thin:
      if (stroke.dash.count == 0)
        gdi::DrawThin(canvas, path, stroke, fill);
      else
        gdi::DrawDashed(canvas, path, stroke, fill);
      break;
  }
  return TRUE;
}
