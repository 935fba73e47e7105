// Lists of non-overlapping rectangles: update regions and clip lists.
#ifndef PLATFORM_USER_REGION_H
#define PLATFORM_USER_REGION_H

#include <windows.h>

#include "rectangle.h"

#include <vector>

namespace region {

using Rects = std::vector<RECT>;

using rectangle::Empty;
using rectangle::Intersection;
void Intersect(Rects& rects, const RECT& r);
void Subtract(Rects& rects, const RECT& r);
// Adds r so the list stays non-overlapping; a list grown past a few dozen
// pieces becomes its bounding box (more repaint, never less).
void Add(Rects& rects, const RECT& r);
void Offset(Rects& rects, int dx, int dy);
RECT Bounds(const Rects& rects);

}  // namespace region

#endif
