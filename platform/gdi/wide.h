// The pixels a wide pen covers along a path, as Win32 strokes it: the pen's
// round dot at every point of the path and, along each segment between two
// points, a band as wide as the pen. Produced a row at a time, each pixel
// once however the pieces overlap.
#ifndef PLATFORM_GDI_WIDE_H
#define PLATFORM_GDI_WIDE_H

#include "ellipse_path.h"
#include "spans.h"

#include <vector>

namespace gdi {

struct Point64 {
  Coord x, y;
};

class WideOutline {
 public:
  // Along a polyline; closed joins the last point back to the first.
  WideOutline(const Point64* points, int count, bool closed, int width);
  // Along the runs of a closed path of neighbouring pixels (an ellipse's).
  WideOutline(const std::vector<PathRun>& runs, int width);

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
    Coord x0, x1, y;
    // kBand: the band's corners, in order round it.
    Coord cornerX[4], cornerY[4];
  };
  void MakeDot();
  void AddDots(Coord x0, Coord x1, Coord y);
  void AddSegment(const Point64& a, const Point64& b);
  void Finish();
  Span PieceRow(const Piece& piece, Coord y) const;
  Span DotRow(Coord offset) const;

  int width_;
  std::vector<Span> dot_;  // the dot's rows from the top, relative to its centre
  std::vector<Piece> pieces_;  // by top row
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
