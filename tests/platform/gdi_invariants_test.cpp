// Invariants over every pen style x brush kind x figure: one figure writes
// each pixel at most once (so an xor preview has no holes; a thin-pen Ellipse
// puts its rim over its brush, and a thin path that doubles back passes its
// pixels twice, as Win32 does), drawing it twice
// in an xor mode restores every pixel, and a window DC's clip rectangles
// restrict it exactly.
#include <gtest/gtest.h>

#include "gdi_internal.h"
#include "gdi_surface.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

const int kWidth = 40, kHeight = 32;

struct PenKind {
  const char* name;
  int style, width;
};

const PenKind kPens[] = {
    {"solid 0", PS_SOLID, 0},         {"solid 1", PS_SOLID, 1},       {"dash", PS_DASH, 1},
    {"dot", PS_DOT, 1},               {"dashdot", PS_DASHDOT, 1},     {"dashdotdot", PS_DASHDOTDOT, 0},
    {"null", PS_NULL, 1},             {"insideframe", PS_INSIDEFRAME, 1}, {"solid 2", PS_SOLID, 2},
    {"solid 3", PS_SOLID, 3},         {"solid 6", PS_SOLID, 6},       {"wide dash", PS_DASH, 4},
};

struct BrushKind {
  const char* name;
  std::function<HBRUSH()> make;
};

HBRUSH MakePatternBrush() {
  TestSurface tile(3, 2);
  const uint32_t colors[] = {0x000001, 0x000002, 0x000004, 0x000008, 0x000010, 0x000020};
  for (int i = 0; i < 6; i++) tile.At(i % 3, i / 3) = colors[i];
  return CreatePatternBrush(tile.bitmap);
}

std::vector<BrushKind> Brushes() {
  std::vector<BrushKind> brushes = {
      {"solid", [] { return CreateSolidBrush(RGB(0, 0, 0x80)); }},
      {"null", [] { return (HBRUSH)GetStockObject(NULL_BRUSH); }},
      {"pattern", MakePatternBrush},
  };
  for (int hatch = HS_HORIZONTAL; hatch <= HS_DIAGCROSS; hatch++)
    brushes.push_back({"hatch", [hatch] { return CreateHatchBrush(hatch, RGB(0, 0x80, 0)); }});
  return brushes;
}

struct FigureKind {
  std::string name;
  std::function<void(HDC)> draw;
  bool onePixelThin = false;  // a box one pixel wide or high
};

std::vector<FigureKind> Figures() {
  std::vector<FigureKind> figures;
  const RECT boxes[] = {{2, 2, 30, 20}, {30, 20, 2, 2},   {5, 5, 6, 30},  {3, 3, 5, 5},  {1, 1, 40, 6},
                        {4, 2, 7, 31},  {-5, -5, 12, 9},  {20, 10, 45, 37}, {6, 4, 9, 11}, {10, 10, 23, 23}};
  for (const RECT& b : boxes) {
    std::string box = std::to_string(b.left) + "," + std::to_string(b.top) + "," + std::to_string(b.right) + "," +
                      std::to_string(b.bottom);
    const bool thin = std::abs(b.right - b.left) == 1 || std::abs(b.bottom - b.top) == 1;
    figures.push_back({"Rectangle " + box, [b](HDC dc) { Rectangle(dc, b.left, b.top, b.right, b.bottom); }, thin});
    figures.push_back({"Ellipse " + box, [b](HDC dc) { Ellipse(dc, b.left, b.top, b.right, b.bottom); }, thin});
  }
  const RECT segments[] = {{2, 3, 37, 29}, {30, 5, 2, 30}, {-10, -10, 50, 12}, {5, 5, 6, 5}, {5, 5, 5, 5}, {3, 20, 35, 20}};
  for (const RECT& s : segments) {
    std::string name = "LineTo " + std::to_string(s.left) + "," + std::to_string(s.top) + " to " +
                       std::to_string(s.right) + "," + std::to_string(s.bottom);
    figures.push_back({name, [s](HDC dc) {
                         MoveToEx(dc, s.left, s.top, nullptr);
                         LineTo(dc, s.right, s.bottom);
                       }});
  }
  figures.push_back({"Polygon star", [](HDC dc) {
                       const POINT star[] = {{20, 1}, {28, 30}, {3, 11}, {37, 11}, {12, 30}};
                       Polygon(dc, star, 5);
                     }});
  figures.push_back({"Polygon triangle", [](HDC dc) {
                       const POINT triangle[] = {{2, 2}, {35, 8}, {10, 28}};
                       Polygon(dc, triangle, 3);
                     }});
  return figures;
}

struct Drawing {
  const PenKind& pen;
  const BrushKind& brush;
  int bkMode;
  std::string Name(const FigureKind& figure) const {
    return figure.name + ", pen " + pen.name + ", brush " + brush.name + (bkMode == OPAQUE ? ", opaque" : ", transparent");
  }
};

// Draws figure with setup's pen and brush into dc under mode.
void Draw(HDC dc, const Drawing& setup, const FigureKind& figure, int mode) {
  HPEN pen = CreatePen(setup.pen.style, setup.pen.width, RGB(0x80, 0, 0));
  HBRUSH brush = setup.brush.make();
  HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, brush);
  SetBkColor(dc, RGB(0x40, 0x40, 0x40));
  SetBkMode(dc, setup.bkMode);
  SetROP2(dc, mode);
  figure.draw(dc);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

template <typename Check>
void ForEverySetup(Check check) {
  std::vector<BrushKind> brushes = Brushes();
  std::vector<FigureKind> figures = Figures();
  for (const PenKind& pen : kPens)
    for (const BrushKind& brush : brushes)
      for (int bkMode : {OPAQUE, TRANSPARENT})
        for (const FigureKind& figure : figures) check(Drawing{pen, brush, bkMode}, figure);
}

// Where Win32 writes a pixel twice under a thin pen: an Ellipse fills the
// whole inside with the brush and puts the rim over it (xor-drawn, a rim
// pixel shows both colours), and the path round a box one pixel thin goes
// out and back over the same pixels. True when xored is exactly that: the
// figure with a null pen and then with a null brush, both xored.
bool LayeredAsOnWin32(const Drawing& setup, const FigureKind& figure, TestSurface& xored) {
  bool thin = setup.pen.style != PS_NULL && setup.pen.width <= 1;
  if (!thin || (figure.name.rfind("Ellipse", 0) != 0 && !figure.onePixelThin)) return false;
  TestSurface layered(kWidth, kHeight, 0);
  const PenKind nullPen = {"null", PS_NULL, 1};
  const BrushKind nullBrush = {"null", [] { return (HBRUSH)GetStockObject(NULL_BRUSH); }};
  Draw(layered.dc, Drawing{nullPen, setup.brush, setup.bkMode}, figure, R2_XORPEN);
  Draw(layered.dc, Drawing{setup.pen, nullBrush, setup.bkMode}, figure, R2_XORPEN);
  return layered.Pixels() == xored.Pixels();
}

// Every ink colour is non-zero and has its own bits, so a pixel written twice
// in xor mode cannot look like one written once.
TEST(GdiInvariants, AFigureWritesEachPixelOnce) {
  TestSurface copy(kWidth, kHeight, 0), xored(kWidth, kHeight, 0);
  int failures = 0;
  ForEverySetup([&](const Drawing& setup, const FigureKind& figure) {
    if (failures > 5) return;
    copy.Fill(0);
    xored.Fill(0);
    Draw(copy.dc, setup, figure, R2_COPYPEN);
    Draw(xored.dc, setup, figure, R2_XORPEN);
    if (copy.Pixels() != xored.Pixels() && !LayeredAsOnWin32(setup, figure, xored)) {
      failures++;
      ADD_FAILURE() << setup.Name(figure) << " writes some pixel twice";
    }
  });
}

TEST(GdiInvariants, DrawingTwiceInAnXorModeRestoresEveryPixel) {
  TestSurface s(kWidth, kHeight);
  std::vector<uint32_t> noise(size_t(kWidth) * kHeight);
  uint32_t seed = 12345;
  for (uint32_t& pixel : noise) {
    seed = seed * 1103515245u + 12345u;
    pixel = (seed >> 4) & 0x00FFFFFF;
  }
  int failures = 0;
  ForEverySetup([&](const Drawing& setup, const FigureKind& figure) {
    for (int mode : {R2_XORPEN, R2_NOTXORPEN}) {
      if (failures > 5) return;
      s.SetPixels(noise);
      Draw(s.dc, setup, figure, mode);
      bool changed = s.Pixels() != noise;
      Draw(s.dc, setup, figure, mode);
      if (s.Pixels() != noise) {
        failures++;
        ADD_FAILURE() << setup.Name(figure) << (mode == R2_XORPEN ? " xor" : " not-xor") << " twice leaves a change";
      }
      // Keeps the table honest: with a solid pen every figure but a zero-length line shows.
      bool solid = setup.pen.style == PS_SOLID && setup.brush.name == std::string("solid");
      if (solid && figure.name.find("5,5 to 5,5") == std::string::npos)
        EXPECT_TRUE(changed) << setup.Name(figure) << " drew nothing";
    }
  });
}

// A window DC draws exactly what a memory DC would, shifted by its origin,
// inside its clip rectangles and nowhere else.
TEST(GdiInvariants, WindowDCClipRectanglesRestrictEveryFigure) {
  const int bufferWidth = kWidth + 10, bufferHeight = kHeight + 6, originX = 3, originY = 2;
  const RECT clip[] = {{0, 0, 12, 40}, {12, 5, 30, 9}, {14, 20, 53, 30}};
  TestSurface memory(kWidth, kHeight);
  std::vector<uint32_t> buffer;
  int failures = 0;
  ForEverySetup([&](const Drawing& setup, const FigureKind& figure) {
    if (failures > 5 || setup.bkMode == TRANSPARENT) return;
    memory.Fill(kMarker);
    Draw(memory.dc, setup, figure, R2_COPYPEN);
    buffer.assign(size_t(bufferWidth) * bufferHeight, kMarker);
    // The target is kWidth + 4 wide inside a wider buffer: the last columns are never written.
    HDC window = gdi::CreateTargetDC(buffer.data(), kWidth + 4, bufferHeight, bufferWidth, originX, originY, clip, 3,
                                     nullptr);
    Draw(window, setup, figure, R2_COPYPEN);
    gdi::DeleteTargetDC(window);
    for (int ty = 0; ty < bufferHeight; ty++) {
      for (int tx = 0; tx < bufferWidth; tx++) {
        bool inside = false;
        for (const RECT& r : clip)
          inside |= tx >= r.left && tx < r.right && tx < kWidth + 4 && ty >= r.top && ty < r.bottom;
        int x = tx - originX, y = ty - originY;
        // Beyond the memory bitmap the expectation is unknown; only check that nothing leaks out of the clip.
        bool known = x >= 0 && x < kWidth && y >= 0 && y < kHeight;
        uint32_t expected = inside ? (known ? memory.At(x, y) : buffer[size_t(ty) * bufferWidth + tx]) : kMarker;
        if (buffer[size_t(ty) * bufferWidth + tx] != expected) {
          failures++;
          ADD_FAILURE() << setup.Name(figure) << " differs at target " << tx << "," << ty;
          return;
        }
      }
    }
  });
}

}  // namespace
