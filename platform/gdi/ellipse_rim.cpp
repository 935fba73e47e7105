#include "ellipse_rim.h"

#include <algorithm>

namespace gdi {
namespace {

// The step each quarter of the path takes diagonally, in path order.
const Point64 kDiagonalSteps[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};

// A span grown to take in others. Each quarter of the path is a staircase of
// neighbouring pixels and every row of a dot holds its own pixel's column,
// so what the dots along a quarter cover on a row is one span. (A band can
// reach a row past the dots and stand apart on it.)
struct Reach {
  Coord lo = INT64_MAX, hi = INT64_MIN;
  void Take(Span span) {
    if (span.x0 >= span.x1) return;
    lo = std::min(lo, span.x0);
    hi = std::max(hi, span.x1);
  }
};

}  // namespace

// Every diagonal step's band is one of four shapes moved by whole pixels,
// so each is worked out once, row by row.
EllipseRim::EllipseRim(const EllipsePath& path, int width) : path_(path), width_(std::max(width, 2)), dot_(width_) {
  for (int i = 0; i < 4; i++) {
    Coord x[4], y[4];
    BandCorners(Point64{0, 0}, kDiagonalSteps[i], width_, x, y);
    bandTop_[i] = *std::min_element(y, y + 4);
    for (Coord row = bandTop_[i]; row < *std::max_element(y, y + 4); row++) bandRows_[i].push_back(ConvexRow(x, y, 4, row));
  }
}

Span EllipseRim::BandRow(int direction, Point64 start, Coord y) const {
  const Coord offset = y - start.y - bandTop_[direction];
  if (offset < 0 || offset >= Coord(bandRows_[direction].size())) return Span{0, 0};
  const Span span = bandRows_[direction][size_t(offset)];
  return Span{start.x + span.x0, start.x + span.x1};
}

// On each half the quarter and its mirror image, each a staircase: the dots
// along each run, and a band along each diagonal step (a level or upright
// step's band lies inside the dots at its ends). A step joins the end of
// quarter row i (its leftmost pixel) to the start of row i + 1 when that is
// a column further in.
void EllipseRim::Row(Coord y, std::vector<Span>* spans) const {
  spans->clear();
  const std::vector<QuarterRow>& rows = path_.QuarterRows();
  const Coord first = path_.FirstQuarterRow(), count = Coord(rows.size());
  // Dots reach width / 2 rows up and less down; a band a row or two further.
  const Coord reach = width_ / 2 + 2;
  for (bool upper : {true, false}) {
    Reach right, left;
    // Quarter rows whose row on this half is within reach of y.
    const Coord centre = upper ? path_.UpperRow(0) - y : y - path_.LowerRow(0);
    const Coord from = std::max(centre - reach - first, Coord(0)), to = std::min(centre + reach - first, count - 1);
    for (Coord i = from; i <= to; i++) {
      const QuarterRow& row = rows[size_t(i)];
      const Coord k = first + i, pathRow = upper ? path_.UpperRow(k) : path_.LowerRow(k);
      const Coord offset = y - pathRow - dot_.Top();
      if (offset >= 0 && offset < width_) {
        const Span dot = dot_.Row(offset);
        right.Take(Span{path_.Column(row.left) + dot.x0, path_.Column(row.right) + dot.x1});
        left.Take(Span{path_.MirrorColumn(row.right) + dot.x0, path_.MirrorColumn(row.left) + dot.x1});
      }
      if (i + 1 >= count || rows[size_t(i + 1)].right != row.left - 1) continue;
      // Upper right going up, upper left coming down; lower left going down, lower right coming up.
      const Coord next = rows[size_t(i + 1)].right;
      Span bands[2];
      if (upper) {
        bands[0] = BandRow(0, Point64{path_.Column(row.left), pathRow}, y);
        bands[1] = BandRow(1, Point64{path_.MirrorColumn(next), path_.UpperRow(k + 1)}, y);
      } else {
        bands[0] = BandRow(2, Point64{path_.MirrorColumn(row.left), pathRow}, y);
        bands[1] = BandRow(3, Point64{path_.Column(next), path_.LowerRow(k + 1)}, y);
      }
      for (const Span& band : bands)
        if (band.x0 < band.x1) spans->push_back(band);
    }
    for (const Reach& side : {right, left})
      if (side.lo < side.hi) spans->push_back(Span{side.lo, side.hi});
  }
  MergeSpans(spans);
}

}  // namespace gdi
