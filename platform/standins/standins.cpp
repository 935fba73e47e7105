// Weak stand-ins for calls other modules of the layer provide (kernel
// errors, the graphics engine's target DCs and solid fills, cursors), so the
// window manager links and paints before those modules are in. This library
// comes after the platform library on every link line, so a real definition
// always wins; delete a stand-in once its module has landed.
#include <windows.h>

#include <algorithm>

#include "gdi_internal.h"
#include "handles.h"

#define STANDIN __attribute__((weak))

namespace {
DWORD lastError = 0;
}

STANDIN DWORD GetLastError(void) { return lastError; }
STANDIN void SetLastError(DWORD error) { lastError = error; }
STANDIN HMODULE GetModuleHandleA(LPCSTR) { return reinterpret_cast<HMODULE>(uintptr_t(0x400000)); }
STANDIN HCURSOR LoadCursorA(HINSTANCE, LPCSTR) { return nullptr; }

namespace gdi {

STANDIN DC* LookupDC(HDC dc) { return handles::As<DC>(dc, handles::Kind::DC); }
STANDIN Brush* LookupBrush(HBRUSH brush) { return handles::As<Brush>(brush, handles::Kind::Brush); }

STANDIN HDC CreateTargetDC(uint32_t* pixels, int width, int height, int stride, int originX, int originY,
                           const RECT* clip, int clipCount, HWND window) {
  auto* dc = new DC;
  dc->pixels = pixels;
  dc->width = width;
  dc->height = height;
  dc->stride = stride;
  dc->originX = originX;
  dc->originY = originY;
  dc->clipped = clip != nullptr;
  if (clip) dc->clip.assign(clip, clip + clipCount);
  dc->window = window;
  return HDC(handles::Add(handles::Kind::DC, dc));
}

STANDIN void DeleteTargetDC(HDC handle) {
  DC* dc = LookupDC(handle);
  if (!dc) return;
  handles::Remove(handle);
  delete dc;
}

}  // namespace gdi

STANDIN HBRUSH CreateSolidBrush(COLORREF color) {
  auto* b = new gdi::Brush;
  b->style = BS_SOLID;
  b->color = color;
  return HBRUSH(handles::Add(handles::Kind::Brush, b));
}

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
    for (int y = top; y < bottom; ++y) std::fill(dc->pixels + size_t(y) * dc->stride + left, dc->pixels + size_t(y) * dc->stride + right, pixel);
  }
  return 1;
}

STANDIN BOOL DeleteObject(HGDIOBJ object) {
  gdi::Brush* b = gdi::LookupBrush(HBRUSH(object));
  if (!b || b->stock) return FALSE;
  handles::Remove(object);
  delete b;
  return TRUE;
}
