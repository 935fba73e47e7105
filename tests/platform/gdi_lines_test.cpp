// Conformance of LineTo, Polyline and Polygon: end points left out, GDI's
// stepping, cosmetic dash patterns and their phase, wide round pens, clipping.
#include <gtest/gtest.h>

#include "gdi_surface.h"

#include <climits>
#include <functional>
#include <vector>

namespace {

const COLORREF kPen = RGB(255, 0, 0), kBrush = RGB(0, 0, 255), kGap = RGB(0, 255, 0);
const std::map<uint32_t, char> kLegend = {{kMarker, '.'}, {PixelOf(kPen), '#'}, {PixelOf(kBrush), 'o'}, {PixelOf(kGap), '-'}};

struct LineCase {
  const char* name;
  int style, width;
  std::vector<POINT> path;  // MoveToEx to the first, LineTo to each next
  std::vector<std::string> expected;
  int bkMode = OPAQUE;
};

void RunLineCases(const std::vector<LineCase>& cases) {
  for (const LineCase& c : cases) {
    TestSurface s(int(c.expected[0].size()), int(c.expected.size()));
    HPEN pen = CreatePen(c.style, c.width, kPen);
    HGDIOBJ old = SelectObject(s.dc, pen);
    SetBkColor(s.dc, kGap);
    SetBkMode(s.dc, c.bkMode);
    MoveToEx(s.dc, c.path[0].x, c.path[0].y, nullptr);
    for (size_t i = 1; i < c.path.size(); i++) EXPECT_TRUE(LineTo(s.dc, c.path[i].x, c.path[i].y)) << c.name;
    EXPECT_EQ(Show(s.Picture(kLegend)), Show(c.expected)) << c.name;
    POINT position{};
    GetCurrentPositionEx(s.dc, &position);
    EXPECT_EQ(position.x, c.path.back().x) << c.name;
    EXPECT_EQ(position.y, c.path.back().y) << c.name;
    SelectObject(s.dc, old);
    DeleteObject(pen);
  }
}

TEST(GdiLines, ThinLinesLeaveOutTheirEndPoint) {
  RunLineCases({
      {"right", PS_SOLID, 0, {{1, 1}, {5, 1}}, {"......", ".####.", "......"}},
      {"left", PS_SOLID, 1, {{5, 1}, {1, 1}}, {"......", "..####", "......"}},
      {"down", PS_SOLID, 1, {{1, 0}, {1, 3}}, {".#.", ".#.", ".#.", "..."}},
      {"up", PS_SOLID, 1, {{1, 3}, {1, 0}}, {"...", ".#.", ".#.", ".#."}},
      {"diagonal", PS_SOLID, 1, {{0, 0}, {3, 3}}, {"#...", ".#..", "..#.", "...."}},
      {"anti-diagonal", PS_SOLID, 1, {{3, 0}, {0, 3}}, {"...#", "..#.", ".#..", "...."}},
      // The minor coordinate is rounded to nearest, halves to the smaller
      // coordinate whichever way the line runs (as Win32 steps them).
      {"half-way ties down and right", PS_SOLID, 1, {{0, 0}, {4, 2}}, {"##...", "..##.", "....."}},
      {"half-way ties up and left", PS_SOLID, 1, {{4, 2}, {0, 0}}, {".#...", "..##.", "....#"}},
      {"half-way ties up and right", PS_SOLID, 1, {{0, 2}, {4, 0}}, {"...#.", ".##..", "#...."}},
      {"half-way ties steep", PS_SOLID, 1, {{0, 0}, {2, 4}}, {"#..", "#..", ".#.", ".#.", "..."}},
      {"shallow", PS_SOLID, 1, {{0, 0}, {6, 2}}, {"##......", "..###...", ".....#..", "........"}},
      {"shallow backwards", PS_SOLID, 1, {{6, 2}, {0, 0}}, {".#......", "..###...", ".....##.", "........"}},
      {"steep", PS_SOLID, 1, {{0, 0}, {2, 6}}, {"#..", "#..", ".#.", ".#.", ".#.", "..#", "..."}},
      {"zero length draws nothing", PS_SOLID, 1, {{1, 1}, {1, 1}}, {"...", "...", "..."}},
      {"consecutive segments meet once", PS_SOLID, 1, {{0, 0}, {3, 0}, {3, 2}}, {"####", "...#", "...."}},
  });
}

TEST(GdiLines, ThinLinesAreClippedWithoutChangingTheirPixels) {
  RunLineCases({
      {"through the whole surface", PS_SOLID, 1, {{-100, 1}, {100, 1}}, {"....", "####", "...."}},
      {"from outside in", PS_SOLID, 1, {{-3, -3}, {3, 3}}, {"#...", ".#..", "..#.", "...."}},
      {"shallow from far left keeps its slope", PS_SOLID, 1, {{-6, -2}, {6, 2}},
       {"##....", "..###.", ".....#"}},
      {"outside", PS_SOLID, 1, {{-5, 0}, {-1, 3}}, {"...", "...", "..."}},
      {"along the edge below", PS_SOLID, 1, {{0, 3}, {3, 3}}, {"...", "...", "..."}},
      {"extreme coordinates", PS_SOLID, 1, {{INT_MIN, 1}, {INT_MAX, 1}}, {"...", "###", "..."}},
      {"extreme diagonal", PS_SOLID, 1, {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}}, {"#..", ".#.", "..#"}},
  });
}

TEST(GdiLines, CosmeticDashPatternsRestartAtEachCall) {
  RunLineCases({
      {"PS_DOT 3 on 3 off", PS_DOT, 1, {{0, 0}, {13, 0}}, {"###---###---#."}},
      {"PS_DASH 18 on 6 off", PS_DASH, 1, {{0, 0}, {26, 0}},
       {"##################------##."}},
      {"PS_DASHDOT 9 6 3 6", PS_DASHDOT, 1, {{0, 0}, {26, 0}},
       {"#########------###------##."}},
      {"PS_DASHDOTDOT 9 3 3 3 3 3", PS_DASHDOTDOT, 1, {{0, 0}, {26, 0}},
       {"#########---###---###---##."}},
      {"the pattern starts again at each LineTo", PS_DOT, 1, {{0, 0}, {4, 0}, {8, 0}}, {"###-###-."}},
      {"drawn backwards it starts at the start", PS_DOT, 1, {{8, 0}, {0, 0}}, {".##---###"}},
      {"one step per pixel along the major axis", PS_DOT, 0, {{0, 0}, {4, 8}},
       {"#....", "#....", ".#...", ".-...", "..-..", "..-..", "...#.", "...#.", "....."}},
      {"TRANSPARENT leaves the gaps", PS_DOT, 1, {{0, 0}, {8, 0}}, {"###...##."}, TRANSPARENT},
      {"PS_NULL draws nothing", PS_NULL, 1, {{0, 0}, {4, 0}}, {"....."}},
      {"PS_INSIDEFRAME thin is solid", PS_INSIDEFRAME, 1, {{0, 0}, {4, 0}}, {"####."}},
  });
}

TEST(GdiLines, WidePensAreSolidWithRoundEnds) {
  RunLineCases({
      {"width 5 dot", PS_SOLID, 5, {{3, 3}, {3, 3}},
       {".......", "..###..", ".#####.", ".#####.", ".#####.", "..###..", "......."}},
      // A dot is the region CreateEllipticRgn gives for the pen's width plus one.
      {"width 16 dot", PS_SOLID, 16, {{9, 9}, {9, 9}},
       {"..................", "......######......", ".....########.....", "...############...", "...############...",
        "..##############..", ".################.", ".################.", ".################.", ".################.",
        ".################.", ".################.", "..##############..", "...############...", "...############...",
        ".....########.....", "......######......", ".................."}},
      {"width 4 dot sits on the pixel corner", PS_SOLID, 4, {{3, 3}, {3, 3}},
       {".......", "..##...", ".####..", ".####..", "..##...", ".......", "......."}},
      {"width 5 horizontal covers both ends", PS_SOLID, 5, {{2, 2}, {6, 2}},
       {".#######.", "#########", "#########", "#########", ".#######.", "........."}},
      // The round end of a width-3 pen is a plus, as a 3x3 Ellipse is.
      {"width 3 dot", PS_SOLID, 3, {{2, 2}, {2, 2}}, {".....", "..#..", ".###.", "..#..", "....."}},
      {"width 3 vertical", PS_SOLID, 3, {{2, 1}, {2, 3}}, {"..#..", ".###.", ".###.", ".###.", "..#..", "....."}},
      {"wide dashed pens draw solid", PS_DASH, 3, {{1, 1}, {7, 1}}, {".#######.", "#########", ".#######."}},
      {"width 3 round join", PS_SOLID, 3, {{2, 2}, {8, 2}, {8, 7}},
       {"...........", "..#######..", ".#########.", "..########.", ".......###.", ".......###.", ".......###.",
        ".......###.", "........#..", "..........."}},
      {"clipped at every edge", PS_SOLID, 9, {{-1, 1}, {5, 1}}, {"#####", "#####", "#####"}},
  });
}

// A slanted wide line is a band whose corners are the ends moved half the
// pen across the line, rounded to pixels; a row takes the pixels from where
// the band's edges cross the row's top, rounded up, as Win32 fills a
// polygon region (Win32's pixels).
TEST(GdiLines, SlantedWidePensAreBandsWithRoundEnds) {
  RunLineCases({
      {"width 2 diagonal", PS_SOLID, 2, {{2, 2}, {9, 7}},
       {"............", ".##.........", ".####.......", ".#####......", "...#####....", "....#####...",
        "......####..", ".......###..", "............", "............"}},
      {"width 4 steep", PS_SOLID, 4, {{3, 1}, {6, 10}},
       {".####......", ".#####.....", ".#####.....", "..####.....", "..#####....", "..#####....", "...####....",
        "...#####...", "...#####...", "....####...", "....####...", ".....##....", "..........."}},
      {"width 2 steep", PS_SOLID, 2, {{5, 2}, {9, 13}},
       {"............", "....##......", "....###.....", ".....##.....", ".....###....", "......##....",
        "......##....", "......###...", ".......##...", ".......##...", ".......###..", "........##..",
        "........##..", "........##..", "............", "............"}},
      {"width 3 steep", PS_SOLID, 3, {{5, 2}, {9, 13}},
       {"............", ".....#......", "....####....", "....####....", ".....####...", ".....####...",
        "......###...", "......####..", "......####..", ".......###..", ".......####.", ".......####.",
        "........###.", "........###.", ".........#..", "............"}},
  });
}

TEST(GdiLines, PolylineRunsItsPatternOnAndLeavesThePositionAlone) {
  TestSurface s(6, 3);
  HPEN pen = CreatePen(PS_DOT, 1, kPen);
  HGDIOBJ old = SelectObject(s.dc, pen);
  SetBkColor(s.dc, kGap);
  MoveToEx(s.dc, 5, 5, nullptr);
  const POINT path[] = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
  EXPECT_TRUE(Polyline(s.dc, path, 4));
  EXPECT_EQ(Show(s.Picture(kLegend)), Show({"###--.", "....-.", ".-###."}));
  POINT position{};
  GetCurrentPositionEx(s.dc, &position);
  EXPECT_EQ(position.x, 5);
  EXPECT_FALSE(Polyline(s.dc, path, 1));
  EXPECT_FALSE(Polyline(s.dc, nullptr, 3));
  SelectObject(s.dc, old);
  DeleteObject(pen);
}

struct PolygonCase {
  const char* name;
  int style, width;
  HBRUSH (*brush)();
  std::vector<POINT> points;
  std::vector<std::string> expected;
};

TEST(GdiLines, PolygonFillsByAlternateRuleInsideItsOutline) {
  const PolygonCase cases[] = {
      {"square, thin pen", PS_SOLID, 1, [] { return CreateSolidBrush(kBrush); }, {{0, 0}, {4, 0}, {4, 4}, {0, 4}},
       {"#####.", "#ooo#.", "#ooo#.", "#ooo#.", "#####.", "......"}},
      {"square, null pen: right and bottom edges out", PS_NULL, 1, [] { return CreateSolidBrush(kBrush); },
       {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {"oooo..", "oooo..", "oooo..", "oooo..", "......", "......"}},
      {"triangle, null brush", PS_SOLID, 1, [] { return (HBRUSH)GetStockObject(NULL_BRUSH); },
       {{0, 0}, {4, 4}, {0, 4}}, {"#.....", "##....", "#.#...", "#..#..", "#####.", "......"}},
      // A pixel is in when its own coordinates are inside the outline, a
      // left edge in and a right edge out; the rows of the vertices where the
      // outline turns back are empty, so the tie is not symmetric.
      {"bow tie by alternate rule", PS_NULL, 1, [] { return CreateSolidBrush(kBrush); },
       {{0, 0}, {6, 4}, {6, 0}, {0, 4}}, {"......", "oo...o", "oooooo", "oo...o", "......", "......"}},
      {"slanted triangle, null pen", PS_NULL, 1, [] { return CreateSolidBrush(kBrush); },
       {{1, 0}, {10, 3}, {4, 8}},
       {"...........", "..oo.......", "..ooooo....", "...ooooooo.", "...oooooo..", "...ooooo...", "....ooo....",
        "....oo.....", "..........."}},
  };
  for (const PolygonCase& c : cases) {
    TestSurface s(int(c.expected[0].size()), int(c.expected.size()));
    HPEN pen = CreatePen(c.style, c.width, kPen);
    HBRUSH brush = c.brush();
    HGDIOBJ oldPen = SelectObject(s.dc, pen), oldBrush = SelectObject(s.dc, brush);
    EXPECT_TRUE(Polygon(s.dc, c.points.data(), int(c.points.size()))) << c.name;
    EXPECT_EQ(Show(s.Picture(kLegend)), Show(c.expected)) << c.name;
    SelectObject(s.dc, oldPen);
    SelectObject(s.dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
  }
}

// A thin pen's outline goes over the whole fill, one segment after another,
// as Win32 draws it: under xor over black a pixel of both the pen and the
// brush shows 'm', one the outline wrote twice goes back to black.
TEST(GdiLines, PolygonThinOutlineGoesOverItsFill) {
  struct Case {
    const char* name;
    std::vector<POINT> points;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"slanted triangle",
       {{1, 0}, {10, 3}, {4, 8}},
       {".##.........", ".#om##......", "..mooom##...", "..#oooooom#.", "..#oooooo#..", "...mooom#...", "...#oom.....",
        "....mm......", "....#.......", "............"}},
      {"two points: out and back", {{0, 0}, {8, 4}}, {"#........", ".........", ".........", ".........", "........#"}},
  };
  const std::map<uint32_t, char> legend = {{0, '.'}, {PixelOf(kPen), '#'}, {PixelOf(kBrush), 'o'}, {0xFF00FF, 'm'}};
  for (const Case& c : cases) {
    TestSurface s(int(c.expected[0].size()), int(c.expected.size()), 0);
    SelectedTools tools(s.dc, CreatePen(PS_SOLID, 1, kPen), CreateSolidBrush(kBrush));
    SetROP2(s.dc, R2_XORPEN);
    EXPECT_TRUE(Polygon(s.dc, c.points.data(), int(c.points.size()))) << c.name;
    EXPECT_EQ(Show(s.Picture(legend)), Show(c.expected)) << c.name;
  }
}

}  // namespace
