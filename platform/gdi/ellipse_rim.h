// A wide pen's ring round an ellipse: the pen's dot on every pixel of the
// ellipse's path and a band along every diagonal step of it, as Win32 strokes
// the path. Worked out row by row from the path's quarter, whose four mirror
// images are the whole path, so nothing is kept per pixel of the path.
#ifndef PLATFORM_GDI_ELLIPSE_RIM_H
#define PLATFORM_GDI_ELLIPSE_RIM_H

#include "ellipse_path.h"
#include "wide.h"

#include <vector>

namespace gdi {

class EllipseRim {
 public:
  EllipseRim(const EllipsePath& path, int width);
  // The covered spans of row y, sorted and disjoint.
  void Row(Coord y, std::vector<Span>* spans) const;

 private:
  // Row y of the band of a diagonal step in direction (kDiagonalSteps) from start.
  Span BandRow(int direction, Point64 start, Coord y) const;

  const EllipsePath& path_;
  int width_;
  PenDot dot_;
  // The band of a diagonal step from (0, 0), one per direction (up-left,
  // down-left, down-right, up-right: the quarters in path order), by row from
  // its top.
  std::vector<Span> bandRows_[4];
  Coord bandTop_[4];
};

}  // namespace gdi

#endif
