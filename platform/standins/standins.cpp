// Weak stand-ins for calls other modules of the layer provide, so the window
// manager links and paints before those modules are in. This library comes
// after the platform library on every link line, so a real definition always
// wins; delete a stand-in (and this folder) once its module has landed.
#include <windows.h>

#include <algorithm>

#include "gdi_internal.h"

#define STANDIN __attribute__((weak))

// A solid fill of the rectangle, clipped to the DC's clip rectangles.
STANDIN int FillRect(HDC handle, const RECT* rect, HBRUSH brush) {
  gdi::DC* dc = gdi::LookupDC(handle);
  if (!dc || !rect) return 0;
  COLORREF color;
  uintptr_t value = uintptr_t(brush);
  if (value > 0 && value <= COLOR_MENUBAR + 1) {
    color = GetSysColor(int(value - 1));
  } else {
    gdi::Brush* b = gdi::LookupBrush(brush);
    if (!b) return 0;
    if (b->style == BS_NULL) return 1;
    color = b->color;
  }
  uint32_t pixel = ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
  RECT target = {rect->left + dc->originX, rect->top + dc->originY, rect->right + dc->originX,
                 rect->bottom + dc->originY};
  std::vector<RECT> clips = dc->clipped ? dc->clip : std::vector<RECT>{{0, 0, dc->width, dc->height}};
  for (const RECT& c : clips) {
    int left = std::max({target.left, c.left, LONG(0)});
    int top = std::max({target.top, c.top, LONG(0)});
    int right = std::min({target.right, c.right, LONG(dc->width)});
    int bottom = std::min({target.bottom, c.bottom, LONG(dc->height)});
    for (int y = top; y < bottom; ++y)
      std::fill(dc->pixels + size_t(y) * size_t(dc->stride) + left, dc->pixels + size_t(y) * size_t(dc->stride) + right,
                pixel);
  }
  return 1;
}
