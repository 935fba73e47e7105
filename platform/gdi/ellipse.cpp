// Ellipse: the region inside the box's ellipse, one span per row, exactly
// symmetric; a thin pen's outline on its rim over the brush filling the whole
// region, a wide pen's ring round the brush.
#include "figures.h"
#include "spans.h"
#include "stroke.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <vector>

namespace gdi {
namespace {

// Win32's ellipse region, found by comparing with its drawing for every box
// up to 64 x 64. Worked in doubled coordinates about the centre (u = 2x + 1 -
// left - right, v likewise), with the ellipse through the centres of the
// box's outermost pixels (half-axes a = width - 1, b = height - 1 doubled):
//  - A pixel counts as inside by a midpoint test one pixel in towards the
//    centre, with an extra quarter pixel squared: where the rim is steeper
//    than 45 degrees, b^2 ((u - 1)^2 + 1) + a^2 v^2 < a^2 b^2; where flatter,
//    b^2 u^2 + a^2 ((v - 1)^2 + 1) < a^2 b^2.
//  - The rim is traced from the right end of the middle row upwards, one
//    pixel inwards at most per row while steep, then one pixel up at most
//    per column while flat, until it reaches the middle column: nothing is
//    drawn above where the trace ends, which cuts the tips of narrow
//    ellipses (a 3x28 box leaves its top three rows empty).
// A row reaches as far as both allow. The middle row (two for an even
// height) always runs the box's full width, and a box two pixels wide or
// high is full.
class EllipseShape {
 public:
  explicit EllipseShape(const Box& box)
      : box_(box), w_(box.Width()), h_(box.Height()), a_(w_ - 1), b_(h_ - 1),
        exact_(w_ < kExactLimit && h_ < kExactLimit) {
    if (w_ > 2 && h_ > 2 && w_ <= kTracedLimit && h_ <= kTracedLimit) Trace();
  }

  // Row y's span, empty outside the box. The rim of a row needs the rows
  // above and below, so the last few rows are kept.
  Span Row(Coord y) const {
    if (y < box_.top || y >= box_.bottom) return Span{0, 0};
    const size_t slot = size_t(y & 3);
    if (cachedRow_[slot] == y) return cached_[slot];
    Coord reach = Reach(2 * y + 1 - box_.top - box_.bottom);
    Coord sum = box_.left + box_.right - 1;
    Span span = reach < 0 ? Span{0, 0} : Span{(sum - reach) / 2, (sum + reach) / 2 + 1};
    cachedRow_[slot] = y;
    cached_[slot] = span;
    return span;
  }

 private:
  // Below this every product of the tests fits in 128 bits exactly.
  static constexpr Coord kExactLimit = Coord(1) << 28;
  // Larger ellipses are not traced, which bounds the work and memory; their
  // tips may then reach a little further than Win32's.
  static constexpr Coord kTracedLimit = Coord(1) << 16;

  // How far from the centre row v reaches, as the largest u inside (with the
  // parity of the width plus one), or -1 when the row is empty.
  Coord Reach(Coord v) const {
    if (v < 0) v = -v;
    if (v <= 1 || w_ <= 2 || h_ <= 2) return w_ - 1;
    if (v > b_) return -1;
    const Coord first = (w_ + 1) & 1;
    Coord limit = w_ - 1;
    if (!traced_.empty()) {
      size_t index = size_t(v / 2);
      limit = index < traced_.size() ? traced_[index] : -1;
      if (limit < first) return -1;
    }
    const double vv = double(v), a = double(a_), b = double(b_);
    const double flat = a * std::sqrt(std::max(0.0, 1 - (vv - 1) * (vv - 1) / (b * b)));
    const double steep = 1 + a * std::sqrt(std::max(0.0, 1 - vv * vv / (b * b)));
    Coord u = std::min(limit, Coord(std::floor(std::max(flat, steep))) + 2);
    if (((u ^ first) & 1) != 0) u--;
    while (u >= first && !Inside(u, v)) u -= 2;
    while (u + 2 <= limit && Inside(u + 2, v)) u += 2;
    return u >= first ? u : -1;
  }

  bool Flat(Coord u, Coord v) const {
    return exact_ ? __int128(b_) * b_ * u < __int128(a_) * a_ * v
                  : (long double)(b_) * b_ * u < (long double)(a_) * a_ * v;
  }
  template <typename Number>
  bool SteepInsideAs(Coord u, Coord v) const {
    const Number U = Number(u), V = Number(v), A = Number(a_), B = Number(b_);
    return B * B * ((U - 1) * (U - 1) + 1) + A * A * V * V < A * A * B * B;
  }
  template <typename Number>
  bool FlatInsideAs(Coord u, Coord v) const {
    const Number U = Number(u), V = Number(v), A = Number(a_), B = Number(b_);
    return B * B * U * U + A * A * ((V - 1) * (V - 1) + 1) < A * A * B * B;
  }
  bool SteepInside(Coord u, Coord v) const {
    return exact_ ? SteepInsideAs<__int128>(u, v) : SteepInsideAs<long double>(u, v);
  }
  bool FlatInside(Coord u, Coord v) const {
    return exact_ ? FlatInsideAs<__int128>(u, v) : FlatInsideAs<long double>(u, v);
  }
  bool Inside(Coord u, Coord v) const { return Flat(u, v) ? FlatInside(u, v) : SteepInside(u, v); }

  // The trace of the upper right quarter: traced_[v / 2] is the largest u
  // the trace reached on row v, -1 where it never came.
  void Trace() {
    const Coord first = (w_ + 1) & 1;
    Coord u = a_, v = (h_ + 1) & 1;
    traced_.assign(size_t(b_ / 2 + 1), -1);
    auto record = [&](Coord uu, Coord vv) {
      size_t index = size_t(vv / 2);
      if (index < traced_.size()) traced_[index] = std::max(traced_[index], uu);
    };
    record(u, v);
    while (!Flat(u, v)) {
      v += 2;
      if (!SteepInside(u, v)) u -= 2;
      if (u < first) return;
      record(u, v);
    }
    while (u > first) {
      u -= 2;
      if (FlatInside(u, v + 2)) v += 2;
      record(u, v);
    }
  }

  Box box_;
  Coord w_, h_, a_, b_;
  bool exact_;
  std::vector<Coord> traced_;
  mutable Coord cachedRow_[4] = {INT64_MIN, INT64_MIN, INT64_MIN, INT64_MIN};
  mutable Span cached_[4];
};

// A wide pen's ring comes from stroking the outline, which the region rule
// above does not describe; until that is done the ring is bounded by the one
// ellipse that fits Win32's rings best: a fixed ellipse through the box, a
// little inside it, with the middle row (two for an even height) full width.
Span RingEllipseRow(const Box& box, Coord y) {
  if (y < box.top || y >= box.bottom) return Span{0, 0};
  const double w = double(box.Width()) - 0.06, h = double(box.Height()) - 0.06;
  const double v = double(2 * y + 1 - box.top - box.bottom);
  const double rest = 1 - (v * v) / (h * h);
  if (rest < 0) return Span{0, 0};
  Coord reach = Coord(std::floor(w * std::sqrt(rest)));
  if (((reach ^ (box.Width() + 1)) & 1) != 0) reach--;
  if (v >= -1 && v <= 1) reach = box.Width() - 1;
  if (reach < 0) return Span{0, 0};
  Coord sum = box.left + box.right - 1;
  return Span{(sum - reach) / 2, (sum + reach) / 2 + 1};
}

Span Intersect(Span a, Span b) { return Span{std::max(a.x0, b.x0), std::min(a.x1, b.x1)}; }

// The rim of the region: pixels with a side neighbour outside it. The rest is the inside.
void RimAndInside(const EllipseShape& shape, Coord y, std::vector<Span>* rim, Span* inside) {
  Span row = shape.Row(y);
  Span in = Intersect(Intersect(Span{row.x0 + 1, row.x1 - 1}, shape.Row(y - 1)), shape.Row(y + 1));
  rim->clear();
  if (in.x0 >= in.x1) {
    rim->push_back(row);
    *inside = Span{0, 0};
    return;
  }
  rim->push_back(Span{row.x0, in.x0});
  rim->push_back(Span{in.x1, row.x1});
  *inside = in;
}

Coord FirstRow(const Canvas& canvas, const Box& box) { return std::max(box.top, canvas.top); }
Coord EndRow(const Canvas& canvas, const Box& box) { return std::min(box.bottom, canvas.bottom); }

// Under a thin pen the brush fills the whole region, rim included, and the
// pen goes over it: xor-drawn, a rim pixel takes both colours, and a dotted
// pen's transparent gaps show the brush (observed on Win32; Rectangle keeps
// its brush inside the border).
void DrawThin(const Canvas& canvas, const Box& box, const Ink& pen, const Ink& fill) {
  const EllipseShape shape(box);
  std::vector<Span> rim;
  Span inside;
  for (Coord y = FirstRow(canvas, box); y < EndRow(canvas, box); y++) {
    RimAndInside(shape, y, &rim, &inside);
    Span row = shape.Row(y);
    FillSpan(canvas, y, row.x0, row.x1, fill);
    for (const Span& piece : rim) FillSpan(canvas, y, piece.x0, piece.x1, pen);
  }
}

void DrawRegion(const Canvas& canvas, const Box& box, const Ink& ink) {
  const EllipseShape shape(box);
  for (Coord y = FirstRow(canvas, box); y < EndRow(canvas, box); y++) {
    Span row = shape.Row(y);
    FillSpan(canvas, y, row.x0, row.x1, ink);
  }
}

// A wide pen's ring: centred on the box's ellipse, between the ellipses of
// the box grown and shrunk by half the pen (an even width puts its extra pixel
// left and above, as on lines), or for PS_INSIDEFRAME between the box's own
// ellipse and the one inset by the whole width.
void DrawRing(const Canvas& canvas, const Box& figure, const Stroke& stroke, const Ink& pen, const Ink& fill) {
  const Coord width = stroke.width;
  const Coord before = stroke.insideFrame ? 0 : width / 2, after = stroke.insideFrame ? 0 : (width - 1) / 2;
  Box box{figure.left - before, figure.top - before, figure.right + after, figure.bottom + after};
  Box inner{box.left + width, box.top + width, box.right - width, box.bottom - width};
  bool hollow = inner.Width() > 0 && inner.Height() > 0;
  std::vector<Span> outer(1), hole(1), ring;
  for (Coord y = FirstRow(canvas, box); y < EndRow(canvas, box); y++) {
    outer[0] = RingEllipseRow(box, y);
    hole[0] = hollow ? Intersect(RingEllipseRow(inner, y), outer[0]) : Span{0, 0};
    if (hole[0].x0 >= hole[0].x1) {
      FillSpans(canvas, y, outer, pen);
      continue;
    }
    SubtractSpans(outer, hole, &ring);
    FillSpans(canvas, y, ring, pen);
    FillSpan(canvas, y, hole[0].x0, hole[0].x1, fill);
  }
}

// The rim and inside of one row, kept for the dashed walk.
struct RimRow {
  Span row, inside;  // an empty inside: the whole row is rim
};

Coord FloorHalf(Coord value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); }

// Walks a dashed rim in Win32's order: counter-clockwise round the centre
// from the right-hand end of the middle (a dotted 30x20 ellipse is on for the
// three pixels above its right end), one dash step per pixel. In each quarter
// the rim is a staircase, so angle order is row order: the upper right taken
// upwards and leftwards, the upper left downwards and leftwards, the lower
// left downwards and rightwards, the lower right upwards and rightwards.
// Pixels on the axes go where their angle puts them. A row's pixels that
// share a dash state go out as one span, so no pixel is visited on its own.
class DashedRim {
 public:
  DashedRim(const Canvas& canvas, const Box& box, const Stroke& stroke, Coord first, Coord end)
      : canvas_(canvas), box_(box), stroke_(stroke), cursor_(stroke.dash, 0), first_(first), end_(end) {
    rows_.resize(size_t(end - first));
    const EllipseShape shape(box);
    std::vector<Span> rim;
    for (Coord y = first; y < end; y++) {
      RimRow& r = rows_[size_t(y - first)];
      r.row = shape.Row(y);
      RimAndInside(shape, y, &rim, &r.inside);
    }
    // u = 2x - centre2 is a pixel's offset from the centre, doubled.
    centre2_ = box.left + box.right - 1;
  }

  const std::vector<RimRow>& Rows() const { return rows_; }

  void Walk() {
    const Coord sum = box_.top + box_.bottom;  // v = sum - 1 - 2y, doubled and pointing up
    const bool hasMiddle = (sum & 1) != 0;
    const Coord middle = FloorHalf(sum - 1);  // 2 * middle + 1 == sum when hasMiddle
    const Coord lowerBegin = hasMiddle ? middle + 1 : FloorHalf(sum);
    const Coord upperLast = hasMiddle ? middle - 1 : FloorHalf(sum) - 1;  // the last row with 2y + 1 < sum
    if (hasMiddle) Side(middle, kRight, true);
    for (Coord y = upperLast; y >= first_; y--) Side(y, kRight, false);
    for (Coord y = first_; y <= upperLast; y++) Side(y, kCentre, false);
    for (Coord y = first_; y <= upperLast; y++) Side(y, kLeft, false);
    if (hasMiddle) {
      Side(middle, kLeft, true);
      Side(middle, kCentre, true);
    }
    for (Coord y = lowerBegin; y < end_; y++) Side(y, kLeft, true);
    for (Coord y = lowerBegin; y < end_; y++) Side(y, kCentre, true);
    for (Coord y = end_ - 1; y >= lowerBegin; y--) Side(y, kRight, true);
  }

 private:
  enum Part { kLeft, kCentre, kRight };

  // The row's rim pixels in one part, rightwards or leftwards.
  void Side(Coord y, Part part, bool rightwards) {
    if (y < first_ || y >= end_) return;
    const RimRow& r = rows_[size_t(y - first_)];
    // Columns of each part: u < 0 left of lo, u == 0 at the centre, u > 0 from hi on.
    const Coord lo = FloorHalf(centre2_ + 1);  // first x with 2x >= centre2
    const Coord hi = FloorHalf(centre2_) + 1;  // first x with 2x > centre2
    Coord from = part == kLeft ? INT64_MIN : part == kCentre ? lo : hi;
    Coord to = part == kLeft ? lo : part == kCentre ? hi : INT64_MAX;
    Span pieces[2];
    int count = 0;
    if (r.inside.x0 >= r.inside.x1) {
      pieces[count++] = r.row;
    } else {
      pieces[count++] = Span{r.row.x0, r.inside.x0};
      pieces[count++] = Span{r.inside.x1, r.row.x1};
    }
    if (!rightwards) std::swap(pieces[0], pieces[count - 1]);
    for (int k = 0; k < count; k++) {
      Coord x0 = std::max(pieces[k].x0, from), x1 = std::min(pieces[k].x1, to);
      if (x0 < x1) Run(y, x0, x1, rightwards);
    }
  }

  // Pixels [x0, x1) of row y in order, a dash state at a time.
  void Run(Coord y, Coord x0, Coord x1, bool rightwards) {
    while (x0 < x1) {
      Coord n = std::min(cursor_.Left(), x1 - x0);
      const Ink& ink = cursor_.On() ? stroke_.pen : stroke_.gap;
      if (rightwards) {
        FillSpan(canvas_, y, x0, x0 + n, ink);
        x0 += n;
      } else {
        FillSpan(canvas_, y, x1 - n, x1, ink);
        x1 -= n;
      }
      cursor_.Skip(n);
    }
  }

  const Canvas& canvas_;
  const Box& box_;
  const Stroke& stroke_;
  DashCursor cursor_;
  Coord first_, end_;
  Coord centre2_ = 0;
  std::vector<RimRow> rows_;
};

// A dashed rim over the brush, which fills the whole region as under a solid
// thin pen. The whole rim is walked so clipping
// cannot move the pattern; only a rim too long to list is walked where it is
// visible.
void DrawDashed(const Canvas& canvas, const Box& box, const Stroke& stroke, const Ink& fill) {
  const Coord kMaxListedRows = Coord(1) << 18;
  bool whole = box.Height() <= kMaxListedRows && box.Width() <= kMaxListedRows;
  Coord first = whole ? box.top : FirstRow(canvas, box);
  Coord end = whole ? box.bottom : EndRow(canvas, box);
  DashedRim rim(canvas, box, stroke, first, end);
  for (Coord y = std::max(first, canvas.top); y < std::min(end, canvas.bottom); y++) {
    const Span& row = rim.Rows()[size_t(y - first)].row;
    FillSpan(canvas, y, row.x0, row.x1, fill);
  }
  rim.Walk();
}

}  // namespace
}  // namespace gdi

BOOL Ellipse(HDC handle, int left, int top, int right, int bottom) {
  gdi::DC* dc = gdi::LookupDC(handle);
  if (!dc) return FALSE;
  gdi::Box box = gdi::OrderedBox(left, top, right, bottom);
  if (box.Width() <= 0 || box.Height() <= 0) return TRUE;
  // Too small to be round: GDI draws such a box as a rectangle.
  if (box.Width() <= 2 || box.Height() <= 2) {
    gdi::DrawRectangle(*dc, box);
    return TRUE;
  }
  gdi::Canvas canvas;
  if (!gdi::CanvasFor(*dc, &canvas)) return TRUE;
  gdi::Stroke stroke = gdi::StrokeFor(*dc);
  gdi::Ink fill = gdi::BrushInk(*dc, dc->brush);
  switch (stroke.kind) {
    case gdi::Stroke::Null:
      // Unlike Rectangle, a null-pen Ellipse fills the whole region a pen
      // would have outlined (observed on Win32).
      gdi::DrawRegion(canvas, box, fill);
      break;
    case gdi::Stroke::Wide:
      gdi::DrawRing(canvas, box, stroke, stroke.pen, fill);
      break;
    case gdi::Stroke::Thin:
      if (stroke.dash.count == 0)
        gdi::DrawThin(canvas, box, stroke.pen, fill);
      else
        gdi::DrawDashed(canvas, box, stroke, fill);
      break;
  }
  return TRUE;
}
