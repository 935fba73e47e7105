// What every primitive draws through: the DC's pixels and clip rectangles,
// and inks that colour whole row segments under the DC's mix mode. Memory DCs
// and window DCs share all of it.
#ifndef PLATFORM_GDI_CANVAS_H
#define PLATFORM_GDI_CANVAS_H

#include "gdi_internal.h"
#include "mix.h"

#include <cstdint>

namespace gdi {

// Coordinates inside primitives are 64-bit so no Win32 int argument can overflow.
using Coord = int64_t;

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

  Canvas() = default;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
};

// False when the DC can draw nothing (no pixels, empty clip).
bool CanvasFor(const DC& dc, Canvas* canvas);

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

// Colours logical row y from x0 up to (not including) x1, clipped.
void FillSpan(const Canvas& canvas, Coord y, Coord x0, Coord x1, const Ink& ink);
// True when logical (x, y) is a pixel the DC may touch; *pixel is set to it.
bool PixelAt(const Canvas& canvas, Coord x, Coord y, uint32_t** pixel);
// Every row of a logical rectangle [x0, x1) x [y0, y1).
void FillBox(const Canvas& canvas, Coord x0, Coord y0, Coord x1, Coord y1, const Ink& ink);

}  // namespace gdi

#endif
