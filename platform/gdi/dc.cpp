// Device contexts: memory DCs over a selected bitmap, and target DCs over
// pixels the window manager owns. Both draw through the same rasterizer.
#include "objects.h"

#include "handles.h"
#include "rectangle.h"

#include <algorithm>
#include <new>

namespace gdi {
namespace {

std::vector<DC*>& LiveDCs() {
  static std::vector<DC*> list;
  return list;
}

HDC Register(DC* dc) {
  HDC handle = static_cast<HDC>(handles::Add(handles::Kind::DC, dc));
  if (!handle) {
    delete dc;
    return nullptr;
  }
  LiveDCs().push_back(dc);
  return handle;
}

void Unregister(HDC handle, DC* dc) {
  std::vector<DC*>& list = LiveDCs();
  list.erase(std::remove(list.begin(), list.end(), dc), list.end());
  handles::Remove(handle);
  delete dc;
}

// What a new DC starts with, as Win32 gives it.
void SetDefaults(DC* dc) {
  dc->pen = StockPen(BLACK_PEN);
  dc->brush = StockBrush(WHITE_BRUSH);
  dc->font = StockFont(SYSTEM_FONT);
}

}  // namespace

DC* LookupDC(HDC dc) { return handles::As<DC>(dc, handles::Kind::DC); }

bool SelectedInAnyDC(HGDIOBJ object) {
  for (DC* dc : LiveDCs())
    if (dc->pen == object || dc->brush == object || dc->font == object || dc->bitmap == object) return true;
  return false;
}

void AttachBitmap(DC* dc, HBITMAP handle, Bitmap* bitmap) {
  dc->bitmap = handle;
  dc->pixels = bitmap->pixels.data();
  dc->width = bitmap->width;
  dc->height = bitmap->height;
  dc->stride = bitmap->width;
}

HDC CreateTargetDC(uint32_t* pixels, int width, int height, int stride, int originX, int originY,
                   const RECT* clip, int clipCount, HWND window) {
  if (!pixels || width <= 0 || height <= 0 || stride < width || clipCount < 0) return nullptr;
  DC* dc = new (std::nothrow) DC;
  if (!dc) return nullptr;
  dc->pixels = pixels;
  dc->width = width;
  dc->height = height;
  dc->stride = stride;
  dc->originX = originX;
  dc->originY = originY;
  dc->window = window;
  dc->clipped = clip != nullptr;
  // Clip rectangles are kept inside the target, so no primitive can reach past it.
  const RECT whole = {0, 0, width, height};
  for (int i = 0; clip && i < clipCount; i++) {
    RECT r = rectangle::Intersection(clip[i], whole);
    if (!rectangle::Empty(r)) dc->clip.push_back(r);
  }
  SetDefaults(dc);
  return Register(dc);
}

void DeleteTargetDC(HDC handle) {
  DC* dc = LookupDC(handle);
  if (dc && !dc->memory) Unregister(handle, dc);
}

}  // namespace gdi

using gdi::DC;

HDC CreateCompatibleDC(HDC reference) {
  if (reference && !gdi::LookupDC(reference)) return nullptr;
  DC* dc = new (std::nothrow) DC;
  if (!dc) return nullptr;
  dc->memory = true;
  gdi::SetDefaults(dc);
  HBITMAP placeholder = gdi::PlaceholderBitmap();
  gdi::Bitmap* bitmap = gdi::LookupBitmap(placeholder);
  bitmap->selectedCount++;
  gdi::AttachBitmap(dc, placeholder, bitmap);
  HDC handle = gdi::Register(dc);
  if (!handle) bitmap->selectedCount--;
  return handle;
}

BOOL DeleteDC(HDC handle) {
  DC* dc = gdi::LookupDC(handle);
  // Window DCs go back through the window manager, not DeleteDC.
  if (!dc || !dc->memory) return FALSE;
  if (gdi::Bitmap* bitmap = gdi::LookupBitmap(dc->bitmap)) bitmap->selectedCount--;
  gdi::Unregister(handle, dc);
  return TRUE;
}

int GetDeviceCaps(HDC handle, int index) {
  DC* dc = gdi::LookupDC(handle);
  if (!dc) return 0;
  switch (index) {
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case HORZRES: return dc->width;
    case VERTRES: return dc->height;
    default: return 0;
  }
}

int SetROP2(HDC handle, int mode) {
  DC* dc = gdi::LookupDC(handle);
  if (!dc || mode < R2_BLACK || mode > R2_WHITE) return 0;
  int old = dc->rop2;
  dc->rop2 = mode;
  return old;
}

int GetROP2(HDC handle) {
  DC* dc = gdi::LookupDC(handle);
  return dc ? dc->rop2 : 0;
}

COLORREF SetBkColor(HDC handle, COLORREF color) {
  DC* dc = gdi::LookupDC(handle);
  if (!dc) return CLR_INVALID;
  COLORREF old = dc->bkColor;
  dc->bkColor = color;
  return old;
}

COLORREF GetBkColor(HDC handle) {
  DC* dc = gdi::LookupDC(handle);
  return dc ? dc->bkColor : CLR_INVALID;
}

int SetBkMode(HDC handle, int mode) {
  DC* dc = gdi::LookupDC(handle);
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  int old = dc->bkMode;
  dc->bkMode = mode;
  return old;
}

int GetBkMode(HDC handle) {
  DC* dc = gdi::LookupDC(handle);
  return dc ? dc->bkMode : 0;
}

COLORREF SetTextColor(HDC handle, COLORREF color) {
  DC* dc = gdi::LookupDC(handle);
  if (!dc) return CLR_INVALID;
  COLORREF old = dc->textColor;
  dc->textColor = color;
  return old;
}

COLORREF GetTextColor(HDC handle) {
  DC* dc = gdi::LookupDC(handle);
  return dc ? dc->textColor : CLR_INVALID;
}

BOOL MoveToEx(HDC handle, int x, int y, LPPOINT oldPosition) {
  DC* dc = gdi::LookupDC(handle);
  if (!dc) return FALSE;
  if (oldPosition) *oldPosition = dc->position;
  dc->position = POINT{x, y};
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC handle, LPPOINT position) {
  DC* dc = gdi::LookupDC(handle);
  if (!dc || !position) return FALSE;
  *position = dc->position;
  return TRUE;
}
