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

// Where the row at height Y crosses the convex polygon of corners (x[i], y[i]),
// an edge counting from its upper end to just above its lower one.
bool PolygonCrossing(const Coord* x, const Coord* y, double Y, Range* range) {
  Range r;
  for (int i = 0; i < 4; i++) {
    int j = (i + 1) & 3;
    double y0 = double(y[i]), y1 = double(y[j]);
    if ((y0 <= Y) == (y1 <= Y)) continue;
    double c = double(x[i]) + (Y - y0) * double(x[j] - x[i]) / (y1 - y0);
    r.lo = std::min(r.lo, c);
    r.hi = std::max(r.hi, c);
  }
  if (r.lo >= r.hi) return false;
  *range = r;
  return true;
}

}  // namespace

// A slanted segment's band is the rectangle of the pen's width round it with
// its corners rounded to the grid, and a row takes every pixel whose left
// edge the band crosses anywhere in the row's height (Win32's band is about a
// pixel wider per row than the pixels whose centres it covers, and follows
// the grid-rounded corners at its ends: observed on slanted wide lines).
void WideOutline::BandRow(const Segment& s, Coord y, std::vector<Span>* spans) {
  for (double Y : {double(y), double(y) + 0.999}) {
    Range range;
    if (!PolygonCrossing(s.cornerX, s.cornerY, Y, &range)) continue;
    Coord x0 = Coord(std::ceil(range.lo)), x1 = Coord(std::ceil(range.hi));
    if (x0 < x1) spans->push_back(Span{x0, x1});
  }
}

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
    const Point64& a = points[i];
    const Point64& b = points[count == 1 ? 0 : (i + 1) % count];
    s.slanted = a.x != b.x && a.y != b.y;
    if (s.slanted) {
      // Centred as the ends are: on the pixel for an odd width, on its corner for an even one.
      double centre = (width & 1) ? 0.5 : 0;
      double dx = double(b.x - a.x), dy = double(b.y - a.y), length = std::sqrt(dx * dx + dy * dy);
      double ox = -dy / length * width / 2, oy = dx / length * width / 2;
      const double cx[4] = {a.x + ox, b.x + ox, b.x - ox, a.x - ox};
      const double cy[4] = {a.y + oy, b.y + oy, b.y - oy, a.y - oy};
      for (int k = 0; k < 4; k++) {
        s.cornerX[k] = Coord(std::floor(cx[k] + centre + 0.5));
        s.cornerY[k] = Coord(std::floor(cy[k] + centre + 0.5));
      }
    }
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
    if (s.slanted) {
      BandRow(s, y, spans);
    } else if (length > 0) {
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
