// The pixels a wide pen covers along a path, as Win32 strokes it: the pen's
// round dot at every point of the path and, along each segment between two
// points, a band as wide as the pen. Produced a row at a time, each pixel
// once however the pieces overlap.
#ifndef PLATFORM_GDI_WIDE_H
#define PLATFORM_GDI_WIDE_H

#include "spans.h"

#include <vector>

namespace gdi {

struct Point64 {
  Coord x, y;
};

// A wide pen's round dot: the region Win32's CreateEllipticRgn gives for the
// pen's width plus one about the point, which is the inside of the ellipse
// path of a width x width box (a 3-wide dot is a plus); a 2-wide dot is a
// square. Even widths reach a pixel further left and up than right and down.
class PenDot {
 public:
  explicit PenDot(int width);
  // Rows of the dot relative to its point's row: [Top(), Top() + width).
  Coord Top() const { return -(width_ / 2); }
  // The dot's columns on row offset (from Top() on), relative to its point.
  // Every row holds the point's own column.
  Span Row(Coord offset) const;

 private:
  int width_;
  std::vector<Span> rows_;  // from the top; empty for a dot too wide to keep
};

// The corners of the band a pen of width strokes along the slanted segment
// from a to b (neither level nor upright), in order round it: the ends moved
// half the pen across the segment, rounded to pixels, one side taking the
// rounding's extra half pixel.
void BandCorners(const Point64& a, const Point64& b, int width, Coord* x, Coord* y);

// Row y of a convex polygon, as Win32 fills polygon regions.
Span ConvexRow(const Coord* x, const Coord* y, int count, Coord row);

class WideOutline {
 public:
  // Along a polyline; closed joins the last point back to the first.
  WideOutline(const Point64* points, int count, bool closed, int width);

  Coord Top() const { return top_; }
  Coord Bottom() const { return bottom_; }  // one past the last row
  // The covered spans of row y, sorted and disjoint. Rows asked in
  // increasing order cost only the pieces that reach them.
  void Row(Coord y, std::vector<Span>* spans) const;

 private:
  // A piece of the outline, covering rows [top, bottom).
  struct Piece {
    enum Kind { kDots, kBox, kBand } kind;
    Coord top, bottom;
    // kDots: the dot at each point from (x0, y) to (x1, y), and the segment between.
    // kBox: columns [x0, x1).
    // kBand: corners x0 of bandX_ and bandY_, four of them.
    Coord x0, x1, y;
  };

  void AddDots(Coord x0, Coord x1, Coord y);
  void AddSegment(const Point64& a, const Point64& b);
  Span PieceRow(const Piece& piece, Coord y) const;

  int width_;
  PenDot dot_;
  std::vector<Piece> pieces_;  // by top row
  std::vector<Coord> bandX_, bandY_;
  Coord top_ = 0, bottom_ = 0;
  // Where the last Row() left off.
  mutable Coord lastRow_ = INT64_MIN;
  mutable size_t nextPiece_ = 0;
  mutable std::vector<size_t> active_;
};

// Fills a wide pen's outline.
void DrawWide(const Canvas& canvas, const WideOutline& outline, const Ink& ink);

}  // namespace gdi

#endif
