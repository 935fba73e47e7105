// Weak stand-ins for the object and DC calls text and the user32 drawing
// helpers rely on, so those build and can be tried before the graphics
// engine's own definitions are linked in; any strong definition replaces
// these. FIXME: delete this file once gdi/objects.cpp and gdi/dc.cpp exist.
#include <windows.h>

#include "gdi_internal.h"
#include "handles.h"

#define PLATFORM_WEAK __attribute__((weak))

namespace gdi {

PLATFORM_WEAK DC* LookupDC(HDC dc) { return handles::As<DC>(dc, handles::Kind::DC); }

PLATFORM_WEAK Brush* LookupBrush(HBRUSH brush) { return handles::As<Brush>(brush, handles::Kind::Brush); }

PLATFORM_WEAK HDC CreateTargetDC(uint32_t* pixels, int width, int height, int stride, int originX, int originY,
                                 const RECT* clip, int clipCount, HWND window) {
  DC* dc = new DC;
  dc->pixels = pixels;
  dc->width = width;
  dc->height = height;
  dc->stride = stride;
  dc->originX = originX;
  dc->originY = originY;
  dc->window = window;
  if (clip) {
    dc->clipped = true;
    dc->clip.assign(clip, clip + (clipCount > 0 ? clipCount : 0));
  }
  HDC handle = static_cast<HDC>(handles::Add(handles::Kind::DC, dc));
  if (!handle) delete dc;
  return handle;
}

PLATFORM_WEAK void DeleteTargetDC(HDC handle) {
  DC* dc = LookupDC(handle);
  if (!dc) return;
  handles::Remove(handle);
  delete dc;
}

}  // namespace gdi

namespace {

HBRUSH AddBrush(gdi::Brush* brush) {
  HBRUSH handle = static_cast<HBRUSH>(handles::Add(handles::Kind::Brush, brush));
  if (!handle) delete brush;
  return handle;
}

}  // namespace

PLATFORM_WEAK HBRUSH CreateSolidBrush(COLORREF color) {
  gdi::Brush* brush = new gdi::Brush;
  brush->color = color & 0x00FFFFFFu;
  return AddBrush(brush);
}

PLATFORM_WEAK BOOL DeleteObject(HGDIOBJ object) {
  switch (handles::KindOf(object)) {
    case handles::Kind::Brush: {
      gdi::Brush* brush = gdi::LookupBrush(static_cast<HBRUSH>(object));
      if (!brush->stock) {
        handles::Remove(object);
        delete brush;
      }
      return TRUE;
    }
    case handles::Kind::Font:
      gdi::DestroyFont(handles::As<gdi::Font>(object, handles::Kind::Font));
      return TRUE;
    default:
      return FALSE;
  }
}

PLATFORM_WEAK HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return nullptr;
  gdi::Brush* brush = new gdi::Brush;
  brush->style = BS_HATCHED;
  brush->hatch = hatch;
  brush->color = color & 0x00FFFFFFu;
  return AddBrush(brush);
}
