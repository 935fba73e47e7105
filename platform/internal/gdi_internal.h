// What the rest of the layer shares with the graphics engine: the object
// records behind GDI handles, and device contexts that draw into a window's
// pixels for the window manager.
#ifndef PLATFORM_GDI_INTERNAL_H
#define PLATFORM_GDI_INTERNAL_H

#include <windows.h>

#include <cstdint>
#include <vector>

#include "bitmap_limits.h"
#include "pixel_memory.h"

namespace gdi {

// A display-compatible bitmap: 0x00RRGGBB, top-down rows, stride == width.
struct Bitmap {
  int width = 0;
  int height = 0;
  PixelBuffer pixels;
  // A number no other bitmap or state of this one ever had: given when the
  // bitmap is made and again at every write to its pixels (MarkChanged), so
  // what is worked out from the pixels can be kept under it.
  uint64_t version = 0;
  int selectedCount = 0;  // memory DCs holding it; DeleteObject refuses while > 0
  bool stock = false;     // the 1x1 placeholder of new memory DCs
};

struct Pen {
  int style = PS_SOLID;
  int width = 0;
  COLORREF color = 0;
  bool stock = false;
};

struct Brush {
  int style = BS_SOLID;
  COLORREF color = 0;
  int hatch = 0;
  // BS_PATTERN: the brush's own copy of the bitmap's pixels.
  int patternWidth = 0;
  int patternHeight = 0;
  std::vector<uint32_t> pattern;
  bool stock = false;
};

struct Font;  // owned by gdi/text.cpp

struct DC {
  // Where drawing lands: the selected bitmap's pixels for a memory DC, a
  // window's pixels for a window DC. Coordinates given to the DC are logical;
  // logical (0,0) is target (originX, originY).
  uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
  int originX = 0;
  int originY = 0;
  // Clip rectangles in target coordinates, non-overlapping. Empty with
  // clipped == true means nothing is drawn; clipped == false means the whole target.
  bool clipped = false;
  std::vector<RECT> clip;

  bool memory = false;
  HBITMAP bitmap = nullptr;  // memory DCs
  HWND window = nullptr;     // window DCs

  HPEN pen = nullptr;
  HBRUSH brush = nullptr;
  HFONT font = nullptr;
  int rop2 = R2_COPYPEN;
  COLORREF bkColor = 0x00FFFFFF;
  COLORREF textColor = 0;
  int bkMode = OPAQUE;
  POINT position = {0, 0};
};

DC* LookupDC(HDC dc);
Bitmap* LookupBitmap(HBITMAP bitmap);
Pen* LookupPen(HPEN pen);
Brush* LookupBrush(HBRUSH brush);

// A new bitmap, all black, or null when the size is 0 or past the limits.
// With zero given, for a decoder that writes every pixel, the pixels may be
// those a bitmap freed before left, and *zero says whether they are black.
HBITMAP CreateBitmap(int width, int height, bool* zero = nullptr);

// Every path that writes a bitmap's pixels calls this first.
void MarkChanged(Bitmap* bitmap);

// A DC drawing into pixels owned by the caller (a window's surface). clip is in
// target coordinates; clipCount 0 with clip null means the whole target.
HDC CreateTargetDC(uint32_t* pixels, int width, int height, int stride, int originX, int originY,
                   const RECT* clip, int clipCount, HWND window);
void DeleteTargetDC(HDC dc);

// Fonts live in gdi/text.cpp; the object code calls these for SelectObject,
// DeleteObject, GetObjectA and GetStockObject.
void DestroyFont(Font* font);
HFONT StockFont(int index);  // SYSTEM_FONT, DEFAULT_GUI_FONT
int GetFontObject(Font* font, int size, void* buffer);  // fills a LOGFONTA

}  // namespace gdi

#endif
