// Rectangle arithmetic the whole layer shares. Right and bottom edges are
// outside a rectangle, so one whose right <= left or bottom <= top is empty.
#ifndef PLATFORM_INTERNAL_RECTANGLE_H
#define PLATFORM_INTERNAL_RECTANGLE_H

#include <windows.h>

#include <algorithm>

namespace rectangle {

inline bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// The common part of a and b; all zeros when they do not meet, as IntersectRect gives it.
inline RECT Intersection(const RECT& a, const RECT& b) {
  RECT r = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
  if (Empty(r)) r = {0, 0, 0, 0};
  return r;
}

// The smallest rectangle holding both; empty rectangles count like any other.
inline RECT Bounds(const RECT& a, const RECT& b) {
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

}  // namespace rectangle

#endif
