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

// One row of the upper right quarter of an ellipse's path: the box columns
// of its run, from right to left.
struct QuarterRow {
  Coord right, left;
};

class EllipsePath {
 public:
  // The path round box, at least 3 x 3, where it can reach rows [first, end).
  EllipsePath(const Box& box, Coord first, Coord end);

  // The runs in path order. A pixel the path passes twice (on the middle
  // column of an odd width, the middle row of an odd height) is in two runs.
  const std::vector<PathRun>& Runs() const { return runs_; }
  // True when Runs() is the whole closed path, not only the part near the rows asked for.
  bool Whole() const { return whole_; }
  // Row y of the inside, empty where the path has no pixel (the cut tips of
  // narrow ellipses) or outside the rows asked for.
  Span Inside(Coord y) const;

 private:
  void Append(PathRun run);
  void Build(const std::vector<QuarterRow>& rows, bool start, bool tip);

  Box box_;
  Coord upperMiddle_ = 0, lowerMiddle_ = 0;  // rows of the quarter's first row, upper and lower
  Coord firstQuarterRow_ = 0;
  std::vector<Coord> rights_;  // per quarter row from firstQuarterRow_: its rightmost pixel
  std::vector<PathRun> runs_;
  bool whole_ = false;
};

}  // namespace gdi

#endif
