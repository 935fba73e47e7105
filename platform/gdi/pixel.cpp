// Single pixels. SetPixel writes under the DC's mix mode, as Win32's does
// (R2_XORPEN over white gives the colour's inverse), and returns the colour
// asked for, not the pixel that results.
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
  *pixel = gdi::Apply(gdi::MixFor(dc->rop2, color), *pixel & gdi::kRgbMask);
  return color & 0x00FFFFFF;
}
