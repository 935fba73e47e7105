#include "wide.h"

#include <algorithm>
#include <cmath>

namespace gdi {
namespace {

// The dot is kept row by row up to this width; a wider pen's dot is worked
// out a row at a time from the circle it approximates.
constexpr int kDotTableLimit = 1 << 16;

// x / divisor rounded up, for a positive divisor.
Coord CeilDiv(__int128 x, Coord divisor) {
  __int128 quotient = x / divisor;
  if (x % divisor != 0 && x > 0) quotient++;
  return Coord(quotient);
}

// Row y of a convex polygon, by Win32's rule for polygon regions: the row is
// sampled along its top edge, an edge counts from its upper end to just above
// its lower one, and the pixels run from the left crossing rounded up to the
// right one rounded up (observed with CreatePolygonRgn on 5000 random
// polygons).
Span ConvexRow(const Coord* x, const Coord* y, int count, Coord row) {
  Coord lo = INT64_MAX, hi = INT64_MIN;
  for (int i = 0; i < count; i++) {
    int j = (i + 1) % count;
    int upper = y[i] < y[j] ? i : j, lower = upper == i ? j : i;
    if (y[upper] == y[lower] || row < y[upper] || row >= y[lower]) continue;
    Coord crossing = x[upper] + CeilDiv(__int128(row - y[upper]) * (x[lower] - x[upper]), y[lower] - y[upper]);
    lo = std::min(lo, crossing);
    hi = std::max(hi, crossing);
  }
  return lo < hi ? Span{lo, hi} : Span{0, 0};
}

}  // namespace

WideOutline::WideOutline(const Point64* points, int count, bool closed, int width) : width_(std::max(width, 2)) {
  MakeDot();
  for (int i = 0; i < count; i++) AddDots(points[i].x, points[i].x, points[i].y);
  for (int i = 0; i + 1 < count; i++) AddSegment(points[i], points[i + 1]);
  if (closed && count > 2) AddSegment(points[count - 1], points[0]);
  Finish();
}

WideOutline::WideOutline(const std::vector<PathRun>& runs, int width) : width_(std::max(width, 2)) {
  MakeDot();
  // Each run is a row of dots joined by short segments; a step from one run
  // to the next is a segment of its own. Runs that are not neighbours (the
  // path was cut to the rows asked for) are not joined.
  for (size_t i = 0; i < runs.size(); i++) {
    const PathRun& run = runs[i];
    AddDots(run.Left(), run.Right(), run.y);
    if (runs.size() == 1) break;
    const PathRun& next = runs[(i + 1) % runs.size()];
    const Point64 from{run.to, run.y}, to{next.from, next.y};
    if (std::abs(to.x - from.x) <= 1 && std::abs(to.y - from.y) <= 1) AddSegment(from, to);
  }
  Finish();
}

// A pen's round dot is the region Win32's CreateEllipticRgn gives for the
// pen's width plus one about the point: the inside of the ellipse path of a
// width x width box (a 3-wide dot is a plus), or for width 2 a square.
void WideOutline::MakeDot() {
  if (width_ > kDotTableLimit) return;
  if (width_ == 2) {
    dot_.assign(2, Span{-1, 1});
    return;
  }
  const EllipsePath path(Box{0, 0, width_, width_}, 0, width_);
  for (Coord row = 0; row < width_; row++) {
    Span span = path.Inside(row);
    dot_.push_back(Span{span.x0 - width_ / 2, span.x1 - width_ / 2});
  }
}

void WideOutline::AddDots(Coord x0, Coord x1, Coord y) {
  Piece piece{};
  piece.kind = Piece::kDots;
  piece.top = y - width_ / 2;
  piece.bottom = piece.top + width_;
  piece.x0 = x0;
  piece.x1 = x1;
  piece.y = y;
  pieces_.push_back(piece);
}

// The band along a segment, without its ends' dots. Win32 puts a level or
// upright segment's band half the pen above or left of it (the extra pixel of
// an even width there too); a slanted one's corners are the segment's ends
// moved half the pen's width across it, rounded to pixels, one side taking
// the rounding's extra half pixel.
void WideOutline::AddSegment(const Point64& a, const Point64& b) {
  const Coord dx = b.x - a.x, dy = b.y - a.y;
  if (dx == 0 && dy == 0) return;
  if (dy == 0) {
    AddDots(std::min(a.x, b.x), std::max(a.x, b.x), a.y);
    return;
  }
  Piece piece{};
  if (dx == 0) {
    piece.kind = Piece::kBox;
    piece.x0 = a.x - width_ / 2;
    piece.x1 = piece.x0 + width_;
    piece.top = std::min(a.y, b.y);
    piece.bottom = std::max(a.y, b.y);
    pieces_.push_back(piece);
    return;
  }
  const double length = std::hypot(double(dx), double(dy));
  const double across = double(width_) * double(std::abs(dy)) / length;
  const double down = double(width_) * double(std::abs(dx)) / length;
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
  piece.kind = Piece::kBand;
  const Coord x[4] = {a.x - narrowX, a.x + wideX, b.x + wideX, b.x - narrowX};
  const Coord y[4] = {a.y + narrowY, a.y - wideY, b.y - wideY, b.y + narrowY};
  std::copy(x, x + 4, piece.cornerX);
  std::copy(y, y + 4, piece.cornerY);
  piece.top = *std::min_element(y, y + 4);
  piece.bottom = *std::max_element(y, y + 4);
  pieces_.push_back(piece);
}

void WideOutline::Finish() {
  std::stable_sort(pieces_.begin(), pieces_.end(), [](const Piece& a, const Piece& b) { return a.top < b.top; });
  if (pieces_.empty()) return;
  top_ = pieces_.front().top;
  bottom_ = top_;
  for (const Piece& piece : pieces_) bottom_ = std::max(bottom_, piece.bottom);
}

// Row offset of the dot, 0 at its top.
Span WideOutline::DotRow(Coord offset) const {
  if (!dot_.empty()) return dot_[size_t(offset)];
  // The circle through the centres of the outermost pixels of the dot's
  // box, in doubled coordinates about its centre.
  const double radius = double(width_ - 1), v = double(2 * offset - (width_ - 1));
  const double reach = std::sqrt(std::max(0.0, radius * radius - v * v));
  const Coord left = Coord(std::ceil((width_ - 1 - reach) / 2)), right = Coord(std::floor((width_ - 1 + reach) / 2));
  return Span{left - width_ / 2, right + 1 - width_ / 2};
}

Span WideOutline::PieceRow(const Piece& piece, Coord y) const {
  switch (piece.kind) {
    case Piece::kDots: {
      Span dot = DotRow(y - piece.top);
      if (dot.x0 < dot.x1) return Span{piece.x0 + dot.x0, piece.x1 + dot.x1};
      return Span{piece.x0, piece.x1};
    }
    case Piece::kBox:
      return Span{piece.x0, piece.x1};
    case Piece::kBand:
      return ConvexRow(piece.cornerX, piece.cornerY, 4, y);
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
