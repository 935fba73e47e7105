// Filled figures within a box: left and top edges in, right and bottom out.
#ifndef PLATFORM_GDI_FIGURES_H
#define PLATFORM_GDI_FIGURES_H

#include "gdi_canvas.h"

namespace gdi {

// The box with its corners put in order: left < right, top < bottom, or empty.
Box OrderedBox(int x0, int y0, int x1, int y1);
// Rectangle's drawing, also used for ellipses too small to be round.
void DrawRectangle(const DC& dc, const Box& box);

}  // namespace gdi

#endif
