#include "wide.h"

#include "ellipse_path.h"

#include <algorithm>
#include <cmath>

namespace gdi {
namespace {

// The dot is kept row by row up to this width; a wider pen's dot is worked
// out a row at a time from the circle it approximates.
constexpr int kDotTableLimit = 1 << 16;

// x / divisor rounded up, for a positive divisor.
template <typename Number>
Coord CeilDiv(Number x, Coord divisor) {
  Number quotient = x / divisor;
  if (x % divisor != 0 && x > 0) quotient++;
  return Coord(quotient);
}

// (a * b) / divisor rounded up, in 64 bits where the product fits.
Coord CeilMulDiv(Coord a, Coord b, Coord divisor) {
  const Coord limit = Coord(1) << 31;
  if (a > -limit && a < limit && b > -limit && b < limit) return CeilDiv(a * b, divisor);
  return CeilDiv(__int128(a) * b, divisor);
}

}  // namespace

PenDot::PenDot(int width) : width_(std::max(width, 2)) {
  if (width_ > kDotTableLimit) return;
  if (width_ == 2) {
    rows_.assign(2, Span{-1, 1});
    return;
  }
  const EllipsePath path(Box{0, 0, width_, width_}, 0, width_);
  for (Coord row = 0; row < width_; row++) {
    Span span = path.Inside(row);
    rows_.push_back(Span{span.x0 - width_ / 2, span.x1 - width_ / 2});
  }
}

Span PenDot::Row(Coord offset) const {
  if (!rows_.empty()) return rows_[size_t(offset)];
  // The circle through the centres of the outermost pixels of the dot's
  // box, in doubled coordinates about its centre.
  const double radius = double(width_ - 1), v = double(2 * offset - (width_ - 1));
  const double reach = std::sqrt(std::max(0.0, radius * radius - v * v));
  const Coord left = Coord(std::ceil((width_ - 1 - reach) / 2)), right = Coord(std::floor((width_ - 1 + reach) / 2));
  return Span{std::min<Coord>(left, width_ / 2) - width_ / 2, std::max<Coord>(right, width_ / 2) + 1 - width_ / 2};
}

void BandCorners(const Point64& a, const Point64& b, int width, Coord* x, Coord* y) {
  const Coord dx = b.x - a.x, dy = b.y - a.y;
  const double length = std::hypot(double(dx), double(dy));
  const double across = double(width) * double(std::abs(dy)) / length;
  const double down = double(width) * double(std::abs(dx)) / length;
  auto half = [](double extent) { return Coord(extent / 2 + 0.5); };
  Coord narrowX = half(across), narrowY = half(down), wideX = half(across + 1), wideY = half(down + 1);
  if (dx < 0) {
    narrowY = -narrowY;
    wideY = -wideY;
  }
  if (dy < 0) {
    std::swap(narrowX, wideX);
    std::swap(narrowY, wideY);
    narrowX = -narrowX;
    wideX = -wideX;
  }
  const Coord cornerX[4] = {a.x - narrowX, a.x + wideX, b.x + wideX, b.x - narrowX};
  const Coord cornerY[4] = {a.y + narrowY, a.y - wideY, b.y - wideY, b.y + narrowY};
  std::copy(cornerX, cornerX + 4, x);
  std::copy(cornerY, cornerY + 4, y);
}

// The row is sampled along its top edge, an edge counts from its upper end
// to just above its lower one, and the pixels run from the left crossing
// rounded up to the right one rounded up (observed with CreatePolygonRgn on
// 5000 random polygons).
Span ConvexRow(const Coord* x, const Coord* y, int count, Coord row) {
  Coord lo = INT64_MAX, hi = INT64_MIN;
  for (int i = 0; i < count; i++) {
    int j = (i + 1) % count;
    int upper = y[i] < y[j] ? i : j, lower = upper == i ? j : i;
    if (y[upper] == y[lower] || row < y[upper] || row >= y[lower]) continue;
    Coord crossing = x[upper] + CeilMulDiv(row - y[upper], x[lower] - x[upper], y[lower] - y[upper]);
    lo = std::min(lo, crossing);
    hi = std::max(hi, crossing);
  }
  return lo < hi ? Span{lo, hi} : Span{0, 0};
}

WideOutline::WideOutline(const Point64* points, int count, bool closed, int width)
    : width_(std::max(width, 2)), dot_(width_) {
  pieces_.reserve(size_t(2 * count + 1));
  for (int i = 0; i < count; i++) AddDots(points[i].x, points[i].x, points[i].y);
  for (int i = 0; i + 1 < count; i++) AddSegment(points[i], points[i + 1]);
  if (closed && count > 2) AddSegment(points[count - 1], points[0]);
  std::sort(pieces_.begin(), pieces_.end(), [](const Piece& a, const Piece& b) { return a.top < b.top; });
  if (pieces_.empty()) return;
  top_ = pieces_.front().top;
  bottom_ = top_;
  for (const Piece& piece : pieces_) bottom_ = std::max(bottom_, piece.bottom);
}

void WideOutline::AddDots(Coord x0, Coord x1, Coord y) {
  pieces_.push_back(Piece{Piece::kDots, y + dot_.Top(), y + dot_.Top() + width_, x0, x1, y});
}

// The band along a segment, without its ends' dots. A level or upright
// segment's band is half the pen above or left of it (the extra pixel of an
// even width there too).
void WideOutline::AddSegment(const Point64& a, const Point64& b) {
  if (a.x == b.x && a.y == b.y) return;
  if (a.y == b.y) {
    // With the dots at both ends it is a row of dots from one end to the other.
    AddDots(std::min(a.x, b.x), std::max(a.x, b.x), a.y);
    return;
  }
  if (a.x == b.x) {
    const Coord left = a.x - width_ / 2;
    pieces_.push_back(Piece{Piece::kBox, std::min(a.y, b.y), std::max(a.y, b.y), left, left + width_, 0});
    return;
  }
  Coord x[4], y[4];
  BandCorners(a, b, width_, x, y);
  const Coord first = Coord(bandX_.size());
  bandX_.insert(bandX_.end(), x, x + 4);
  bandY_.insert(bandY_.end(), y, y + 4);
  pieces_.push_back(Piece{Piece::kBand, *std::min_element(y, y + 4), *std::max_element(y, y + 4), first, 0, 0});
}

Span WideOutline::PieceRow(const Piece& piece, Coord y) const {
  switch (piece.kind) {
    case Piece::kDots: {
      Span dot = dot_.Row(y - piece.top);
      return Span{piece.x0 + dot.x0, piece.x1 + dot.x1};
    }
    case Piece::kBox:
      return Span{piece.x0, piece.x1};
    case Piece::kBand:
      return ConvexRow(&bandX_[size_t(piece.x0)], &bandY_[size_t(piece.x0)], 4, y);
  }
  return Span{0, 0};
}

void WideOutline::Row(Coord y, std::vector<Span>* spans) const {
  spans->clear();
  if (y < lastRow_) {
    nextPiece_ = 0;
    active_.clear();
  }
  lastRow_ = y;
  for (; nextPiece_ < pieces_.size() && pieces_[nextPiece_].top <= y; nextPiece_++)
    if (pieces_[nextPiece_].bottom > y) active_.push_back(nextPiece_);
  size_t kept = 0;
  for (size_t index : active_) {
    const Piece& piece = pieces_[index];
    if (piece.bottom <= y) continue;
    active_[kept++] = index;
    Span span = PieceRow(piece, y);
    if (span.x0 < span.x1) spans->push_back(span);
  }
  active_.resize(kept);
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
