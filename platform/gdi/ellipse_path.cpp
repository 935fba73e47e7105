#include "ellipse_path.h"

#include <cmath>
#include <cstdint>

namespace gdi {
namespace {

// Win32 walks the upper right quarter from the right end of the middle row
// (the upper one of two for an even height) to the middle column, a pixel at
// a time: up, inwards, or both. Each step is decided by the ellipse through
// the centres of the box's outermost pixels, F(u, v) = b²u² + a²v² - a²b², in
// doubled coordinates about the box's centre (u = 2x - a for a column x of the
// box, v likewise but pointing up), with a and b the box's width and height
// less one. From the pixel at (u, v) the walk goes
//  - up when the point between the pixels to the left and above-left,
//    (u - 2, v + 1), is inside by a margin: F + a² <= 0;
//  - inwards when the point between the pixels above and above-left,
//    (u - 1, v + 2), is outside by a margin: F + b² >= 0.
// Along a row the up test passes from some column inwards, so the run of a
// row is found at once, and the walk costs one step per row.
template <typename Number>
class Quarter {
 public:
  Quarter(Coord width, Coord height)
      : a_(width - 1), b_(height - 1), lowV_((height + 1) & 1), last_(width / 2),
        aa_(Number(a_) * Number(a_)), bb_(Number(b_) * Number(b_)) {}

  // The middle column, where the quarter ends.
  Coord Last() const { return last_; }
  bool Up(Coord x, Coord k) const { return F(U(x) - 2, V(k) + 1) + aa_ <= 0; }
  bool Inwards(Coord x, Coord k) const { return F(U(x) - 1, V(k) + 2) + bb_ >= 0; }

  // Where the walk on row k, arriving at column x, turns up: the first
  // column from x inwards that passes the up test, or Last() - 1 when none
  // does before the quarter ends.
  Coord TurnColumn(Coord x, Coord k) const {
    if (Up(x, k)) return x;
    // The test holds where (u - 2)² <= a² (b² - (v + 1)² - 1) / b², which
    // gives a guess; the loops settle on the exact column. Going inwards the
    // test keeps passing once it passes, but for an odd width's middle
    // column, where (u - 2)² grows again: the first loop looks outwards.
    const long double v = (long double)(V(k) + 1), a = (long double)a_, b = (long double)b_;
    const long double rest = b * b - v * v - 1;
    Coord guess = last_ - 1;
    if (rest >= 0) guess = Coord(std::floor((a + 2 + a * std::sqrt(rest) / b) / 2));
    guess = std::max(std::min(guess, x - 1), last_ - 1);
    while (guess + 1 < x && Up(guess + 1, k)) guess++;
    while (guess >= last_ && !Up(guess, k)) guess--;
    return guess;
  }

 private:
  Coord U(Coord x) const { return 2 * x - a_; }
  Coord V(Coord k) const { return 2 * k + lowV_; }
  Number F(Coord u, Coord v) const { return bb_ * Number(u) * Number(u) + aa_ * Number(v) * Number(v) - aa_ * bb_; }

  Coord a_, b_, lowV_, last_;
  Number aa_, bb_;
};

// Rows first..last of the quarter walk (fewer where it ends sooner). True
// when the walk reached its end.
template <typename Number>
bool WalkQuarter(Coord width, Coord height, Coord first, Coord last, std::vector<QuarterRow>* rows) {
  const Quarter<Number> quarter(width, height);
  // Far from the start, the walk begins a little before the rows asked for,
  // from the box's right edge: a walk outside Win32's path goes inwards at
  // least as fast and meets it within a few rows, after which the two are
  // one (checked against the whole walk for boxes up to 200000 wide, however
  // tall; the margin is many times what they needed).
  const Coord warmUp = 2 * Coord(std::sqrt(double(std::max(width, height)))) + 8;
  Coord k = first > warmUp ? first - warmUp : 0, x = width - 1;
  rows->reserve(size_t(std::min<Coord>(last - first + 1, Coord(1) << 16)));
  for (; k <= last; k++) {
    Coord left = quarter.TurnColumn(x, k);
    const bool ends = left < quarter.Last();
    if (ends) left = quarter.Last();
    if (k >= first) rows->push_back(QuarterRow{x, left});
    if (ends) return true;
    x = left - (quarter.Inwards(left, k) ? 1 : 0);
    if (x < quarter.Last()) return true;
  }
  return false;
}

// Below this the walk's products fit in 128 bits; beyond, long double is
// close enough for ellipses far larger than any surface.
constexpr Coord kExactLimit = Coord(1) << 28;

}  // namespace

EllipsePath::EllipsePath(const Box& box, Coord first, Coord end) : box_(box) {
  const Coord width = box.Width(), height = box.Height();
  upperMiddle_ = box.top + (height - 1) / 2;
  lowerMiddle_ = box.top + height / 2;
  // The quarter's rows whose upper or lower image is asked for.
  Coord lowest = INT64_MAX, highest = -1;
  auto ask = [&](Coord from, Coord to) {
    from = std::max<Coord>(from, 0);
    if (from > to) return;
    lowest = std::min(lowest, from);
    highest = std::max(highest, to);
  };
  ask(upperMiddle_ - (end - 1), upperMiddle_ - first);
  ask(first - lowerMiddle_, end - 1 - lowerMiddle_);
  highest = std::min(highest, (height - 1) / 2);
  if (lowest > highest) return;
  const bool tip = width < kExactLimit && height < kExactLimit
                       ? WalkQuarter<__int128>(width, height, lowest, highest, &rows_)
                       : WalkQuarter<long double>(width, height, lowest, highest, &rows_);
  firstQuarterRow_ = lowest;
  start_ = lowest == 0;
  whole_ = start_ && tip;
}

Span EllipsePath::Inside(Coord y) const {
  if (y < box_.top || y >= box_.bottom) return Span{0, 0};
  const Coord k = y <= upperMiddle_ ? upperMiddle_ - y : y - lowerMiddle_;
  const Coord i = k - firstQuarterRow_;
  if (i < 0 || i >= Coord(rows_.size())) return Span{0, 0};
  const QuarterRow& row = rows_[size_t(i)];
  return Span{MirrorColumn(row.right), Column(row.right) + 1};
}

}  // namespace gdi
