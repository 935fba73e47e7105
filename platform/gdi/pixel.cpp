// Single pixels. Both calls ignore the mix mode, as Win32's do.
#include "gdi_canvas.h"

COLORREF GetPixel(HDC handle, int x, int y) {
  gdi::DC* dc = gdi::LookupDC(handle);
  gdi::Canvas canvas;
  uint32_t* pixel;
  // Outside the bitmap or the clip region there is no colour to report.
  if (!dc || !gdi::CanvasFor(*dc, &canvas) || !gdi::PixelAt(canvas, x, y, &pixel)) return CLR_INVALID;
  return gdi::ColorFromPixel(*pixel & gdi::kRgbMask);
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF color) {
  gdi::DC* dc = gdi::LookupDC(handle);
  gdi::Canvas canvas;
  uint32_t* pixel;
  if (!dc || !gdi::CanvasFor(*dc, &canvas) || !gdi::PixelAt(canvas, x, y, &pixel)) return CLR_INVALID;
  *pixel = gdi::PixelFromColor(color);
  return color & 0x00FFFFFF;
}
