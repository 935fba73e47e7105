// The pixels a wide pen covers along a polyline: every pixel whose centre is
// closer than about half the pen's width to a segment, so ends and joins come
// out round. Produced a row at a time, each pixel once, however segments overlap.
#ifndef PLATFORM_GDI_WIDE_H
#define PLATFORM_GDI_WIDE_H

#include "spans.h"

#include <vector>

namespace gdi {

struct Point64 {
  Coord x, y;
};

class WideOutline {
 public:
  // closed joins the last point back to the first.
  WideOutline(const Point64* points, int count, bool closed, int width);
  Coord Top() const { return top_; }
  Coord Bottom() const { return bottom_; }  // one past the last row
  // The covered spans of row y, sorted and disjoint.
  void Row(Coord y, std::vector<Span>* spans) const;

 private:
  // Doubled coordinates, so pixel centres and (for even widths) pixel corners are integers.
  struct Segment {
    double ax, ay, bx, by;
    // A slanted segment's band: its corners on the grid, in order round it.
    Coord cornerX[4], cornerY[4];
    bool slanted;
  };
  static void BandRow(const Segment& s, Coord y, std::vector<Span>* spans);
  std::vector<Segment> segments_;
  double radius_ = 0;  // half the width, doubled
  Coord top_ = 0, bottom_ = 0;
};

// Fills a wide pen's outline of a polyline.
void DrawWide(const Canvas& canvas, const WideOutline& outline, const Ink& ink);

}  // namespace gdi

#endif
