// The pencil, line, rectangle, ellipse and circle dragged with the mouse on
// the real canvas of a 64 x 48 white image. Whatever the moves in between,
// the surface ends up as a white image with the committed figure drawn by
// GDI itself, and the screen shows the surface.
#include "program_harness.h"

#include <string>
#include <vector>

namespace {

using namespace program;

struct Probe {
  int x, y;
  COLORREF color;
};

struct DragCase {
  const char* name;
  UINT command;
  std::vector<POINT> path;  // press at the first point, then a move to each of the others
  POINT release;
  std::function<void(HDC)> figure;  // what the surface then holds, drawn on white
  std::vector<Probe> probes;        // stated outright, for the figures' edges
  const char* part1 = nullptr;      // status part 1 after the drag, when it matters
};

std::ostream& operator<<(std::ostream& out, const DragCase& c) { return out << c.name; }

std::function<void(HDC)> Chain(std::vector<POINT> points) {
  return [points](HDC dc) {
    MoveToEx(dc, points[0].x, points[0].y, nullptr);
    for (size_t i = 1; i < points.size(); ++i) LineTo(dc, points[i].x, points[i].y);
  };
}

std::function<void(HDC)> RectangleFrom(POINT a, POINT b) {
  return [a, b](HDC dc) { Rectangle(dc, a.x, a.y, b.x, b.y); };
}

std::function<void(HDC)> EllipseFrom(POINT a, POINT b) {
  return [a, b](HDC dc) { Ellipse(dc, a.x, a.y, b.x, b.y); };
}

std::function<void(HDC)> CircleOfRadius(POINT c, int r) {
  return [c, r](HDC dc) { Ellipse(dc, c.x - r, c.y - r, c.x + r, c.y + r); };
}

// A rectangle keeps the corners of its box, right and bottom edges left out.
std::vector<Probe> RectangleProbes(POINT a, POINT b) {
  int left = std::min(a.x, b.x), right = std::max(a.x, b.x), top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
  return {{left, top, Black},         {right - 1, bottom - 1, Black}, {right, bottom, White},
          {left - 1, top, White},     {left + 2, top + 2, White}};
}

// An ellipse touches the middle of each side of its box, not its corners.
std::vector<Probe> EllipseProbes(POINT a, POINT b) {
  int left = std::min(a.x, b.x), right = std::max(a.x, b.x), top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
  int midX = (left + right) / 2, midY = (top + bottom) / 2;
  return {{midX, top, Black},  {midX, bottom - 1, Black}, {left, midY, Black},    {right - 1, midY, Black},
          {left, top, White},  {midX, bottom, White},     {right, midY, White},   {midX, midY, White}};
}

std::vector<Probe> CircleProbes(POINT c, int r) {
  return {{c.x - r, c.y, Black}, {c.x - r - 1, c.y, White}, {c.x, c.y - r, Black}, {c.x, c.y - r - 1, White}};
}

const POINT Anchor = {30, 20};

DragCase RectangleCase(const char* name, int dx, int dy) {
  POINT end = {Anchor.x + dx, Anchor.y + dy};
  // Past the end point first: the earlier previews must leave nothing.
  POINT far = {Anchor.x + 2 * dx, Anchor.y + 2 * dy};
  return {name, IDM_RECTANGLE, {Anchor, far, {Anchor.x - dx, Anchor.y}, end}, end, RectangleFrom(Anchor, end),
          RectangleProbes(Anchor, end)};
}

DragCase EllipseCase(const char* name, int dx, int dy) {
  POINT end = {Anchor.x + dx, Anchor.y + dy};
  POINT far = {Anchor.x - dx, Anchor.y - dy};
  return {name, IDM_ELLIPSE, {Anchor, far, end}, end, EllipseFrom(Anchor, end), EllipseProbes(Anchor, end)};
}

DragCase CircleCase(const char* name, int px, int py, int radius, const char* part1) {
  POINT point = {Anchor.x + px, Anchor.y + py};
  std::vector<Probe> probes = radius > 0 ? CircleProbes(Anchor, radius) : std::vector<Probe>{{Anchor.x, Anchor.y, White}};
  return {name, IDM_CIRCLE, {Anchor, {Anchor.x + 9, Anchor.y + 9}, point}, point, CircleOfRadius(Anchor, radius),
          probes, part1};
}

const std::vector<DragCase>& DragCases() {
  static const std::vector<DragCase> cases = {
      // Each segment starts where the last one ended; only the chain's last
      // end point is left out.
      {"PencilChain", IDM_PENCIL, {{5, 5}, {15, 5}, {15, 12}, {8, 20}}, {8, 20},
       Chain({{5, 5}, {15, 5}, {15, 12}, {8, 20}}), {{5, 5, Black}, {15, 5, Black}, {15, 12, Black}, {8, 20, White}}},
      {"PencilClickOnly", IDM_PENCIL, {{7, 7}}, {7, 7}, nullptr, {{7, 7, White}}},
      {"PencilMoveToThePressPoint", IDM_PENCIL, {{7, 7}, {7, 7}}, {7, 7}, nullptr, {{7, 7, White}}},
      {"PencilOutOfTheImage", IDM_PENCIL, {{3, 10}, {-5, 10}, {3, 20}}, {3, 20},
       Chain({{3, 10}, {-5, 10}, {3, 20}}), {{0, 10, Black}, {3, 10, Black}}},
      // The line commits the release point; the previews on the way leave nothing.
      {"Line", IDM_LINE, {{10, 10}, {50, 10}, {10, 40}, {30, 30}}, {30, 30}, Chain({{10, 10}, {30, 30}}),
       {{10, 10, Black}, {29, 29, Black}, {30, 30, White}, {40, 10, White}}},
      {"LineReleasedAtItsPressPoint", IDM_LINE, {{20, 20}, {40, 20}, {20, 35}, {20, 20}}, {20, 20}, nullptr,
       {{20, 20, White}, {30, 20, White}}},
      {"LineReleasedAwayFromTheLastMove", IDM_LINE, {{10, 10}, {50, 10}}, {10, 30}, Chain({{10, 10}, {10, 30}}),
       {{10, 29, Black}, {30, 10, White}}},
      RectangleCase("RectangleDownRight", 14, 10),
      RectangleCase("RectangleDownLeft", -14, 10),
      RectangleCase("RectangleUpRight", 14, -10),
      RectangleCase("RectangleUpLeft", -14, -10),
      {"RectangleFromTheMargin", IDM_RECTANGLE, {{-6, -4}, {40, 30}, {12, 9}}, {12, 9},
       RectangleFrom({-6, -4}, {12, 9}), {{0, 8, Black}, {11, 0, Black}, {0, 0, White}, {12, 9, White}}},
      // With the capture the release reaches the canvas from outside its window.
      {"RectangleReleasedOutsideTheCanvas", IDM_RECTANGLE, {{20, 15}, {-40, -30}}, {-40, -30},
       RectangleFrom({20, 15}, {-40, -30}), {{19, 14, Black}, {0, 14, Black}, {19, 0, Black}, {20, 15, White}}},
      EllipseCase("EllipseDownRight", 20, 12),
      EllipseCase("EllipseDownLeft", -20, 12),
      EllipseCase("EllipseUpRight", 20, -12),
      EllipseCase("EllipseUpLeft", -20, -12),
      // The radius rounds the distance from the centre to the point.
      CircleCase("CircleRadius5", 3, 4, 5, "33, 24"),
      CircleCase("CircleRadius1", 1, 1, 1, "31, 21"),
      CircleCase("CircleRadius3", 2, 2, 3, "32, 22"),
      CircleCase("CircleRadius2", 1, 2, 2, "31, 22"),
      CircleCase("CircleRadius0", 0, 0, 0, "30, 20"),
  };
  return cases;
}

class ToolDrag : public ::testing::TestWithParam<DragCase> {};

TEST_P(ToolDrag, CommitsOnlyTheFigure) {
  static DragCase c;
  c = GetParam();
  StartProgram();
  Then([] { MakeImage(64, 48); });
  ChooseByMouse(c.command);
  Then([] {
    PressOverImage(c.path[0].x, c.path[0].y);
    for (size_t i = 1; i < c.path.size(); ++i) MoveOverImage(c.path[i].x, c.path[i].y);
  });
  Then([] {
    EXPECT_EQ(app.dragging, 1);
    EXPECT_EQ(GetCapture(), app.hwndCanvas);
    if (c.command != IDM_PENCIL) {
      EXPECT_EQ(ImageDifference(WhiteImage(), SurfacePixels()), "") << "a preview stayed in the surface";
      EXPECT_EQ(GetROP2(app.hdcSurface), R2_NOTXORPEN);
    }
    ReleaseOverImage(c.release.x, c.release.y);
  });
  Then([] {
    EXPECT_EQ(app.dragging, 0);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetROP2(app.hdcSurface), R2_COPYPEN);
    EXPECT_EQ(ImageDifference(ExpectedImage(c.figure), SurfacePixels()), "");
    for (const Probe& p : c.probes)
      EXPECT_EQ(SurfacePixel(p.x, p.y), p.color) << "at (" << p.x << ", " << p.y << ")";
    EXPECT_EQ(ScreenDifference(), "") << "the screen shows the surface";
    if (c.part1) EXPECT_EQ(StatusText(1), c.part1);
    SaveScreenshot(c.name);
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolDrag, ::testing::ValuesIn(DragCases()),
                         [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

// A pencil click only moves the current position; the next stroke starts
// from its own press.
TEST(Pencil, AClickMovesTheCurrentPosition) {
  StartProgram();
  Then([] { MakeImage(64, 48); });
  ChooseByMouse(IDM_PENCIL);
  Then([] {
    PressOverImage(7, 9);
    ReleaseOverImage(7, 9);
  });
  Then([] {
    POINT current = {0, 0};
    GetCurrentPositionEx(app.hdcSurface, &current);
    EXPECT_EQ(current.x, 7);
    EXPECT_EQ(current.y, 9);
    EXPECT_EQ(ImageDifference(WhiteImage(), SurfacePixels()), "");
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

// A press while a drag goes on sets no anchor and moves nothing: the figure
// still runs from the first press. A release with no drag only gives the
// capture back.
TEST(ToolStates, PressWhileDraggingAndReleaseWhileIdle) {
  StartProgram();
  Then([] { MakeImage(64, 48); });
  ChooseByMouse(IDM_RECTANGLE);
  Then([] {
    PressOverImage(10, 10);
    MoveOverImage(20, 20);
  });
  Then([] {
    // A second press of a figure tool would set the not-xor mode again.
    SetROP2(app.hdcSurface, R2_COPYPEN);
    POINT p = ImageOnScreen(20, 20);
    headless::MouseDown(p.x, p.y);
  });
  Then([] {
    EXPECT_EQ(app.dragging, 1);
    EXPECT_EQ(app.anchorX, 10);
    EXPECT_EQ(app.anchorY, 10);
    EXPECT_EQ(GetROP2(app.hdcSurface), R2_COPYPEN) << "the second press set a mix mode";
    SetROP2(app.hdcSurface, R2_NOTXORPEN);
    MoveOverImage(25, 22);
    ReleaseOverImage(25, 22);
  });
  Then([] {
    EXPECT_EQ(ImageDifference(ExpectedImage(RectangleFrom({10, 10}, {25, 22})), SurfacePixels()), "");
    // A release with no drag: no figure, the texts of the last move stay.
    SetCapture(app.hwndCanvas);
    ReleaseOverImage(50, 40);
  });
  Then([] {
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(app.dragging, 0);
    EXPECT_EQ(ImageDifference(ExpectedImage(RectangleFrom({10, 10}, {25, 22})), SurfacePixels()), "");
    EXPECT_EQ(StatusText(0), "10, 10");
    EXPECT_EQ(StatusText(1), "15, 12");
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

// The pencil's second press does not move the current position: the chain
// goes on from the last point drawn.
TEST(ToolStates, PencilPressWhileDraggingKeepsTheChain) {
  StartProgram();
  Then([] { MakeImage(64, 48); });
  ChooseByMouse(IDM_PENCIL);
  Then([] {
    PressOverImage(5, 5);
    MoveOverImage(20, 5);
    POINT p = ImageOnScreen(40, 40);
    headless::MouseDown(p.x, p.y);
    MoveOverImage(20, 30);
    ReleaseOverImage(20, 30);
  });
  Then([] {
    EXPECT_EQ(ImageDifference(ExpectedImage(Chain({{5, 5}, {20, 5}, {20, 30}})), SurfacePixels()), "");
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

// While the line is dragged the screen shows its preview, the surface none.
TEST(ToolStates, ThePreviewShowsOnScreenOnly) {
  StartProgram();
  Then([] { MakeImage(64, 48); });
  ChooseByMouse(IDM_LINE);
  Then([] {
    PressOverImage(10, 10);
    MoveOverImage(40, 10);
  });
  Then([] {
    EXPECT_EQ(ScreenPixelOfImage(20, 10), 0x000000u) << "the preview on screen";
    EXPECT_EQ(SurfacePixel(20, 10), White);
    ReleaseOverImage(40, 10);
  });
  Then([] { SaveScreenshot("line"); });
  EXPECT_EQ(RunUntilClosed(), 0);
}

}  // namespace

namespace {

using namespace program;

// With the view scrolled, the mouse maps to the image point it shows: the
// figure and the status texts are in image coordinates.
TEST(ToolStates, DrawsWhereTheScrolledViewShows) {
  StartProgram();
  Then([] {
    SIZE view = ViewSize(ClientRect(app.hwndCanvas));
    MakeImage(view.cx + 40, view.cy + 40);
  });
  Then([] {
    SendMessageA(app.hwndCanvas, WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 12), 0);
    SendMessageA(app.hwndCanvas, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 7), 0);
  });
  ChooseByMouse(IDM_RECTANGLE);
  Then([] {
    ASSERT_EQ(app.scrollX, 12u);
    ASSERT_EQ(app.scrollY, 7u);
    POINT p = ScreenPoint(app.hwndCanvas, ViewMargin, ViewMargin);
    headless::MouseMove(p.x, p.y);
    headless::MouseDown(p.x, p.y);
    MoveOverImage(40, 30);
    ReleaseOverImage(40, 30);
  });
  Then([] {
    EXPECT_EQ(StatusText(0), "12, 7") << "the view's corner shows the pixel at the offsets";
    EXPECT_EQ(StatusText(1), "28, 23");
    EXPECT_EQ(ImageDifference(ExpectedImage(RectangleFrom({12, 7}, {40, 30})), SurfacePixels()), "");
    EXPECT_EQ(ScreenPixelOfImage(12, 7), 0x000000u);
    EXPECT_EQ(ScreenPixelOfImage(13, 8), 0xFFFFFFu);
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

}  // namespace
