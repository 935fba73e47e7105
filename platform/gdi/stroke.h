// How the DC's pen strokes: not at all, as a thin (cosmetic) line with a dash
// pattern, or as a wide solid line with round ends and joins.
#ifndef PLATFORM_GDI_STROKE_H
#define PLATFORM_GDI_STROKE_H

#include "gdi_canvas.h"

#include <algorithm>
#include <cstdint>

namespace gdi {

// A cosmetic dash pattern: lengths in pixels, on and off in turn. count 0 is solid.
struct Dash {
  const int* lengths = nullptr;
  int count = 0;
  int period = 0;
};

struct Stroke {
  enum Kind { Null, Thin, Wide } kind = Null;
  int width = 1;  // Wide: the pen's width in pixels
  bool insideFrame = false;  // Wide: PS_INSIDEFRAME keeps a closed figure's stroke inside its box
  Dash dash;      // Thin
  Ink pen;        // the pen colour under the DC's mix mode
  Ink gap;        // Thin and dashed: the background colour, or nothing when TRANSPARENT
};

Stroke StrokeFor(const DC& dc);

// Follows a dash pattern one pixel at a time.
class DashCursor {
 public:
  DashCursor(const Dash& dash, Coord step) : dash_(dash) {
    if (dash.count == 0) return;
    Coord at = step % dash.period;
    if (at < 0) at += dash.period;
    while (at >= dash.lengths[index_]) at -= dash.lengths[index_++];
    left_ = dash.lengths[index_] - int(at);
  }
  bool On() const { return (index_ & 1) == 0; }
  void Next() {
    if (dash_.count == 0 || --left_ > 0) return;
    index_ = index_ + 1 == dash_.count ? 0 : index_ + 1;
    left_ = dash_.lengths[index_];
  }
  // Pixels until the state changes (unbounded for a solid pen).
  Coord Left() const { return dash_.count == 0 ? INT64_MAX : left_; }
  // Moves on by count pixels, count <= Left().
  void Skip(Coord count) {
    if (dash_.count == 0) return;
    left_ -= int(count);
    if (left_ > 0) return;
    index_ = index_ + 1 == dash_.count ? 0 : index_ + 1;
    left_ = dash_.lengths[index_];
  }

 private:
  const Dash& dash_;
  int index_ = 0;
  int left_ = 0;
};

// Walks a thin line from (x0, y0) up to, not including, (x1, y1), as GDI
// steps it: one pixel per step along the major axis, the minor coordinate
// rounded to nearest. A minor coordinate half-way between two pixels goes to
// the smaller one, whichever way the line runs (observed on Win32 for every
// octant: (1,1)-(9,5) steps (1,1) (2,1) (3,2), and (9,5)-(1,1) steps (9,5) (8,4)). run(y, xa, xb, on) gets
// each horizontal run of pixels inside clip that share a dash state. *step
// is the dash position of the first pixel and is advanced by the line's length.
template <typename Run>
void WalkThinLine(Coord x0, Coord y0, Coord x1, Coord y1, const Box& clip, const Dash& dash, Coord* step,
                  Run&& run) {
  const Coord dx = x1 - x0, dy = y1 - y0;
  const Coord adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const Coord n = std::max(adx, ady);
  const Coord first = *step;
  *step += n;
  if (n == 0) return;
  const bool xMajor = adx >= ady;
  const Coord majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const Coord minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const Coord major0 = xMajor ? x0 : y0, minor0 = xMajor ? y0 : x0;
  const Coord minorLength = xMajor ? ady : adx;
  const Coord majorLo = xMajor ? clip.left : clip.top, majorHi = xMajor ? clip.right : clip.bottom;
  const Coord minorLo = xMajor ? clip.top : clip.left, minorHi = xMajor ? clip.bottom : clip.right;

  // Only the steps whose major coordinate is inside the clip are visited,
  // so a line far longer than the surface costs no more than the surface.
  Coord from = majorStep > 0 ? majorLo - major0 : major0 - (majorHi - 1);
  Coord to = majorStep > 0 ? majorHi - major0 : major0 - majorLo + 1;
  from = std::max<Coord>(from, 0);
  to = std::min(to, n);
  if (from >= to) return;

  DashCursor cursor(dash, first + from);
  if (minorLength == 0) {
    // A horizontal or vertical line goes out a dash at a time, not a pixel at a time.
    if (minor0 < minorLo || minor0 >= minorHi) return;
    for (Coord i = from; i < to;) {
      Coord count = std::min(cursor.Left(), to - i);
      Coord a = major0 + majorStep * i, b = major0 + majorStep * (i + count - 1);
      Coord lo = std::min(a, b), hi = std::max(a, b) + 1;
      if (xMajor)
        run(minor0, lo, hi, cursor.On());
      else
        for (Coord y = lo; y < hi; y++) run(y, minor0, minor0 + 1, cursor.On());
      cursor.Skip(count);
      i += count;
    }
    return;
  }

  // Minor offset of step i: floor((2 * i * minorLength + n) / (2 * n)) when the
  // minor coordinate falls, one less at a tie when it rises.
  const Coord twoN = 2 * n;
  __int128 start = __int128(2) * from * minorLength + n - (minorStep > 0 ? 1 : 0);
  Coord offset = Coord(start / twoN);
  Coord error = Coord(start % twoN);

  bool open = false;
  Coord runY = 0, runX0 = 0, runX1 = 0;
  bool runOn = true;
  for (Coord i = from; i < to; i++) {
    Coord major = major0 + majorStep * i;
    Coord minor = minor0 + minorStep * offset;
    if (minor >= minorLo && minor < minorHi) {
      Coord x = xMajor ? major : minor, y = xMajor ? minor : major;
      bool on = cursor.On();
      if (open && y == runY && on == runOn && (x == runX1 || x == runX0 - 1)) {
        runX0 = std::min(runX0, x);
        runX1 = std::max(runX1, x + 1);
      } else {
        if (open) run(runY, runX0, runX1, runOn);
        open = true;
        runY = y;
        runX0 = x;
        runX1 = x + 1;
        runOn = on;
      }
    }
    error += 2 * minorLength;
    if (error >= twoN) {
      error -= twoN;
      offset++;
    }
    cursor.Next();
  }
  if (open) run(runY, runX0, runX1, runOn);
}

}  // namespace gdi

#endif
