// Conformance of Rectangle and Ellipse: exclusive right and bottom edges,
// corners in any order, thin outline on the box's edge with the fill inside,
// wide pens centred on the outline (PS_INSIDEFRAME inside the box), null pens
// and brushes, clipping. The expected pixels are Win32's.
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
      {"one pixel draws nothing", kRectangle, PS_SOLID, 1, false, {1, 1, 2, 2}, {"...", "...", "..."}},
      // A wide pen is centred on the edge pixels, with round joins; an even
      // width puts its extra pixel left of and above the path.
      {"wide pen centred on the outline", kRectangle, PS_SOLID, 2, false, {2, 2, 8, 7},
       {"..........", ".#######..", ".#######..", ".##ooo##..", ".##ooo##..", ".#######..", ".#######..", "..........",
        ".........."}},
      {"odd wide pen with round corners", kRectangle, PS_SOLID, 3, false, {2, 2, 9, 8},
       {"...........", "..#######..", ".#########.", ".#########.", ".###ooo###.", ".###ooo###.", ".#########.",
        ".#########.", "..#######..", "..........."}},
      {"wide pen clipped at the surface", kRectangle, PS_SOLID, 2, false, {0, 0, 6, 5},
       {"######.", "#ooo##.", "#ooo##.", "######.", "######.", "......."}},
      {"wide pen filling a small box", kRectangle, PS_SOLID, 3, false, {0, 0, 5, 4},
       {"######", "######", "######", "######", "#####."}},
      {"wide dashed pen draws solid", kRectangle, PS_DOT, 2, false, {0, 0, 5, 5},
       {"#####.", "#oo##.", "#oo##.", "#####.", "#####.", "......"}},
      {"PS_INSIDEFRAME keeps the stroke in the box", kRectangle, PS_INSIDEFRAME, 3, false, {1, 1, 8, 7},
       {".........", "..#####..", ".#######.", ".#######.", ".#######.", ".#######.", "..#####..", "........."}},
      // Dots run counter-clockwise from the top-right corner and on round the corners.
      {"dotted", kRectangle, PS_DOT, 1, false, {0, 0, 8, 4}, {"##---###", "#oooooo#", "-oooooo#", "--###---"}},
      // One pixel wide, the path doubles back and its way up is what stays.
      {"dotted one wide", kRectangle, PS_DOT, 1, false, {1, 0, 2, 7}, {".#.", ".-.", ".-.", ".-.", ".#.", ".#.", ".#."}},
      {"clipped at the top left", kRectangle, PS_SOLID, 1, false, {-2, -2, 3, 3}, {"oo#.", "oo#.", "###.", "...."}},
      {"clipped at the bottom right", kRectangle, PS_SOLID, 1, false, {2, 2, 9, 9}, {"....", "....", "..##", "..#o"}},
  });
}

// A thin outline is the closed path through the corners, drawn segment by
// segment: in a box one pixel wide or high it goes out and back over the same
// pixels, and under xor those between its ends are written twice.
TEST(GdiShapes, AThinOutlineOnePixelWideWritesItsMiddleTwice) {
  struct Case {
    const char* name;
    RECT box;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"one wide", {1, 0, 2, 6}, {".#.", "...", "...", "...", "...", ".#."}},
      {"one high", {0, 1, 6, 2}, {"......", "#....#", "......"}},
  };
  for (const Case& c : cases) {
    TestSurface s(int(c.expected[0].size()), int(c.expected.size()), 0);
    SelectedTools tools(s.dc, CreatePen(PS_SOLID, 1, kPen), CreateSolidBrush(kBrush));
    SetROP2(s.dc, R2_XORPEN);
    Rectangle(s.dc, c.box.left, c.box.top, c.box.right, c.box.bottom);
    EXPECT_EQ(Show(s.Picture({{0, '.'}, {PixelOf(kPen), '#'}})), Show(c.expected)) << c.name;
  }
}

TEST(GdiShapes, EllipseIsSymmetricInsideItsBox) {
  RunShapeCases({
      {"9x6", kEllipse, PS_SOLID, 1, false, {0, 0, 9, 6},
       {"..#####...", ".#ooooo#..", "#ooooooo#.", "#ooooooo#.", ".#ooooo#..", "..#####...", ".........."}},
      {"corners in any order", kEllipse, PS_SOLID, 1, false, {9, 6, 0, 0},
       {"..#####...", ".#ooooo#..", "#ooooooo#.", "#ooooooo#.", ".#ooooo#..", "..#####...", ".........."}},
      {"13x7", kEllipse, PS_SOLID, 1, false, {0, 0, 13, 7},
       {"...#######....", ".##ooooooo##..", "#ooooooooooo#.", "#ooooooooooo#.", "#ooooooooooo#.", ".##ooooooo##..",
        "...#######....", ".............."}},
      {"4x4", kEllipse, PS_SOLID, 1, false, {0, 0, 4, 4}, {".##..", "#oo#.", "#oo#.", ".##..", "....."}},
      {"2 high is a rectangle", kEllipse, PS_SOLID, 1, false, {0, 0, 5, 2}, {"#####.", "#####.", "......"}},
      {"2 wide is a rectangle", kEllipse, PS_NULL, 1, false, {1, 0, 3, 3}, {".o..", ".o..", "....", "...."}},
      {"null brush", kEllipse, PS_SOLID, 1, true, {0, 0, 5, 5},
       {".###..", "#...#.", "#...#.", "#...#.", ".###..", "......"}},
      // Unlike Rectangle's, the null-pen fill is not one pixel short.
      {"null pen fills the whole figure", kEllipse, PS_NULL, 1, false, {0, 0, 9, 6},
       {"..ooooo...", ".ooooooo..", "ooooooooo.", "ooooooooo.", ".ooooooo..", "..ooooo...", ".........."}},
      // Dots run counter-clockwise from the right end of the middle.
      {"dotted", kEllipse, PS_DOT, 1, false, {0, 0, 8, 6},
       {"..---#...", ".#oooo#..", "#oooooo#.", "#oooooo-.", ".-oooo#..", "..--##...", "........."}},
      {"clipped", kEllipse, PS_SOLID, 1, false, {-5, -1, 4, 5}, {"oo#.", "ooo#", "ooo#", "oo#.", "##.."}},
  });
}

// Win32's rounding of the rim, as Wine draws it: a midpoint test on the
// curve through the outermost pixel centres, and a trace from the middle row
// that cuts the tips of narrow ellipses.
TEST(GdiShapes, EllipseRimIsRoundedAsOnWin32) {
  RunShapeCases({
      // The top row is 3 pixels, not the 5 whose centres lie inside the box's ellipse.
      {"7x5", kEllipse, PS_SOLID, 1, false, {0, 0, 7, 5},
       {"..###...", "##ooo##.", "#ooooo#.", "##ooo##.", "..###...", "........"}},
      {"6x6 circle", kEllipse, PS_SOLID, 1, false, {0, 0, 6, 6},
       {"..##...", ".#oo#..", "#oooo#.", "#oooo#.", ".#oo#..", "..##...", "......."}},
      {"10x10 circle", kEllipse, PS_SOLID, 1, false, {0, 0, 10, 10},
       {"...####....", "..#oooo#...", ".#oooooo#..", "#oooooooo#.", "#oooooooo#.", "#oooooooo#.", "#oooooooo#.",
        ".#oooooo#..", "..#oooo#...", "...####....", "..........."}},
      {"16x9", kEllipse, PS_SOLID, 1, false, {0, 0, 16, 9},
       {"....########.....", "..##oooooooo##...", ".#oooooooooooo#..", "#oooooooooooooo#.", "#oooooooooooooo#.",
        "#oooooooooooooo#.", ".#oooooooooooo#..", "..##oooooooo##...", "....########.....", "................."}},
      {"8x4", kEllipse, PS_SOLID, 1, false, {0, 0, 8, 4},
       {"..####...", "##oooo##.", "##oooo##.", "..####...", "........."}},
      {"10x3 null pen", kEllipse, PS_NULL, 1, false, {0, 0, 10, 3},
       {"..oooooo...", "oooooooooo.", "..oooooo...", "..........."}},
      // Flat: the walk along a row ends where the next row's first pixel is.
      {"7x4", kEllipse, PS_SOLID, 1, false, {0, 0, 7, 4}, {".#####..", "#ooooo#.", "#ooooo#.", ".#####..", "........"}},
      // The trace reaches the middle column below the top row and stops there.
      {"3x9 loses its tips", kEllipse, PS_SOLID, 1, false, {0, 0, 3, 9},
       {"....", ".#..", "#o#.", "#o#.", "#o#.", "#o#.", "#o#.", ".#..", "....", "...."}},
      {"16x9 null pen", kEllipse, PS_NULL, 1, false, {0, 0, 16, 9},
       {"....oooooooo.....", "..oooooooooooo...", ".oooooooooooooo..", "oooooooooooooooo.", "oooooooooooooooo.",
        "oooooooooooooooo.", ".oooooooooooooo..", "..oooooooooooo...", "....oooooooo.....", "................."}},
  });
}

// A wide pen is stroked along the ellipse's path of pixels: the pen's round
// dot on each pixel and a band along each step between them, rounded to
// pixels to one side, so the ring is not quite symmetric (Win32's pixels).
TEST(GdiShapes, WidePensAreStrokedAlongTheEllipsesPath) {
  RunShapeCases({
      {"odd width", kEllipse, PS_SOLID, 3, false, {2, 2, 13, 10},
       {"...............", ".....#######...", "...##########..", "..############.", ".######oo####..",
        ".#####oooo####.", ".#####oooo####.", ".######oo####..", "..############.", "...##########..",
        ".....#######...", "..............."}},
      {"even width", kEllipse, PS_SOLID, 2, false, {2, 2, 12, 9},
       {"..............", "....#####.....", "..#########...", ".#####o#####..", ".###ooooo###..", ".##ooooooo##..",
        ".####ooo####..", ".###########..", "...#######....", "..............", ".............."}},
      {"PS_INSIDEFRAME strokes the path of the box less the pen", kEllipse, PS_INSIDEFRAME, 4, false, {1, 1, 12, 10},
       {".............", "....#####....", "...########..", "..##########.", ".###########.", ".######o####.",
        ".###########.", "..#########..", "...#########.", "....#######..", "............."}},
      // Less the pen, the box is too small to be round: it is stroked as a
      // rectangle (in a box narrower than the pen, one whose sides cross over).
      {"PS_INSIDEFRAME too small to be round less the pen", kEllipse, PS_INSIDEFRAME, 5, false, {2, 2, 8, 9},
       {"..........", "..........", "...####...", "..######..", "..######..", "..######..", "..######..",
        "..######..", "...####...", "..........", ".........."}},
      {"a wide pen round one pixel is its dot", kRectangle, PS_SOLID, 6, false, {4, 4, 5, 5},
       {".........", "...##....", "..####...", ".######..", ".######..", "..####...", "...##....", ".........",
        "........."}},
  });
}

// Under a thin pen the path's pixels are drawn one by one, so where the
// path passes a pixel twice xor-drawing puts it back: the middle row of a
// flat ellipse (the way out and the way back meet along it) and a box one
// pixel thin (its outline goes down and back up). Win32's pixels.
TEST(GdiShapes, AThinPathPassingAPixelTwiceXorsItTwice) {
  const uint32_t both = PixelOf(kPen) ^ PixelOf(kBrush);
  std::map<uint32_t, char> legend = kLegend;
  legend[0] = '0';
  legend[both] = '?';
  struct TwiceCase {
    const char* name;
    Figure figure;
    bool nullBrush;
    RECT box;
    std::vector<std::string> expected;
  };
  const TwiceCase cases[] = {
      {"9x3 ellipse", kEllipse, false, {1, 1, 10, 4},
       {"00000000000", "000?????000", "0?ooooooo?0", "000?????000", "00000000000"}},
      {"1x6 rectangle", kRectangle, true, {1, 1, 2, 7}, {"000", "0#0", "000", "000", "000", "000", "0#0", "000"}},
      {"7x1 ellipse", kEllipse, false, {1, 1, 8, 2}, {"000000000", "0#00000#0", "000000000"}},
  };
  for (const TwiceCase& c : cases) {
    TestSurface s(int(c.expected[0].size()), int(c.expected.size()), 0);
    HPEN pen = CreatePen(PS_SOLID, 1, kPen);
    HBRUSH brush = c.nullBrush ? (HBRUSH)GetStockObject(NULL_BRUSH) : CreateSolidBrush(kBrush);
    HGDIOBJ oldPen = SelectObject(s.dc, pen), oldBrush = SelectObject(s.dc, brush);
    SetROP2(s.dc, R2_XORPEN);
    if (c.figure == kEllipse)
      Ellipse(s.dc, c.box.left, c.box.top, c.box.right, c.box.bottom);
    else
      Rectangle(s.dc, c.box.left, c.box.top, c.box.right, c.box.bottom);
    EXPECT_EQ(Show(s.Picture(legend)), Show(c.expected)) << c.name;
    SelectObject(s.dc, oldPen);
    SelectObject(s.dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
  }
}

// A thin pen's Ellipse fills its whole region with the brush and draws the
// rim over it, so transparent dots show the brush between them and an xored
// rim shows both colours (Win32's pixels); Rectangle keeps its brush inside.
TEST(GdiShapes, EllipseBrushRunsUnderAThinRim) {
  struct UnderCase {
    const char* name;
    int style, bkMode, mode;
    uint32_t background;
    std::vector<std::string> expected;
  };
  const uint32_t both = PixelOf(kPen) ^ PixelOf(kBrush);
  std::map<uint32_t, char> legend = kLegend;
  legend[0] = '0';
  legend[both] = '?';
  const std::vector<UnderCase> cases = {
      {"transparent dots", PS_DOT, TRANSPARENT, R2_COPYPEN, kMarker,
       {"........................", "........#ooo###.........", "......##ooooooooo.......",
        ".....ooooooooooooo......", "....oooooooooooooo#.....", "...oooooooooooooooo#....",
        "...#ooooooooooooooo#....", "...#ooooooooooooooo#....", "...#ooooooooooooooo#....",
        "....ooooooooooooooo.....", ".....ooooooooooooo......", "......o#ooooooo#o.......",
        "........##ooo##.........", "........................"}},
      {"xor over black", PS_SOLID, OPAQUE, R2_XORPEN, 0,
       {"000000000000000000000000", "00000000???????000000000", "000000??ooooooo??0000000",
        "00000?ooooooooooo?000000", "0000?ooooooooooooo?00000", "000?ooooooooooooooo?0000",
        "000?ooooooooooooooo?0000", "000?ooooooooooooooo?0000", "000?ooooooooooooooo?0000",
        "0000?ooooooooooooo?00000", "00000?ooooooooooo?000000", "000000??ooooooo??0000000",
        "00000000???????000000000", "000000000000000000000000"}},
  };
  for (const UnderCase& c : cases) {
    TestSurface s(int(c.expected[0].size()), int(c.expected.size()), c.background);
    HPEN pen = CreatePen(c.style, 1, kPen);
    HBRUSH brush = CreateSolidBrush(kBrush);
    HGDIOBJ oldPen = SelectObject(s.dc, pen), oldBrush = SelectObject(s.dc, brush);
    SetBkMode(s.dc, c.bkMode);
    SetROP2(s.dc, c.mode);
    EXPECT_TRUE(Ellipse(s.dc, 3, 1, 20, 13)) << c.name;
    EXPECT_EQ(Show(s.Picture(legend)), Show(c.expected)) << c.name;
    SelectObject(s.dc, oldPen);
    SelectObject(s.dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
  }
}

// Properties every ellipse must have, over many box sizes: within the box
// grown by half the pen (PS_INSIDEFRAME: the box itself), an outline that
// closes round the fill, and under a thin pen mirror symmetry. (A wide pen's
// bands between the path's pixels round to one side, so Win32's wide rims
// are not quite symmetric: a 3-wide pen round a 3x3 box reaches a pixel
// further right in its middle row than in the rows next to it.)
TEST(GdiShapes, EllipsesOfEverySizeAreSymmetricAndClosed) {
  struct PenCase {
    int style, width;
  };
  const PenCase pens[] = {{PS_SOLID, 1}, {PS_SOLID, 3}, {PS_SOLID, 5}, {PS_INSIDEFRAME, 5}};
  const int margin = 3;
  for (int width = 3; width <= 41; width += 2 + width / 8) {
    for (int height = 3; height <= 41; height += 1 + height / 6) {
      for (const PenCase& p : pens) {
        // An inside-frame path too small to be round is a rectangle's, which
        // crosses over in a box narrower than the pen (a case of its own).
        if (p.style == PS_INSIDEFRAME && (width - p.width + 1 <= 2 || height - p.width + 1 <= 2)) continue;
        TestSurface s(width + 2 * margin, height + 2 * margin);
        HPEN pen = CreatePen(p.style, p.width, kPen);
        HBRUSH brush = CreateSolidBrush(kBrush);
        HGDIOBJ oldPen = SelectObject(s.dc, pen), oldBrush = SelectObject(s.dc, brush);
        Ellipse(s.dc, margin, margin, margin + width, margin + height);
        std::vector<std::string> picture = s.Picture(kLegend);
        std::string where = std::to_string(width) + "x" + std::to_string(height) + " pen " + std::to_string(p.width) +
                            (p.style == PS_INSIDEFRAME ? " inside frame" : "");
        const int reach = p.style == PS_INSIDEFRAME ? 0 : (p.width - 1) / 2;
        const int w = width + 2 * margin, h = height + 2 * margin;
        int fill = 0;
        for (int y = 0; y < h; y++) {
          for (int x = 0; x < w; x++) {
            char here = picture[y][x];
            bool inBox = x >= margin - reach && x < margin + width + reach && y >= margin - reach &&
                         y < margin + height + reach;
            if (!inBox) ASSERT_EQ(here, '.') << where << " outside its box at " << x << "," << y;
            if (p.width == 1) {
              ASSERT_EQ(here, picture[y][w - 1 - x]) << where << " left-right at " << x << "," << y;
              ASSERT_EQ(here, picture[h - 1 - y][x]) << where << " top-bottom at " << x << "," << y;
            }
            if (here != 'o') continue;
            fill++;
            // Closed: the outline is 8-connected, so no fill pixel has a side on the outside.
            const int sides[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
            for (const auto& d : sides) ASSERT_NE(picture[y + d[1]][x + d[0]], '.') << where << " leaks at " << x << "," << y;
          }
        }
        if (width > 2 * p.width + 2 && height > 2 * p.width + 2) EXPECT_GT(fill, 0) << where;
        // The middle row reaches the (grown) box's sides, as on Win32.
        EXPECT_EQ(picture[margin + (height - 1) / 2][margin - reach], '#') << where;
        EXPECT_EQ(picture[margin + (height - 1) / 2][margin + width + reach - 1], '#') << where;
        SelectObject(s.dc, oldPen);
        SelectObject(s.dc, oldBrush);
        DeleteObject(pen);
        DeleteObject(brush);
      }
    }
  }
}

// An ellipse far larger than its surface is worked out only near the rows
// the surface shows, starting a little before them: every window onto it
// shows what the ellipse drawn whole shows there (a thin pen xored, so a
// pixel passed twice would show, and a wide pen).
TEST(GdiShapes, AWindowOntoALargeEllipseShowsItAsDrawnWhole) {
  const int kBoxWidth = 12001, kBoxHeight = 9001, kMargin = 8, kSide = 64;
  struct PenCase {
    int width, mode;
  };
  for (const PenCase& p : {PenCase{1, R2_XORPEN}, PenCase{9, R2_COPYPEN}}) {
    auto draw = [&](TestSurface& s, int left, int top) {
      HPEN pen = CreatePen(PS_SOLID, p.width, kPen);
      HBRUSH brush = CreateSolidBrush(kBrush);
      HGDIOBJ oldPen = SelectObject(s.dc, pen), oldBrush = SelectObject(s.dc, brush);
      SetROP2(s.dc, p.mode);
      Ellipse(s.dc, left, top, left + kBoxWidth, top + kBoxHeight);
      SelectObject(s.dc, oldPen);
      SelectObject(s.dc, oldBrush);
      DeleteObject(pen);
      DeleteObject(brush);
    };
    // The left side whole in a tall strip, the top in a wide one.
    TestSurface tall(kSide, kBoxHeight + 2 * kMargin, 0), wide(kBoxWidth + 2 * kMargin, kSide, 0);
    draw(tall, kMargin, kMargin);
    draw(wide, kMargin, kMargin);
    // Windows through the middle row and the middle column too, where the path passes pixels twice.
    for (int offset : {0, 613, 1840, 3001, 4480, 5209, 7200, kBoxHeight - kSide}) {
      TestSurface window(kSide, kSide, 0);
      draw(window, kMargin, kMargin - offset);
      for (int y = 0; y < kSide; y++)
        for (int x = 0; x < kSide; x++)
          ASSERT_EQ(window.At(x, y), tall.At(x, offset + y)) << "pen " << p.width << ", rows from " << offset;
    }
    for (int offset : {0, 797, 2400, 5980, 9000, kBoxWidth - kSide}) {
      TestSurface window(kSide, kSide, 0);
      draw(window, kMargin - offset, kMargin);
      for (int y = 0; y < kSide; y++)
        for (int x = 0; x < kSide; x++)
          ASSERT_EQ(window.At(x, y), wide.At(offset + x, y)) << "pen " << p.width << ", columns from " << offset;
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
  // A wide pen round the left end of an ellipse two billion pixels high, and
  // a pen two million pixels wide round a small one.
  HPEN wide = CreatePen(PS_SOLID, 3, kPen), huge = CreatePen(PS_SOLID, 2000000, kPen);
  HGDIOBJ oldPen = SelectObject(s.dc, wide);
  s.Fill(kMarker);
  EXPECT_TRUE(Ellipse(s.dc, 1, -1000000000, 2000000000, 1000000001));
  EXPECT_EQ(Show(s.Picture(kLegend)), Show({"###o", "###o", "###o"}));
  SelectObject(s.dc, huge);
  s.Fill(kMarker);
  EXPECT_TRUE(Ellipse(s.dc, 10, 10, 20, 20));
  EXPECT_EQ(Show(s.Picture(kLegend)), Show({"####", "####", "####"}));
  SelectObject(s.dc, oldPen);
  DeleteObject(wide);
  DeleteObject(huge);
  SelectObject(s.dc, old);
  DeleteObject(brush);
}

}  // namespace
