// Shared between the object, DC and stock code of the graphics engine.
#ifndef PLATFORM_GDI_OBJECTS_H
#define PLATFORM_GDI_OBJECTS_H

#include "gdi_internal.h"

namespace gdi {

// The 1x1 bitmap every new memory DC starts with. It is a stock object.
HBITMAP PlaceholderBitmap();
HPEN StockPen(int index);      // WHITE_PEN, BLACK_PEN, NULL_PEN, DC_PEN; else null
HBRUSH StockBrush(int index);  // WHITE_BRUSH..NULL_BRUSH, DC_BRUSH; else null

// True when a live DC has object selected (a pen, brush, font or bitmap).
bool SelectedInAnyDC(HGDIOBJ object);
// Points a memory DC's target fields at bitmap's pixels.
void AttachBitmap(DC* dc, HBITMAP handle, Bitmap* bitmap);

}  // namespace gdi

#endif
