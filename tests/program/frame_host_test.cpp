// The frame as a window manager drives it: the user drags its edges,
// maximises, minimises and restores it, or moves it. The frame lays out its
// status bar and canvas again, the canvas's scroll bars come and go with the
// room the image has, the view stays on the image, an icon keeps every
// pixel, and the menus open where the frame really is.
#include "program_harness.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace program;

bool SameRect(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

std::string Text(const RECT& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}

bool BarShown(int bar) {
  LONG style = GetWindowLongA(app.hwndCanvas, GWL_STYLE);
  return (style & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)) != 0;
}

// The bar along the bottom of the frame's client area, the canvas all of it above.
void ExpectLayout(const std::string& when) {
  RECT client = ClientRect(app.hwndFrame);
  RECT status = RectInParent(app.hwndStatus);
  EXPECT_EQ(status.bottom, client.bottom) << when;
  EXPECT_EQ(status.left, 0) << when;
  EXPECT_EQ(status.right, client.right) << when;
  EXPECT_EQ(Text({0, 0, client.right, status.top}), Text(RectInParent(app.hwndCanvas))) << when;
}

// Empty when the screen shows, in the view, the surface's image from the
// scroll offsets on, as far as the image reaches.
std::string ViewDifference() {
  SIZE view = ViewSize(ClientRect(app.hwndCanvas));
  int width = std::min(int(view.cx), int(app.imageWidth) - int(app.scrollX));
  int height = std::min(int(view.cy), int(app.imageHeight) - int(app.scrollY));
  int differ = 0;
  std::string first;
  for (int y = 0; y < height; y += 3)
    for (int x = 0; x < width; x += 3) {
      int ix = x + int(app.scrollX), iy = y + int(app.scrollY);
      if (ScreenPixelOfImage(ix, iy) == OnScreen(SurfacePixel(ix, iy))) continue;
      if (++differ == 1) first = " first at (" + std::to_string(ix) + ", " + std::to_string(iy) + ")";
    }
  return differ ? std::to_string(differ) + " sampled pixels differ;" + first : "";
}

struct HostCase {
  const char* name;
  std::function<void()> act;
  SIZE frame;      // the frame's size afterwards
  bool horizontal;  // scroll bars shown for a 600 x 400 image
  bool vertical;
};

class FrameFollowsTheHost : public ::testing::TestWithParam<HostCase> {};

TEST_P(FrameFollowsTheHost, LayoutAndScrollBars) {
  const HostCase& c = GetParam();
  StartProgram();
  Then([] { MakeImage(600, 400); });
  Then([&c] { c.act(); });
  Then([&c] {
    RECT frame = WindowRect(app.hwndFrame);
    EXPECT_EQ(c.frame.cx, frame.right - frame.left) << c.name;
    EXPECT_EQ(c.frame.cy, frame.bottom - frame.top) << c.name;
    ExpectLayout(c.name);
    EXPECT_EQ(c.horizontal, BarShown(SB_HORZ)) << c.name;
    EXPECT_EQ(c.vertical, BarShown(SB_VERT)) << c.name;
    EXPECT_EQ("", ViewDifference()) << "the screen shows the view of the image";
    SaveScreenshot((std::string("frame_host_") + c.name).c_str());
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

// The frame starts at 768 x 538 on the 1024 x 768 screen, where a 600 x 400
// image fits in its canvas. Each bar takes 17 pixels, the margins 20, the canvas
// border 2, the menu bar 20 and the status bar its own height.
const HostCase kHostCases[] = {
    {"NarrowerThanTheImage", [] { headless::HostResize(app.hwndFrame, 500, 538); }, {500, 538}, true, false},
    {"LowerThanTheImage", [] { headless::HostResize(app.hwndFrame, 768, 400); }, {768, 400}, false, true},
    {"SmallerBothWays", [] { headless::HostResize(app.hwndFrame, 400, 300); }, {400, 300}, true, true},
    {"SmallThenLargeAgain",
     [] {
       headless::HostResize(app.hwndFrame, 400, 300);
       headless::HostResize(app.hwndFrame, 900, 700);
     },
     {900, 700}, false, false},
    {"Maximized", [] { headless::HostMaximize(app.hwndFrame); }, {1024, 768}, false, false},
    {"SmallThenMaximized",
     [] {
       headless::HostResize(app.hwndFrame, 400, 300);
       headless::HostMaximize(app.hwndFrame);
     },
     {1024, 768}, false, false},
    {"SmallMaximizedAndRestored",
     [] {
       headless::HostResize(app.hwndFrame, 400, 300);
       headless::HostMaximize(app.hwndFrame);
       headless::HostRestore(app.hwndFrame);
     },
     {400, 300}, true, true},
    {"SmallMinimizedAndRestored",
     [] {
       headless::HostResize(app.hwndFrame, 400, 300);
       headless::HostMinimize(app.hwndFrame);
       headless::HostRestore(app.hwndFrame);
     },
     {400, 300}, true, true},
};

INSTANTIATE_TEST_SUITE_P(All, FrameFollowsTheHost, ::testing::ValuesIn(kHostCases),
                         [](const ::testing::TestParamInfo<HostCase>& info) { return std::string(info.param.name); });

// Scrolled to the end of a large image in a small frame, then made larger:
// the view is brought back so that it still ends at the image's end.
TEST(FrameFollowsTheHost, TheViewStaysOnTheImage) {
  StartProgram();
  Then([] {
    MakeImage(900, 800);
    headless::HostResize(app.hwndFrame, 400, 300);
  });
  Then([] {
    SendMessageA(app.hwndCanvas, WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, app.scrollXMax), 0);
    SendMessageA(app.hwndCanvas, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, app.scrollYMax), 0);
  });
  Then([] {
    EXPECT_GT(app.scrollX, 400u);
    EXPECT_GT(app.scrollY, 300u);
    headless::HostResize(app.hwndFrame, 800, 600);
  });
  Then([] {
    SIZE view = ViewSize(ClientRect(app.hwndCanvas));
    EXPECT_EQ(900u - DWORD(view.cx), app.scrollX) << "the view ends at the image's right edge";
    EXPECT_EQ(800u - DWORD(view.cy), app.scrollY) << "and at its bottom";
    EXPECT_EQ(int(app.scrollX), GetScrollPos(app.hwndCanvas, SB_HORZ));
    headless::HostMaximize(app.hwndFrame);
  });
  Then([] {
    SIZE view = ViewSize(ClientRect(app.hwndCanvas));
    EXPECT_EQ(0u, app.scrollX) << "the image fits across: no bar, the view from its left edge";
    EXPECT_EQ(800u - DWORD(view.cy), app.scrollY);
    ExpectLayout("maximised");
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

// Minimised and restored: the surface, the view and the screen are as they were.
TEST(FrameFollowsTheHost, MinimizeAndRestoreKeepEveryPixel) {
  StartProgram();
  Pixels drawn;
  Then([&drawn] {
    MakeImage(300, 200);
    HBRUSH red = CreateSolidBrush(RGB(200, 0, 0));
    RECT box = {20, 30, 140, 90};
    FillRect(app.hdcSurface, &box, red);
    DeleteObject(red);
    MoveToEx(app.hdcSurface, 0, 199, nullptr);
    LineTo(app.hdcSurface, 299, 0);
    InvalidateRect(app.hwndCanvas, nullptr, FALSE);
    drawn = SurfacePixels();
  });
  Then([] {
    EXPECT_EQ("", ScreenDifference());
    headless::HostMinimize(app.hwndFrame);
  });
  Then([] {
    EXPECT_TRUE(IsIconic(app.hwndFrame));
    EXPECT_EQ(0, ClientRect(app.hwndFrame).right) << "an icon has no client area";
    headless::HostRestore(app.hwndFrame);
  });
  Then([&drawn] {
    EXPECT_FALSE(IsIconic(app.hwndFrame));
    EXPECT_EQ("", ImageDifference(drawn, SurfacePixels())) << "the surface is untouched";
    EXPECT_EQ(0u, app.scrollX);
    EXPECT_EQ(0u, app.scrollY);
    EXPECT_EQ("", ScreenDifference()) << "the restored frame shows the image again";
    ExpectLayout("restored");
    EXPECT_EQ(app.hwndFrame, GetActiveWindow());
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

// Scrolled, minimised and restored: the view is where it was.
TEST(FrameFollowsTheHost, AnIconKeepsTheScrolledView) {
  StartProgram();
  Then([] {
    MakeImage(1200, 900);
    SendMessageA(app.hwndCanvas, WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 123), 0);
    SendMessageA(app.hwndCanvas, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 45), 0);
  });
  Then([] { headless::HostMinimize(app.hwndFrame); });
  Then([] { headless::HostRestore(app.hwndFrame); });
  Then([] {
    EXPECT_EQ(123u, app.scrollX);
    EXPECT_EQ(45u, app.scrollY);
    EXPECT_EQ(ScreenPixelOfImage(123, 45), OnScreen(SurfacePixel(123, 45)));
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

// Moved by the host, the frame's menus open below its bar where it now is,
// and a command chosen with the mouse there works.
TEST(FrameFollowsTheHost, MenusOpenWhereTheFrameIsAfterAHostMove) {
  StartProgram();
  RECT barItemBefore = {};
  Then([&barItemBefore] {
    GetMenuItemRect(app.hwndFrame, GetMenu(app.hwndFrame), ToolsMenu, &barItemBefore);
    headless::HostMove(app.hwndFrame, 40, 60);
  });
  Then([&barItemBefore] {
    RECT frame = WindowRect(app.hwndFrame);
    EXPECT_EQ(Text({40, 60, 40 + 768, 60 + 538}), Text(frame));
    RECT barItem = {};
    GetMenuItemRect(app.hwndFrame, GetMenu(app.hwndFrame), ToolsMenu, &barItem);
    OffsetRect(&barItemBefore, 40 - 128, 60 - 115);
    EXPECT_EQ(Text(barItemBefore), Text(barItem)) << "the bar moved with the frame";
    POINT p = Center(barItem);
    headless::Click(p.x, p.y);
  });
  Then([] {
    HMENU tools = GetSubMenu(GetMenu(app.hwndFrame), ToolsMenu);
    RECT first = {}, bar = {};
    ASSERT_TRUE(GetMenuItemRect(nullptr, tools, 0, &first)) << "the popup is open";
    GetMenuItemRect(app.hwndFrame, GetMenu(app.hwndFrame), ToolsMenu, &bar);
    EXPECT_GE(first.top, bar.bottom) << "below the bar";
    EXPECT_LE(first.top, bar.bottom + 6);
    EXPECT_GE(first.left, bar.left);
    EXPECT_LE(first.left, bar.left + 6);
    headless::Key(VK_ESCAPE);
    headless::Key(VK_ESCAPE);
  });
  ChooseByMouse(IDM_RECTANGLE);
  Then([] { EXPECT_EQ(app.tool, ToolRectangle); });
  EXPECT_EQ(RunUntilClosed(), 0);
}

}  // namespace
