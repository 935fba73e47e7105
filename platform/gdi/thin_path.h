// A thin (cosmetic) pen along a path: what Polyline, LineTo and a thin
// Polygon's outline draw.
#ifndef PLATFORM_GDI_THIN_PATH_H
#define PLATFORM_GDI_THIN_PATH_H

#include "stroke.h"
#include "wide.h"

namespace gdi {

// Each segment leaves out its end point, which the next one starts with, and
// the dash pattern runs on from segment to segment. Segments are drawn one
// after another, so a pixel two of them cover is written by each, as Win32
// writes it (visible under the xor-like mix modes). closed adds the segment
// from the last point back to the first.
void DrawThinPath(const Canvas& canvas, const Stroke& stroke, const Point64* points, int count, bool closed);

}  // namespace gdi

#endif
