// Conformance of BitBlt, PatBlt, GetPixel and SetPixel, including clipping on
// both sides of a blit and target DCs with clip rectangles.
#include <gtest/gtest.h>

#include "gdi_internal.h"
#include "gdi_surface.h"

#include <map>
#include <string>
#include <vector>

namespace {

// Sixteen distinct source pixels, one letter each, plus the marker and black.
std::map<char, uint32_t> Letters() {
  std::map<char, uint32_t> colors;
  for (int i = 0; i < 16; i++) colors['a' + i] = 0x00100000u * uint32_t(i + 1) + 0x0101u * uint32_t(i);
  colors['.'] = kMarker;
  colors['0'] = 0;
  return colors;
}

std::map<uint32_t, char> Legend(const std::map<char, uint32_t>& colors) {
  std::map<uint32_t, char> legend;
  for (const auto& [letter, pixel] : colors) legend[pixel] = letter;
  return legend;
}

const std::vector<std::string> kSource = {"abcd", "efgh", "ijkl", "mnop"};

struct BlitCase {
  const char* name;
  int x, y, w, h, sx, sy;
  std::vector<std::string> expected;
};

// Win32 clips a block copy to its source bitmap: where the source does not
// reach, the destination keeps its pixels.
TEST(GdiBlit, SrcCopyClipsBothSidesAndToTheSourceBitmap) {
  const BlitCase cases[] = {
      {"whole", 0, 0, 4, 4, 0, 0, {"abcd", "efgh", "ijkl", "mnop"}},
      {"block", 1, 1, 2, 2, 2, 1, {"....", ".gh.", ".kl.", "...."}},
      {"past the destination's right and bottom", 2, 2, 5, 5, 0, 0, {"....", "....", "..ab", "..ef"}},
      {"past the destination's left and top", -1, -2, 3, 4, 0, 0, {"jk..", "no..", "....", "...."}},
      {"source left of its bitmap", 0, 0, 3, 1, -2, 0, {"..a.", "....", "....", "...."}},
      {"source right of its bitmap", 0, 0, 3, 1, 2, 3, {"op..", "....", "....", "...."}},
      {"source above its bitmap", 0, 0, 2, 2, 1, -1, {"....", "bc..", "....", "...."}},
      {"source below its bitmap", 1, 0, 1, 3, 3, 2, {".l..", ".p..", "....", "...."}},
      {"source entirely outside", 0, 0, 2, 1, 100, -100, {"....", "....", "....", "...."}},
      {"source smaller than the block", 0, 0, 4, 4, 2, 2, {"kl..", "op..", "....", "...."}},
      {"destination entirely outside", 4, 0, 2, 2, 0, 0, {"....", "....", "....", "...."}},
      {"empty", 0, 0, 0, 3, 0, 0, {"....", "....", "....", "...."}},
      // A negative extent takes the block on the other side of the point, in
      // the source as in the destination, as PatBlt does, and does not mirror.
      {"negative extents", 3, 3, -2, -2, 3, 3, {"....", "....", "..kl", "..op"}},
      {"negative width, source partly left of its bitmap", 2, 2, -2, 2, 0, 0, {"....", "....", "..a.", "..e."}},
  };
  auto colors = Letters();
  for (const BlitCase& c : cases) {
    TestSurface src(4, 4), dst(4, 4);
    src.Paint(kSource, colors);
    EXPECT_TRUE(BitBlt(dst.dc, c.x, c.y, c.w, c.h, src.dc, c.sx, c.sy, SRCCOPY)) << c.name;
    EXPECT_EQ(Show(dst.Picture(Legend(colors))), Show(c.expected)) << c.name;
  }
}

TEST(GdiBlit, OverlappingBlitWithinOneBitmapReadsTheSourceFirst) {
  const BlitCase cases[] = {
      {"right and down", 1, 1, 3, 3, 0, 0, {"abcd", "eabc", "iefg", "mijk"}},
      {"left and up", 0, 0, 3, 3, 1, 1, {"fghd", "jklh", "nopl", "mnop"}},
      {"within a row", 1, 0, 3, 1, 0, 0, {"aabc", "efgh", "ijkl", "mnop"}},
  };
  auto colors = Letters();
  for (const BlitCase& c : cases) {
    TestSurface s(4, 4);
    s.Paint(kSource, colors);
    BitBlt(s.dc, c.x, c.y, c.w, c.h, s.dc, c.sx, c.sy, SRCCOPY);
    EXPECT_EQ(Show(s.Picture(Legend(colors))), Show(c.expected)) << c.name;
  }
}

TEST(GdiBlit, RasterOperationsOnAKnownPixel) {
  const uint32_t source = 0x00F0AA0F, destination = 0x00CC33C3, brush = 0x00123456;
  struct Case {
    const char* name;
    DWORD rop;
    uint32_t expected;
  } cases[] = {
      {"SRCCOPY", SRCCOPY, source},
      {"SRCINVERT", SRCINVERT, source ^ destination},
      {"SRCAND", SRCAND, source & destination},
      {"SRCPAINT", SRCPAINT, source | destination},
      {"PATCOPY", PATCOPY, brush},
      {"PATINVERT", PATINVERT, brush ^ destination},
      {"DSTINVERT", DSTINVERT, ~destination & 0x00FFFFFF},
      {"BLACKNESS", BLACKNESS, 0},
      {"WHITENESS", WHITENESS, 0x00FFFFFF},
  };
  for (const Case& c : cases) {
    TestSurface src(1, 1, source), dst(1, 1, destination);
    HBRUSH b = CreateSolidBrush(RGB(0x12, 0x34, 0x56));
    HGDIOBJ old = SelectObject(dst.dc, b);
    EXPECT_TRUE(BitBlt(dst.dc, 0, 0, 1, 1, src.dc, 0, 0, c.rop)) << c.name;
    EXPECT_EQ(dst.At(0, 0), c.expected) << "BitBlt " << c.name;
    bool patternRop = c.rop != SRCCOPY && c.rop != SRCINVERT && c.rop != SRCAND && c.rop != SRCPAINT;
    if (patternRop) {
      dst.Fill(destination);
      EXPECT_TRUE(PatBlt(dst.dc, 0, 0, 1, 1, c.rop)) << c.name;
      EXPECT_EQ(dst.At(0, 0), c.expected) << "PatBlt " << c.name;
    }
    SelectObject(dst.dc, old);
    DeleteObject(b);
  }
}

struct PatCase {
  const char* name;
  int x, y, w, h;
  std::vector<std::string> expected;
};

TEST(GdiBlit, PatBltFillsItsBlockClippedAtEveryEdge) {
  const PatCase cases[] = {
      {"inside", 1, 1, 2, 2, {"....", ".##.", ".##.", "...."}},
      // A negative extent takes in the starting column and row (Win32).
      {"negative extents reach left and up", 3, 3, -2, -2, {"....", "....", "..##", "..##"}},
      {"past the left edge", -3, 1, 4, 1, {"....", "#...", "....", "...."}},
      {"past the top edge", 2, -5, 1, 6, {"..#.", "....", "....", "...."}},
      {"past the right edge", 3, 2, 10, 1, {"....", "....", "...#", "...."}},
      {"past the bottom edge", 0, 3, 2, 100, {"....", "....", "....", "##.."}},
      {"covering everything", -100, -100, 1000, 1000, {"####", "####", "####", "####"}},
      {"outside", 4, 4, 3, 3, {"....", "....", "....", "...."}},
      {"extreme coordinates", 0x7FFFFFF0, 0, 0x7FFFFFFF, 2, {"....", "....", "....", "...."}},
  };
  for (const PatCase& c : cases) {
    TestSurface s(4, 4);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    HGDIOBJ old = SelectObject(s.dc, brush);
    EXPECT_TRUE(PatBlt(s.dc, c.x, c.y, c.w, c.h, PATCOPY)) << c.name;
    EXPECT_EQ(Show(s.Picture({{kMarker, '.'}, {0x0000FF, '#'}})), Show(c.expected)) << c.name;
    SelectObject(s.dc, old);
    DeleteObject(brush);
  }
}

TEST(GdiBlit, NullBrushPatCopyLeavesPixels) {
  TestSurface s(2, 2);
  SelectObject(s.dc, GetStockObject(NULL_BRUSH));
  EXPECT_TRUE(PatBlt(s.dc, 0, 0, 2, 2, PATCOPY));
  EXPECT_EQ(s.At(1, 1), kMarker);
}

// Hatch tiles as Win32 draws them: set bits in the brush colour ('#'), clear
// bits in the background colour ('-'), aligned to the surface origin, so a
// fill from (1, 2) starts inside the tile.
struct HatchCase {
  int hatch;
  std::vector<std::string> expected;  // the 9x10 surface after PatBlt(1, 2, 8, 8)
};

TEST(GdiBlit, HatchBrushesAreAlignedToTheSurfaceOrigin) {
  const HatchCase cases[] = {
      {HS_HORIZONTAL,
       {".........", ".........", ".--------", ".########", ".--------", ".--------", ".--------", ".--------",
        ".--------", ".--------"}},
      {HS_VERTICAL,
       {".........", ".........", ".---#----", ".---#----", ".---#----", ".---#----", ".---#----", ".---#----",
        ".---#----", ".---#----"}},
      {HS_FDIAGONAL,
       {".........", ".........", ".-#------", ".--#-----", ".---#----", ".----#---", ".-----#--", ".------#-",
        ".-------#", ".#-------"}},
      {HS_BDIAGONAL,
       {".........", ".........", ".----#---", ".---#----", ".--#-----", ".-#------", ".#-------", ".-------#",
        ".------#-", ".-----#--"}},
      {HS_CROSS,
       {".........", ".........", ".---#----", ".########", ".---#----", ".---#----", ".---#----", ".---#----",
        ".---#----", ".---#----"}},
      {HS_DIAGCROSS,
       {".........", ".........", ".-#--#---", ".--##----", ".--##----", ".-#--#---", ".#----#--", ".------##",
        ".------##", ".#----#--"}},
  };
  for (const HatchCase& c : cases) {
    TestSurface s(9, 10);
    HBRUSH brush = CreateHatchBrush(c.hatch, RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(s.dc, brush);
    SetBkColor(s.dc, RGB(0, 255, 0));
    PatBlt(s.dc, 1, 2, 8, 8, PATCOPY);
    EXPECT_EQ(Show(s.Picture({{kMarker, '.'}, {0xFF0000, '#'}, {0x00FF00, '-'}})), Show(c.expected))
        << "hatch " << c.hatch;
    SetBkMode(s.dc, TRANSPARENT);
    s.Fill(kMarker);
    PatBlt(s.dc, 1, 2, 8, 8, PATCOPY);
    std::vector<std::string> transparent = c.expected;
    for (std::string& row : transparent)
      for (char& ch : row)
        if (ch == '-') ch = '.';
    EXPECT_EQ(Show(s.Picture({{kMarker, '.'}, {0xFF0000, '#'}})), Show(transparent))
        << "hatch " << c.hatch << " in TRANSPARENT mode leaves its gaps";
    SelectObject(s.dc, old);
    DeleteObject(brush);
  }
}

TEST(GdiBlit, PatternBrushTilesFromTheOriginWithItsOwnCopy) {
  auto colors = Letters();
  HBRUSH brush;
  {
    // A 3x2 tile, so row and column wrapping both show.
    TestSurface tile(3, 2);
    tile.Paint({"abc", "def"}, colors);
    brush = CreatePatternBrush(tile.bitmap);
    tile.Fill(0);  // later changes to the bitmap do not reach the brush
  }  // ...nor does deleting it
  TestSurface s(7, 5);
  HGDIOBJ old = SelectObject(s.dc, brush);
  PatBlt(s.dc, 1, 1, 6, 4, PATCOPY);
  EXPECT_EQ(Show(s.Picture(Legend(colors))), Show({".......", ".efdefd", ".bcabca", ".efdefd", ".bcabca"}));
  LOGBRUSH lb{};
  GetObjectA(brush, sizeof lb, &lb);
  EXPECT_EQ(lb.lbStyle, UINT(BS_PATTERN));
  SelectObject(s.dc, old);
  DeleteObject(brush);
}

TEST(GdiBlit, GetPixelAndSetPixelStayInsideTheBitmap) {
  TestSurface s(3, 2);
  s.At(2, 1) = 0x00112233;
  EXPECT_EQ(GetPixel(s.dc, 2, 1), RGB(0x11, 0x22, 0x33)) << "red in byte 0";
  const POINT outside[] = {{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {INT32_MIN, 0}, {0, INT32_MAX}};
  for (POINT p : outside) {
    EXPECT_EQ(GetPixel(s.dc, p.x, p.y), CLR_INVALID) << p.x << "," << p.y;
    EXPECT_EQ(SetPixel(s.dc, p.x, p.y, 0), CLR_INVALID) << p.x << "," << p.y;
  }
}

// SetPixel writes under the DC's mix mode, as Win32 does, and returns the
// colour asked for whatever pixel results.
TEST(GdiBlit, SetPixelAppliesTheMixMode) {
  struct Case {
    int rop2;
    uint32_t before, after;
  };
  const COLORREF color = RGB(0x0F, 0x33, 0xF0);  // pixel 0x0F33F0
  const Case cases[] = {
      {R2_COPYPEN, 0xFFFFFF, 0x0F33F0}, {R2_XORPEN, 0xFFFFFF, 0xF0CC0F}, {R2_XORPEN, 0xCCCCCC, 0xC3FF3C},
      {R2_NOTXORPEN, 0xCCCCCC, 0x3C00C3}, {R2_BLACK, 0xCCCCCC, 0x000000}, {R2_WHITE, 0x123456, 0xFFFFFF},
      {R2_NOP, 0x123456, 0x123456},       {R2_NOT, 0x123456, 0xEDCBA9},   {R2_MERGEPEN, 0xCCCCCC, 0xCFFFFC},
      {R2_MASKPEN, 0xCCCCCC, 0x0C00C0},   {R2_NOTCOPYPEN, 0xCCCCCC, 0xF0CC0F},
  };
  for (const Case& c : cases) {
    TestSurface s(2, 1, c.before);
    SetROP2(s.dc, c.rop2);
    EXPECT_EQ(SetPixel(s.dc, 0, 0, color), color) << "rop2 " << c.rop2;
    EXPECT_EQ(s.At(0, 0), c.after) << "rop2 " << c.rop2;
    EXPECT_EQ(s.At(1, 0), c.before) << "rop2 " << c.rop2;
  }
}

// A window's pixels: 8x4 inside a buffer 10 wide, logical origin at (1, 1),
// drawing allowed only in two rectangles.
struct WindowPixels {
  std::vector<uint32_t> buffer = std::vector<uint32_t>(10 * 4, kMarker);
  const RECT clip[2] = {{0, 0, 3, 4}, {5, 1, 20, 3}};
  HDC dc = gdi::CreateTargetDC(buffer.data(), 8, 4, 10, 1, 1, clip, 2, nullptr);
  ~WindowPixels() { gdi::DeleteTargetDC(dc); }
  std::vector<std::string> Picture(const std::map<uint32_t, char>& legend) const {
    std::vector<std::string> rows;
    for (int y = 0; y < 4; y++) {
      std::string row;
      for (int x = 0; x < 10; x++) {
        auto found = legend.find(buffer[size_t(y) * 10 + x]);
        row += found == legend.end() ? '?' : found->second;
      }
      rows.push_back(row);
    }
    return rows;
  }
};

TEST(GdiBlit, TargetDCsDrawOnlyInsideTheirClipRectangles) {
  WindowPixels window;
  ASSERT_NE(window.dc, nullptr);
  EXPECT_EQ(GetObjectType(window.dc), DWORD(OBJ_DC));
  EXPECT_EQ(GetDeviceCaps(window.dc, HORZRES), 8);
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  HGDIOBJ old = SelectObject(window.dc, brush);
  EXPECT_TRUE(PatBlt(window.dc, -10, -10, 100, 100, PATCOPY));
  // Columns 8 and 9 are past the target's width: never touched.
  EXPECT_EQ(Show(window.Picture({{kMarker, '.'}, {0x0000FF, '#'}})),
            Show({"###.......", "###..###..", "###..###..", "###......."}));
  // Logical (0, 0) is target (1, 1); (3, 0) is target (4, 1), outside the clip.
  EXPECT_EQ(GetPixel(window.dc, 0, 0), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(window.dc, 3, 0), CLR_INVALID);
  EXPECT_EQ(GetPixel(window.dc, -2, -1), CLR_INVALID);
  EXPECT_EQ(GetPixel(window.dc, 7, 0), CLR_INVALID);

  TestSurface src(8, 4, 0x00FF0000);
  EXPECT_TRUE(BitBlt(window.dc, -1, -1, 8, 4, src.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(Show(window.Picture({{kMarker, '.'}, {0x0000FF, '#'}, {0xFF0000, 'r'}})),
            Show({"rrr.......", "rrr..rrr..", "rrr..rrr..", "rrr......."}));
  SelectObject(window.dc, old);
  DeleteObject(brush);
}

TEST(GdiBlit, TargetDCWithAnEmptyClipDrawsNothing) {
  std::vector<uint32_t> buffer(4, kMarker);
  RECT none{};
  HDC dc = gdi::CreateTargetDC(buffer.data(), 2, 2, 2, 0, 0, &none, 0, nullptr);
  EXPECT_TRUE(PatBlt(dc, 0, 0, 2, 2, WHITENESS));
  EXPECT_EQ(buffer, std::vector<uint32_t>(4, kMarker));
  EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
  EXPECT_FALSE(DeleteDC(dc)) << "window DCs are not deleted with DeleteDC";
  gdi::DeleteTargetDC(dc);
  EXPECT_EQ(GetObjectType(dc), 0u);
}

}  // namespace
