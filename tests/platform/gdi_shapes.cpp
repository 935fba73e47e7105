// Conformance of Rectangle and Ellipse: exclusive right and bottom edges,
// corners in any order, thin outline on the box's edge with the fill inside,
// wide pens inside the box, null pens and brushes, clipping.
#include <gtest/gtest.h>

#include "gdi_surface.h"

#include <climits>
#include <vector>

namespace {

const COLORREF kPen = RGB(255, 0, 0), kBrush = RGB(0, 0, 255), kGap = RGB(0, 255, 0);
const std::map<uint32_t, char> kLegend = {{kMarker, '.'}, {PixelOf(kPen), '#'}, {PixelOf(kBrush), 'o'}, {PixelOf(kGap), '-'}};

enum Figure { kRectangle, kEllipse };

struct ShapeCase {
  const char* name;
  Figure figure;
  int style, width;
  bool nullBrush;
  RECT box;  // as passed: left, top, right, bottom
  std::vector<std::string> expected;
};

void RunShapeCases(const std::vector<ShapeCase>& cases) {
  for (const ShapeCase& c : cases) {
    TestSurface s(int(c.expected[0].size()), int(c.expected.size()));
    HPEN pen = CreatePen(c.style, c.width, kPen);
    HBRUSH brush = c.nullBrush ? (HBRUSH)GetStockObject(NULL_BRUSH) : CreateSolidBrush(kBrush);
    HGDIOBJ oldPen = SelectObject(s.dc, pen), oldBrush = SelectObject(s.dc, brush);
    SetBkColor(s.dc, kGap);
    MoveToEx(s.dc, 2, 1, nullptr);
    BOOL drawn = c.figure == kRectangle ? Rectangle(s.dc, c.box.left, c.box.top, c.box.right, c.box.bottom)
                                        : Ellipse(s.dc, c.box.left, c.box.top, c.box.right, c.box.bottom);
    EXPECT_TRUE(drawn) << c.name;
    EXPECT_EQ(Show(s.Picture(kLegend)), Show(c.expected)) << c.name;
    POINT position{};
    GetCurrentPositionEx(s.dc, &position);
    EXPECT_TRUE(position.x == 2 && position.y == 1) << c.name << ": figures leave the current position alone";
    SelectObject(s.dc, oldPen);
    SelectObject(s.dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
  }
}

TEST(GdiShapes, RectangleOutlineRunsToRightMinusOneAndBottomMinusOne) {
  const std::vector<std::string> framed = {"......", ".####.", ".#oo#.", ".#oo#.", ".####.", "......"};
  RunShapeCases({
      {"corners in order", kRectangle, PS_SOLID, 1, false, {1, 1, 5, 5}, framed},
      {"right and bottom first", kRectangle, PS_SOLID, 1, false, {5, 5, 1, 1}, framed},
      {"right and top first", kRectangle, PS_SOLID, 0, false, {5, 1, 1, 5}, framed},
      {"null brush", kRectangle, PS_SOLID, 1, true, {1, 1, 5, 5},
       {"......", ".####.", ".#..#.", ".#..#.", ".####.", "......"}},
      {"null pen: one pixel narrower and shorter", kRectangle, PS_NULL, 1, false, {1, 1, 5, 5},
       {"......", ".ooo..", ".ooo..", ".ooo..", "......", "......"}},
      {"two wide: outline only", kRectangle, PS_SOLID, 1, false, {1, 1, 3, 4},
       {"....", ".##.", ".##.", ".##.", "...."}},
      {"one wide", kRectangle, PS_SOLID, 1, false, {1, 0, 2, 3}, {".#..", ".#..", ".#..", "...."}},
      {"empty", kRectangle, PS_SOLID, 1, false, {1, 1, 1, 4}, {"...", "...", "...", "..."}},
      {"wide pen inside the box", kRectangle, PS_SOLID, 2, false, {0, 0, 6, 5},
       {"######.", "######.", "##oo##.", "######.", "######.", "......."}},
      {"wide pen filling a small box", kRectangle, PS_SOLID, 3, false, {0, 0, 5, 4},
       {"#####.", "#####.", "#####.", "#####.", "......"}},
      {"wide dashed pen draws solid", kRectangle, PS_DOT, 2, false, {0, 0, 5, 5},
       {"#####.", "#####.", "##o##.", "#####.", "#####.", "......"}},
      // Dots run clockwise from the top-left corner and on round the corners.
      {"dotted", kRectangle, PS_DOT, 1, false, {0, 0, 8, 4}, {"###---##", "#oooooo#", "#oooooo-", "---###--"}},
      {"dotted one wide", kRectangle, PS_DOT, 1, false, {1, 0, 2, 7}, {".#.", ".#.", ".#.", ".-.", ".-.", ".-.", ".#."}},
      {"clipped at the top left", kRectangle, PS_SOLID, 1, false, {-2, -2, 3, 3}, {"oo#.", "oo#.", "###.", "...."}},
      {"clipped at the bottom right", kRectangle, PS_SOLID, 1, false, {2, 2, 9, 9}, {"....", "....", "..##", "..#o"}},
  });
}

TEST(GdiShapes, EllipseIsSymmetricInsideItsBox) {
  RunShapeCases({
      {"7x5", kEllipse, PS_SOLID, 1, false, {0, 0, 7, 5},
       {".#####..", "#ooooo#.", "#ooooo#.", "#ooooo#.", ".#####..", "........"}},
      {"corners in any order", kEllipse, PS_SOLID, 1, false, {7, 5, 0, 0},
       {".#####..", "#ooooo#.", "#ooooo#.", "#ooooo#.", ".#####..", "........"}},
      {"4x4", kEllipse, PS_SOLID, 1, false, {0, 0, 4, 4}, {".##..", "#oo#.", "#oo#.", ".##..", "....."}},
      {"2 high is a rectangle", kEllipse, PS_SOLID, 1, false, {0, 0, 5, 2}, {"#####.", "#####.", "......"}},
      {"2 wide is a rectangle", kEllipse, PS_NULL, 1, false, {1, 0, 3, 3}, {".o..", ".o..", "....", "...."}},
      {"null brush", kEllipse, PS_SOLID, 1, true, {0, 0, 5, 5},
       {".###..", "#...#.", "#...#.", "#...#.", ".###..", "......"}},
      {"null pen: one pixel narrower and shorter", kEllipse, PS_NULL, 1, false, {0, 0, 7, 5},
       {".oooo...", "oooooo..", "oooooo..", ".oooo...", "........", "........"}},
      {"wide pen ring inside the box", kEllipse, PS_SOLID, 2, false, {0, 0, 8, 8},
       {"..####...", ".######..", "###oo###.", "##oooo##.", "##oooo##.", "###oo###.", ".######..", "..####...",
        "........."}},
      // Dots run clockwise from the middle of the left side.
      {"dotted", kEllipse, PS_DOT, 1, false, {0, 0, 8, 6},
       {"..#---...", ".#oooo#..", "#oooooo#.", "-oooooo#.", ".#oooo-..", "..##--...", "........."}},
      {"clipped", kEllipse, PS_SOLID, 1, false, {-3, -1, 4, 4}, {"ooo#", "ooo#", "ooo#", "###.", "...."}},
  });
}

// Properties every ellipse must have, over many box sizes: mirror symmetry,
// inside the box, and an outline that closes round the fill.
TEST(GdiShapes, EllipsesOfEverySizeAreSymmetricAndClosed) {
  for (int width = 3; width <= 41; width += 2 + width / 8) {
    for (int height = 3; height <= 41; height += 1 + height / 6) {
      for (int penWidth : {1, 2, 5}) {
        TestSurface s(width + 2, height + 2);
        HPEN pen = CreatePen(PS_SOLID, penWidth, kPen);
        HBRUSH brush = CreateSolidBrush(kBrush);
        HGDIOBJ oldPen = SelectObject(s.dc, pen), oldBrush = SelectObject(s.dc, brush);
        Ellipse(s.dc, 1, 1, 1 + width, 1 + height);
        std::vector<std::string> picture = s.Picture(kLegend);
        std::string where = std::to_string(width) + "x" + std::to_string(height) + " pen " + std::to_string(penWidth);
        int fill = 0;
        for (int y = 0; y < height + 2; y++) {
          for (int x = 0; x < width + 2; x++) {
            char here = picture[y][x];
            bool inBox = x >= 1 && x <= width && y >= 1 && y <= height;
            if (!inBox) ASSERT_EQ(here, '.') << where << " outside its box at " << x << "," << y;
            ASSERT_EQ(here, picture[y][width + 1 - x]) << where << " left-right at " << x << "," << y;
            ASSERT_EQ(here, picture[height + 1 - y][x]) << where << " top-bottom at " << x << "," << y;
            if (here != 'o') continue;
            fill++;
            // Closed: the outline is 8-connected, so no fill pixel has a side on the outside.
            const int sides[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
            for (const auto& d : sides) ASSERT_NE(picture[y + d[1]][x + d[0]], '.') << where << " leaks at " << x << "," << y;
          }
        }
        if (width > 2 * penWidth + 2 && height > 2 * penWidth + 2) EXPECT_GT(fill, 0) << where;
        // The widest row and column reach the box's edges.
        EXPECT_EQ(picture[1 + height / 2][1], '#') << where;
        EXPECT_EQ(picture[1][1 + width / 2], '#') << where;
        SelectObject(s.dc, oldPen);
        SelectObject(s.dc, oldBrush);
        DeleteObject(pen);
        DeleteObject(brush);
      }
    }
  }
}

TEST(GdiShapes, HugeFiguresAreClippedToTheSurface) {
  TestSurface s(4, 3);
  HBRUSH brush = CreateSolidBrush(kBrush);
  HGDIOBJ old = SelectObject(s.dc, brush);
  EXPECT_TRUE(Ellipse(s.dc, -2000000000, -2000000000, 2000000000, 2000000000));
  EXPECT_EQ(Show(s.Picture(kLegend)), Show({"oooo", "oooo", "oooo"}));
  s.Fill(kMarker);
  EXPECT_TRUE(Ellipse(s.dc, INT_MIN, INT_MIN, INT_MAX, INT_MAX));
  EXPECT_EQ(Show(s.Picture(kLegend)), Show({"oooo", "oooo", "oooo"}));
  s.Fill(kMarker);
  EXPECT_TRUE(Rectangle(s.dc, INT_MIN, 1, INT_MAX, INT_MAX));
  EXPECT_EQ(Show(s.Picture({{kMarker, '.'}, {0, '#'}, {PixelOf(kBrush), 'o'}})), Show({"....", "####", "oooo"}));
  SelectObject(s.dc, old);
  DeleteObject(brush);
}

}  // namespace
