// The 16 binary mix modes, each on a known pixel, for the pen's line, the
// brush's fill and the background colour of dash gaps and hatch gaps alike.
#include <gtest/gtest.h>

#include "gdi_surface.h"

namespace {

const uint32_t P = 0x00F0AA0F;  // the drawing colour as a pixel
const uint32_t D = 0x00CC33C3;  // the pixel before drawing
const COLORREF kColor = RGB(0xF0, 0xAA, 0x0F);

struct MixCase {
  int mode;
  const char* name;
  uint32_t expected;
};

// The documented definitions, over the 24 colour bits.
const MixCase kModes[] = {
    {R2_BLACK, "R2_BLACK", 0},
    {R2_NOTMERGEPEN, "R2_NOTMERGEPEN", ~(P | D)},
    {R2_MASKNOTPEN, "R2_MASKNOTPEN", ~P & D},
    {R2_NOTCOPYPEN, "R2_NOTCOPYPEN", ~P},
    {R2_MASKPENNOT, "R2_MASKPENNOT", P & ~D},
    {R2_NOT, "R2_NOT", ~D},
    {R2_XORPEN, "R2_XORPEN", P ^ D},
    {R2_NOTMASKPEN, "R2_NOTMASKPEN", ~(P & D)},
    {R2_MASKPEN, "R2_MASKPEN", P & D},
    {R2_NOTXORPEN, "R2_NOTXORPEN", ~(P ^ D)},
    {R2_NOP, "R2_NOP", D},
    {R2_MERGENOTPEN, "R2_MERGENOTPEN", ~P | D},
    {R2_COPYPEN, "R2_COPYPEN", P},
    {R2_MERGEPENNOT, "R2_MERGEPENNOT", P | ~D},
    {R2_MERGEPEN, "R2_MERGEPEN", P | D},
    {R2_WHITE, "R2_WHITE", 0x00FFFFFF},
};

// Each way a figure colours a pixel, drawn on a 1x1 surface.
struct Painter {
  const char* name;
  void (*draw)(HDC dc);
};

const Painter kPainters[] = {
    {"pen of LineTo",
     [](HDC dc) {
       HPEN pen = CreatePen(PS_SOLID, 1, kColor);
       HGDIOBJ old = SelectObject(dc, pen);
       MoveToEx(dc, 0, 0, nullptr);
       LineTo(dc, 1, 0);
       DeleteObject(SelectObject(dc, old));
     }},
    {"wide pen of Ellipse",
     [](HDC dc) {
       HPEN pen = CreatePen(PS_SOLID, 3, kColor);
       HGDIOBJ old = SelectObject(dc, pen);
       Ellipse(dc, 0, -2, 9, 3);  // the pixel is on the left end of the middle row
       DeleteObject(SelectObject(dc, old));
     }},
    {"brush of Rectangle",
     [](HDC dc) {
       HBRUSH brush = CreateSolidBrush(kColor);
       HGDIOBJ oldBrush = SelectObject(dc, brush), oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
       Rectangle(dc, 0, 0, 2, 2);
       SelectObject(dc, oldPen);
       DeleteObject(SelectObject(dc, oldBrush));
     }},
    {"gap of a dotted line",
     [](HDC dc) {
       HPEN pen = CreatePen(PS_DOT, 1, RGB(1, 2, 3));
       HGDIOBJ old = SelectObject(dc, pen);
       SetBkColor(dc, kColor);
       MoveToEx(dc, -3, 0, nullptr);
       LineTo(dc, 1, 0);
       DeleteObject(SelectObject(dc, old));
     }},
    {"gap of a hatch brush",
     [](HDC dc) {
       HBRUSH brush = CreateHatchBrush(HS_HORIZONTAL, RGB(1, 2, 3));
       HGDIOBJ oldBrush = SelectObject(dc, brush), oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
       SetBkColor(dc, kColor);
       Ellipse(dc, -1, -1, 2, 2);  // small enough to be drawn as a rectangle
       SelectObject(dc, oldPen);
       DeleteObject(SelectObject(dc, oldBrush));
     }},
    {"pattern brush",
     [](HDC dc) {
       TestSurface tile(1, 1, P);
       HBRUSH brush = CreatePatternBrush(tile.bitmap);
       HGDIOBJ oldBrush = SelectObject(dc, brush), oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
       Rectangle(dc, 0, 0, 2, 2);
       SelectObject(dc, oldPen);
       DeleteObject(SelectObject(dc, oldBrush));
     }},
};

TEST(GdiMix, EveryModeCombinesColourAndPixelAsDocumented) {
  for (const Painter& painter : kPainters) {
    for (const MixCase& c : kModes) {
      TestSurface s(1, 1, D);
      SetROP2(s.dc, c.mode);
      painter.draw(s.dc);
      EXPECT_EQ(s.At(0, 0), c.expected & 0x00FFFFFF) << c.name << " through the " << painter.name;
    }
  }
}

}  // namespace
