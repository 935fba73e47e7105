// The path of pixels Win32 steps round an ellipse. GDI outlines an ellipse
// with a closed path of neighbouring pixels, counter-clockwise from the right
// end of the middle row; a thin pen draws each pixel of the path, the inside
// reaches from the path's leftmost pixel on a row to its rightmost, and a wide
// pen is stroked along the path. Found by comparing with Win32's Ellipse,
// CreateRoundRectRgn and CreateEllipticRgn for every box up to 64 x 64.
#ifndef PLATFORM_GDI_ELLIPSE_PATH_H
#define PLATFORM_GDI_ELLIPSE_PATH_H

#include "spans.h"

#include <algorithm>
#include <vector>

namespace gdi {

// Consecutive pixels of one row along a path: x from `from` to `to`, both
// included, in the path's order.
struct PathRun {
  Coord y, from, to;
  Coord Left() const { return std::min(from, to); }
  Coord Right() const { return std::max(from, to); }
};

// One row of the upper right quarter of the path: the box columns of its
// run, from right to left. The other quarters are its mirror images.
struct QuarterRow {
  Coord right, left;
};

class EllipsePath {
 public:
  // The path round box, at least 3 x 3, where it can reach rows [first, end).
  EllipsePath(const Box& box, Coord first, Coord end);

  // Calls visit(run) for each run in path order. A pixel the path passes
  // twice (on an odd width's middle column, an odd height's middle row) is
  // visited twice.
  template <typename Visit>
  void ForEachRun(Visit&& visit) const;
  // True when the runs are the whole closed path, not only the part near the rows asked for.
  bool Whole() const { return whole_; }
  // Row y of the inside, empty where the path has no pixel (the cut tips of
  // narrow ellipses) or outside the rows asked for.
  Span Inside(Coord y) const;

  // The quarter's rows from FirstQuarterRow(), row k above the middle (the
  // upper one of two middle rows) at UpperRow(k), mirrored at LowerRow(k).
  const std::vector<QuarterRow>& QuarterRows() const { return rows_; }
  Coord FirstQuarterRow() const { return firstQuarterRow_; }
  Coord UpperRow(Coord k) const { return upperMiddle_ - k; }
  Coord LowerRow(Coord k) const { return lowerMiddle_ + k; }
  Coord Column(Coord boxColumn) const { return box_.left + boxColumn; }
  Coord MirrorColumn(Coord boxColumn) const { return box_.right - 1 - boxColumn; }

 private:
  Box box_;
  Coord upperMiddle_ = 0, lowerMiddle_ = 0;
  Coord firstQuarterRow_ = 0;
  std::vector<QuarterRow> rows_;
  bool start_ = false, whole_ = false;
};

// The whole path from the upper right quarter: the quarter going up, then
// the upper left (the quarter mirrored, taken backwards), then the lower
// half (the upper half mirrored, taken backwards), back to the start. Where
// a run's first pixel is the last one drawn (the turns on the middle column
// or row of an odd size, and the close), the pixel is passed once.
template <typename Visit>
void EllipsePath::ForEachRun(Visit&& visit) const {
  const Coord count = Coord(rows_.size());
  PathRun pending{}, first{};
  bool any = false, closes = false;
  auto add = [&](PathRun run) {
    if (any) {
      if (pending.y == run.y && pending.to == run.from) {
        if (run.from == run.to) return;
        run.from += run.to > run.from ? 1 : -1;
      }
      visit(pending);
      closes = start_;
    } else {
      first = run;
    }
    pending = run;
    any = true;
  };
  auto row = [&](Coord i) { return rows_[size_t(i)]; };
  const Coord k0 = firstQuarterRow_;
  for (Coord i = 0; i < count; i++) add(PathRun{UpperRow(k0 + i), Column(row(i).right), Column(row(i).left)});
  for (Coord i = count; i-- > 0;) add(PathRun{UpperRow(k0 + i), MirrorColumn(row(i).left), MirrorColumn(row(i).right)});
  for (Coord i = 0; i < count; i++) add(PathRun{LowerRow(k0 + i), MirrorColumn(row(i).right), MirrorColumn(row(i).left)});
  for (Coord i = count; i-- > 0;) add(PathRun{LowerRow(k0 + i), Column(row(i).left), Column(row(i).right)});
  if (!any) return;
  if (closes && pending.y == first.y && pending.to == first.from) {
    if (pending.from == pending.to) return;
    pending.to += pending.from > pending.to ? 1 : -1;
  }
  visit(pending);
}

}  // namespace gdi

#endif
