#include "wide.h"

#include <cmath>

namespace gdi {
namespace {

struct Range {
  double lo = INFINITY, hi = -INFINITY;
  void Join(double a, double b) {
    if (a >= b) return;
    lo = std::min(lo, a);
    hi = std::max(hi, b);
  }
};

// Where row Y crosses the disc of radius r around (cx, cy).
void Disc(double cx, double cy, double r, double Y, Range* range) {
  double d = Y - cy;
  if (d * d >= r * r) return;
  double h = std::sqrt(r * r - d * d);
  range->Join(cx - h, cx + h);
}

}  // namespace

WideOutline::WideOutline(const Point64* points, int count, bool closed, int width) {
  // An odd width centres the pen on the pixel, an even one on its top-left corner.
  double shift = (width & 1) ? 1 : 0;
  // A pen's round end covers what an Ellipse of width x width would: a
  // width-3 dot is a plus, not a square (observed on Win32), so the disc is a
  // little under half the width.
  radius_ = width - 0.2;
  Coord minY = points[0].y, maxY = points[0].y;
  auto doubled = [&](const Point64& p, double* x, double* y) {
    *x = 2.0 * double(p.x) + shift;
    *y = 2.0 * double(p.y) + shift;
  };
  for (int i = 0; i < count; i++) {
    minY = std::min(minY, points[i].y);
    maxY = std::max(maxY, points[i].y);
  }
  int segmentCount = count == 1 ? 1 : (closed ? count : count - 1);
  for (int i = 0; i < segmentCount; i++) {
    Segment s;
    doubled(points[i], &s.ax, &s.ay);
    doubled(points[count == 1 ? 0 : (i + 1) % count], &s.bx, &s.by);
    segments_.push_back(s);
  }
  top_ = minY - width;
  bottom_ = maxY + width + 1;
}

void WideOutline::Row(Coord y, std::vector<Span>* spans) const {
  spans->clear();
  const double Y = 2.0 * double(y) + 1;  // the row's pixel centres
  const double r = radius_;
  for (const Segment& s : segments_) {
    // The segment's capsule is convex, so its crossing with the row is one
    // range: the union of the end discs and of the band between them.
    Range range;
    Disc(s.ax, s.ay, r, Y, &range);
    Disc(s.bx, s.by, r, Y, &range);
    double dx = s.bx - s.ax, dy = s.by - s.ay;
    double length = std::sqrt(dx * dx + dy * dy);
    if (length > 0) {
      double dyRow = Y - s.ay;
      if (dy == 0) {
        if (std::fabs(dyRow) < r) range.Join(std::min(s.ax, s.bx), std::max(s.ax, s.bx));
      } else {
        // Within r of the line: |(X - ax) * dy - dyRow * dx| < r * length.
        double c = s.ax + dyRow * dx / dy, w = std::fabs(r * length / dy);
        double lo = c - w, hi = c + w;
        // Between the ends: 0 <= (X - ax) * dx + dyRow * dy <= length^2.
        if (dx != 0) {
          double t0 = s.ax - dyRow * dy / dx, t1 = s.ax + (length * length - dyRow * dy) / dx;
          lo = std::max(lo, std::min(t0, t1));
          hi = std::min(hi, std::max(t0, t1));
        } else if (dyRow * dy < 0 || dyRow * dy > length * length) {
          lo = hi;
        }
        range.Join(lo, hi);
      }
    }
    if (range.lo >= range.hi) continue;
    // Pixels whose centre 2x + 1 lies strictly inside the range.
    Coord x0 = Coord(std::floor((range.lo - 1) / 2)) + 1;
    Coord x1 = Coord(std::ceil((range.hi - 1) / 2));
    if (x0 < x1) spans->push_back(Span{x0, x1});
  }
  MergeSpans(spans);
}

void DrawWide(const Canvas& canvas, const WideOutline& outline, const Ink& ink) {
  std::vector<Span> spans;
  Coord top = std::max(outline.Top(), canvas.top), bottom = std::min(outline.Bottom(), canvas.bottom);
  for (Coord y = top; y < bottom; y++) {
    outline.Row(y, &spans);
    FillSpans(canvas, y, spans, ink);
  }
}

}  // namespace gdi
