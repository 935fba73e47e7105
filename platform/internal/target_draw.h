// Span helpers for drawing straight into a DC's target pixels: every write is
// limited to the target and to the DC's clip rectangles.
#ifndef PLATFORM_GDI_TARGET_DRAW_H
#define PLATFORM_GDI_TARGET_DRAW_H

#include <algorithm>
#include <cstdint>

#include "gdi_internal.h"

namespace gdi {
namespace target {

// COLORREF is 0x00BBGGRR; target pixels are 0x00RRGGBB.
inline uint32_t PixelOf(COLORREF color) {
  return ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}

inline bool IsEmpty(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

inline RECT Intersect(const RECT& a, const RECT& b) {
  RECT r = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
  return r;
}

// A target coordinate, kept far enough inside LONG that sums cannot overflow.
inline LONG Clamp(long long value) {
  const long long limit = 0x3FFFFFFF;
  return LONG(std::min(std::max(value, -limit), limit));
}

// A logical rectangle in target coordinates.
inline RECT FromLogical(const DC& dc, long long left, long long top, long long right, long long bottom) {
  RECT r = {Clamp(left + dc.originX), Clamp(top + dc.originY), Clamp(right + dc.originX),
            Clamp(bottom + dc.originY)};
  return r;
}

// Calls draw(part) for each part of rect (target coordinates) that drawing
// into dc may touch.
template <typename Draw>
void ForEachPart(const DC& dc, const RECT& rect, Draw draw) {
  if (!dc.pixels || dc.width <= 0 || dc.height <= 0) return;
  RECT bounds = {0, 0, dc.width, dc.height};
  RECT inside = Intersect(rect, bounds);
  if (IsEmpty(inside)) return;
  if (!dc.clipped) {
    draw(inside);
    return;
  }
  for (const RECT& clip : dc.clip) {
    RECT part = Intersect(inside, clip);
    if (!IsEmpty(part)) draw(part);
  }
}

inline uint32_t* Row(const DC& dc, int y) { return dc.pixels + size_t(y) * size_t(dc.stride); }

// Fills rect (target coordinates) with pixel.
inline void Fill(const DC& dc, const RECT& rect, uint32_t pixel) {
  ForEachPart(dc, rect, [&](const RECT& part) {
    for (LONG y = part.top; y < part.bottom; ++y) std::fill(Row(dc, y) + part.left, Row(dc, y) + part.right, pixel);
  });
}

// Xors rect (target coordinates) with mask.
inline void Xor(const DC& dc, const RECT& rect, uint32_t mask) {
  ForEachPart(dc, rect, [&](const RECT& part) {
    for (LONG y = part.top; y < part.bottom; ++y) {
      uint32_t* row = Row(dc, y);
      for (LONG x = part.left; x < part.right; ++x) row[x] ^= mask;
    }
  });
}

// A copy of dc whose drawing is further limited to rect (target coordinates).
inline DC ClippedTo(const DC& dc, const RECT& rect) {
  DC copy = dc;
  copy.clip.clear();
  RECT bounds = {0, 0, dc.width, dc.height};
  if (!dc.clipped) {
    RECT part = Intersect(rect, bounds);
    if (!IsEmpty(part)) copy.clip.push_back(part);
  } else {
    for (const RECT& clip : dc.clip) {
      RECT part = Intersect(rect, clip);
      if (!IsEmpty(part)) copy.clip.push_back(part);
    }
  }
  copy.clipped = true;
  return copy;
}

}  // namespace target
}  // namespace gdi

#endif
