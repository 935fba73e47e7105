#include "canvas.h"

#include <cmath>

// The square root of a whole number is never a whole number plus one half,
// so rounding to nearest meets no tie.
LONG CircleRadius(LONG cx, LONG cy, LONG px, LONG py) {
  double dx = static_cast<double>(cx) - px;
  double dy = static_cast<double>(cy) - py;
  return static_cast<LONG>(std::lround(std::sqrt(dx * dx + dy * dy)));
}
