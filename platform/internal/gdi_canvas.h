// What every primitive draws through: the DC's pixels and clip rectangles,
// and inks that colour whole row segments under the DC's mix mode. Memory DCs
// and window DCs share all of it.
#ifndef PLATFORM_GDI_CANVAS_H
#define PLATFORM_GDI_CANVAS_H

#include "gdi_internal.h"
#include "mix.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace gdi {

// Coordinates inside primitives are 64-bit so no Win32 int argument can overflow.
using Coord = int64_t;

// A logical rectangle: left and top edges in, right and bottom out.
struct Box {
  Coord left, top, right, bottom;
  Coord Width() const { return right - left; }
  Coord Height() const { return bottom - top; }
};

// Where a primitive lands. rects are in target coordinates, inside the pixels
// and not overlapping, so each pixel is reached at most once per span.
struct Canvas {
  uint32_t* pixels = nullptr;
  int stride = 0;
  int originX = 0, originY = 0;
  const RECT* rects = nullptr;
  int rectCount = 0;
  // Logical bounds of all rects: primitives clip against it before stepping.
  Coord left = 0, top = 0, right = 0, bottom = 0;
  RECT whole{};  // the single rect of an unclipped DC
  // The run of neighbouring pixels painted last, so the next piece can keep
  // the processor's read stream going (canvas.cpp).
  mutable const uint32_t* runEnd = nullptr;
  mutable ptrdiff_t runLength = 0;

  Canvas() = default;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
};

// The block PatBlt fills from (x, y) with the given extents. A negative
// extent reaches left or up from (x, y), taking in column x (row y) itself
// and leaving out x + width (observed on Win32: x = 3 with width -2 fills
// columns 2 and 3).
inline Box BlockFromExtent(Coord x, Coord y, Coord width, Coord height) {
  Box box{x, y, x + width, y + height};
  if (width < 0) box.left = x + width + 1, box.right = x + 1;
  if (height < 0) box.top = y + height + 1, box.bottom = y + 1;
  return box;
}

// False when the DC can draw nothing (no pixels, empty clip).
bool CanvasFor(const DC& dc, Canvas* canvas);
inline Box BoundsOf(const Canvas& canvas) { return Box{canvas.left, canvas.top, canvas.right, canvas.bottom}; }

// How a span is coloured.
struct Ink {
  enum Kind { None, Solid, Hatch, Pattern } kind = None;
  Mix solid;                          // Solid
  const uint8_t* hatchRows = nullptr; // Hatch: 8 rows, high bit leftmost
  Mix fore, back;                     // Hatch: set bits, clear bits
  const uint32_t* tile = nullptr;     // Pattern: the brush's own pixels
  int tileWidth = 0, tileHeight = 0;
  MixRule rule;                       // Pattern
};

Ink SolidInk(COLORREF color, int rop2);
// The brush under mix mode rop2, with the DC's background colour and mode for hatch gaps.
Ink BrushInk(const DC& dc, HBRUSH brush, int rop2);
inline Ink BrushInk(const DC& dc, HBRUSH brush) { return BrushInk(dc, brush, dc.rop2); }
// Gaps of styled lines: the background colour, or nothing in TRANSPARENT mode.
Ink GapInk(const DC& dc);
// False for the ink of a null brush or of transparent gaps.
inline bool Draws(const Ink& ink) { return ink.kind != Ink::None; }

// A run of pixels of one row that the DC may touch: count pixels starting
// at pixels, the first of them at logical (x, y).
struct Piece {
  uint32_t* pixels;
  int count;
  Coord x, y;
};

// The one way into a canvas's pixels: calls paint(piece) for each piece of
// logical row y from x0 up to (not including) x1 inside the clip.
template <typename Paint>
void ForEachPiece(const Canvas& canvas, Coord y, Coord x0, Coord x1, Paint&& paint) {
  if (y < canvas.top || y >= canvas.bottom) return;
  x0 = std::max(x0, canvas.left);
  x1 = std::min(x1, canvas.right);
  if (x0 >= x1) return;
  // Inside the bounds, target coordinates fit in an int.
  int ty = int(y + canvas.originY);
  int tx0 = int(x0 + canvas.originX);
  int tx1 = int(x1 + canvas.originX);
  uint32_t* row = canvas.pixels + ptrdiff_t(ty) * canvas.stride;
  for (int i = 0; i < canvas.rectCount; i++) {
    const RECT& r = canvas.rects[i];
    if (ty < r.top || ty >= r.bottom) continue;
    int from = std::max<int>(tx0, r.left);
    int to = std::min<int>(tx1, r.right);
    if (from < to) paint(Piece{row + from, to - from, Coord(from) - canvas.originX, y});
  }
}

// Colours logical row y from x0 up to (not including) x1, clipped.
void FillSpan(const Canvas& canvas, Coord y, Coord x0, Coord x1, const Ink& ink);
// True when logical (x, y) is a pixel the DC may touch; *pixel is set to it.
bool PixelAt(const Canvas& canvas, Coord x, Coord y, uint32_t** pixel);
// Every row of a logical rectangle [x0, x1) x [y0, y1).
void FillBox(const Canvas& canvas, Coord x0, Coord y0, Coord x1, Coord y1, const Ink& ink);

}  // namespace gdi

#endif
