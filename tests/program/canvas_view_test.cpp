// The canvas's view of the surface: the scroll ranges each paint sets, the
// scroll codes, the arrows of its scroll bars, and positions brought back
// when a paint leaves them beyond the image.
#include "program_harness.h"

#include <string>
#include <vector>

namespace {

using namespace program;

SIZE View() { return ViewSize(ClientRect(app.hwndCanvas)); }

struct Range {
  int minimum = -1, maximum = -1;
};

Range ScrollRange(int bar) {
  Range r;
  GetScrollRange(app.hwndCanvas, bar, &r.minimum, &r.maximum);
  return r;
}

bool BarShown(int bar) {
  LONG style = GetWindowLongA(app.hwndCanvas, GWL_STYLE);
  return (style & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)) != 0;
}

// The scroll arrows of the horizontal bar, which runs along the bottom of the
// client area; each arrow is as long as the bar is high.
POINT LeftArrow() {
  RECT c = ClientRect(app.hwndCanvas);
  int thickness = GetSystemMetrics(SM_CYHSCROLL);
  return ScreenPoint(app.hwndCanvas, thickness / 2, c.bottom + thickness / 2);
}

POINT RightArrow() {
  RECT c = ClientRect(app.hwndCanvas);
  int thickness = GetSystemMetrics(SM_CYHSCROLL);
  return ScreenPoint(app.hwndCanvas, c.right - thickness / 2 - 1, c.bottom + thickness / 2);
}

uint32_t ViewPixel(int viewX, int viewY) {
  POINT p = ScreenPoint(app.hwndCanvas, ViewMargin + viewX, ViewMargin + viewY);
  return headless::ScreenPixel(p.x, p.y);
}

TEST(CanvasView, NoImageGivesBothBarsNoRange) {
  StartProgram();
  Then([] {
    SIZE view = View();
    ASSERT_GT(view.cx, 0);
    for (int bar : {SB_HORZ, SB_VERT}) {
      Range r = ScrollRange(bar);
      EXPECT_EQ(r.minimum, 0) << bar;
      EXPECT_EQ(r.maximum, 0) << bar;
      EXPECT_FALSE(BarShown(bar)) << bar;
    }
    EXPECT_EQ(app.scrollXMax, DWORD(0) - DWORD(view.cx)) << "0 minus the view width, wrapped";
    EXPECT_EQ(app.scrollYMax, DWORD(0) - DWORD(view.cy));
    // The canvas is its client area and its border: no bar takes room.
    RECT window = WindowRect(app.hwndCanvas);
    RECT client = ClientRect(app.hwndCanvas);
    EXPECT_EQ(client.right, window.right - window.left - 2);
    EXPECT_EQ(client.bottom, window.bottom - window.top - 2);
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

// An image one pixel wider (or taller) than the view: the range 0..1, line
// steps that stop at its ends, and codes that leave the position alone but
// still set the bar's position.
struct BarCase {
  const char* name;
  int bar;
  UINT message;
  DWORD* position;
};

std::ostream& operator<<(std::ostream& out, const BarCase& c) { return out << c.name; }

class ScrollCodes : public ::testing::TestWithParam<BarCase> {};

TEST_P(ScrollCodes, OnAnImageOnePixelLargerThanTheView) {
  const BarCase c = GetParam();
  StartProgram();
  Then([c] {
    SIZE view = View();
    if (c.bar == SB_HORZ)
      MakeImage(view.cx + 1, 10);
    else
      MakeImage(10, view.cy + 1);
  });
  Then([c] {
    Range r = ScrollRange(c.bar);
    EXPECT_EQ(r.minimum, 0);
    EXPECT_EQ(r.maximum, 1);
    EXPECT_TRUE(BarShown(c.bar));
    EXPECT_FALSE(BarShown(c.bar == SB_HORZ ? SB_VERT : SB_HORZ));

    auto send = [c](WORD code, WORD thumb) {
      SendMessageA(app.hwndCanvas, c.message, MAKEWPARAM(code, thumb), 0);
      EXPECT_EQ(GetScrollPos(app.hwndCanvas, c.bar), int(*c.position)) << "the bar shows the position";
      return *c.position;
    };
    EXPECT_EQ(send(SB_LINELEFT, 0), 0u) << "a step left at 0";
    EXPECT_EQ(send(SB_LINERIGHT, 0), 1u);
    EXPECT_EQ(send(SB_LINERIGHT, 0), 1u) << "a step right at the maximum";
    const struct {
      WORD code;
      const char* name;
    } unchanged[] = {{SB_PAGEUP, "page up"},       {SB_PAGEDOWN, "page down"}, {SB_THUMBPOSITION, "thumb position"},
                     {SB_TOP, "top"},              {SB_BOTTOM, "bottom"},      {SB_ENDSCROLL, "end scroll"},
                     {9, "an unknown code"}};
    for (const auto& u : unchanged) {
      SetScrollPos(app.hwndCanvas, c.bar, 0, FALSE);
      EXPECT_EQ(send(u.code, 0), 1u) << u.name;
    }
    EXPECT_EQ(send(SB_THUMBTRACK, 0), 0u);
    EXPECT_EQ(send(SB_THUMBTRACK, 1), 1u);
    EXPECT_EQ(send(SB_LINELEFT, 0), 0u);
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

INSTANTIATE_TEST_SUITE_P(Canvas, ScrollCodes,
                         ::testing::Values(BarCase{"Horizontal", SB_HORZ, WM_HSCROLL, &app.scrollX},
                                           BarCase{"Vertical", SB_VERT, WM_VSCROLL, &app.scrollY}),
                         [](const ::testing::TestParamInfo<BarCase>& info) { return std::string(info.param.name); });

// Column 0 black, column 1 red and the last column blue: a click on the right
// arrow moves the view by one pixel, a second one at the maximum does
// nothing, and the left arrow moves it back.
TEST(CanvasView, ArrowClicksMoveTheViewByOnePixel) {
  StartProgram();
  static int width = 0;
  Then([] {
    width = View().cx + 1;
    MakeImage(width, 10);
    PatBlt(app.hdcSurface, 0, 0, 1, 10, BLACKNESS);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    RECT column1 = {1, 0, 2, 10}, last = {width - 1, 0, width, 10};
    FillRect(app.hdcSurface, &column1, red);
    FillRect(app.hdcSurface, &last, blue);
    DeleteObject(red);
    DeleteObject(blue);
  });
  Then([] {
    EXPECT_EQ(ViewPixel(0, 0), 0x000000u);
    EXPECT_EQ(ViewPixel(1, 0), 0xFF0000u);
    POINT p = RightArrow();
    headless::Click(p.x, p.y);
  });
  Then([] {
    EXPECT_EQ(app.scrollX, 1u);
    EXPECT_EQ(GetScrollPos(app.hwndCanvas, SB_HORZ), 1);
    EXPECT_EQ(ViewPixel(0, 0), 0xFF0000u) << "column 1 at the view's left edge";
    EXPECT_EQ(ViewPixel(width - 2, 0), 0x0000FFu) << "the last column in view";
    POINT p = RightArrow();
    headless::Click(p.x, p.y);
  });
  Then([] {
    EXPECT_EQ(app.scrollX, 1u) << "at the maximum";
    POINT p = LeftArrow();
    headless::Click(p.x, p.y);
  });
  Then([] {
    EXPECT_EQ(app.scrollX, 0u);
    EXPECT_EQ(ViewPixel(0, 0), 0x000000u);
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

// Dragging the thumb scrolls the view as it goes (SB_THUMBTRACK), to either
// end of the range; the view then shows the image from that column.
TEST(CanvasView, DraggingTheThumbScrollsTheView) {
  StartProgram();
  Then([] {
    MakeImage(View().cx + 100, 10);
    PatBlt(app.hdcSurface, 100, 0, 1, 10, BLACKNESS);
  });
  Then([] {
    RECT c = ClientRect(app.hwndCanvas);
    int thickness = GetSystemMetrics(SM_CYHSCROLL);
    int y = c.bottom + thickness / 2;
    POINT thumb = ScreenPoint(app.hwndCanvas, thickness + thickness / 2, y);
    POINT end = ScreenPoint(app.hwndCanvas, c.right + 50, y);
    headless::MouseMove(thumb.x, thumb.y);
    headless::MouseDown(thumb.x, thumb.y);
    headless::MouseMove((thumb.x + end.x) / 2, y);
    headless::MouseMove(end.x, end.y);
    headless::MouseUp(end.x, end.y);
  });
  Then([] {
    EXPECT_EQ(app.scrollX, 100u);
    EXPECT_EQ(GetScrollPos(app.hwndCanvas, SB_HORZ), 100);
    EXPECT_EQ(ViewPixel(0, 0), 0x000000u) << "column 100 at the view's left edge";
    EXPECT_EQ(app.dragging, 0) << "the canvas's tools saw nothing of it";
    EXPECT_EQ(GetCapture(), nullptr);
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

// A paint that sets a range which leaves the position beyond its maximum
// brings the position back to it (to 0 when the bar goes), and the bar and
// the view show it. Positions inside the new range stay.
struct ClampCase {
  const char* name;
  int firstWidth;              // image width over the view's
  std::vector<WORD> thumbTo;   // SB_THUMBTRACK positions, in order
  std::function<void()> change;
  DWORD expected;
};

// The view's width when the first image was made.
int viewWidth = 0;

std::ostream& operator<<(std::ostream& out, const ClampCase& c) { return out << c.name; }

class ScrollClamp : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ScrollClamp, AtTheNextPaint) {
  static ClampCase c;
  c = GetParam();
  StartProgram();
  Then([] {
    viewWidth = View().cx;
    MakeImage(viewWidth + c.firstWidth, 10);
  });
  Then([] {
    for (WORD to : c.thumbTo) SendMessageA(app.hwndCanvas, WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, to), 0);
  });
  Then([] { c.change(); });
  Then([] {
    EXPECT_EQ(app.scrollX, c.expected);
    EXPECT_EQ(GetScrollPos(app.hwndCanvas, SB_HORZ), int(c.expected));
    EXPECT_EQ(BarShown(SB_HORZ), app.imageWidth > DWORD(View().cx));
    // The view starts at the position: the image's column `expected`.
    EXPECT_EQ(ViewPixel(0, 0), OnScreen(SurfacePixel(int(c.expected), 0)));
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

// A new image of the view's width plus extra, with a marker in the column
// where the view should start.
std::function<void()> NewImage(int extra, int marked) {
  return [extra, marked] {
    MakeImage(viewWidth + extra, 10);
    PatBlt(app.hdcSurface, marked, 0, 1, 10, BLACKNESS);
  };
}

INSTANTIATE_TEST_SUITE_P(
    Canvas, ScrollClamp,
    ::testing::Values(
        ClampCase{"NarrowerImage", 5, {4}, NewImage(2, 2), 2},
        ClampCase{"ImageAsWideAsTheView", 1, {1}, NewImage(0, 0), 0},
        ClampCase{"InsideTheNewRange", 5, {3}, NewImage(4, 3), 3},
        ClampCase{"ThumbTrackBeyondTheMaximum", 1, {100}, [] { InvalidateRect(app.hwndCanvas, nullptr, FALSE); }, 1},
        ClampCase{"WindowEnlargedUntilTheImageFits", 3, {3},
                  [] {
                    RECT frame = WindowRect(app.hwndFrame);
                    MoveWindow(app.hwndFrame, frame.left - 40, frame.top, frame.right - frame.left + 80,
                               frame.bottom - frame.top, TRUE);
                  },
                  0}),
    [](const ::testing::TestParamInfo<ClampCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

using namespace program;

// Showing a bar takes room from the other direction, and each paint decides
// both bars from the view it finds. Whatever the image, the bars settle
// after a few paints: an image that fits the canvas only without bars must
// not have them swap places at every paint.
// Image sizes are given as what they exceed the view without bars by; a few
// pixels are less than a bar's thickness.
struct SettleCase {
  const char* name;
  SIZE first;  // the image before
  SIZE second;
  bool horizontal, vertical;  // the bars once settled
};

std::ostream& operator<<(std::ostream& out, const SettleCase& c) { return out << c.name; }

class ScrollBarsSettle : public ::testing::TestWithParam<SettleCase> {};

// Paints of the canvas since the second image; past a bound they are only
// validated, so that a canvas that would repaint for ever lets the test end.
int paints = 0;
WNDPROC canvasProc = nullptr;
const int PaintBound = 20;

LRESULT CALLBACK CountingPaints(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT && ++paints > PaintBound) {
    ValidateRect(window, nullptr);
    return 0;
  }
  return CallWindowProcA(canvasProc, window, message, wParam, lParam);
}

TEST_P(ScrollBarsSettle, WithinAFewPaints) {
  static SettleCase c;
  c = GetParam();
  static RECT bare;  // the client area with no bars
  StartProgram();
  Then([] {
    paints = 0;
    bare = ClientRect(app.hwndCanvas);
    MakeImage(int(bare.right) - 2 * ViewMargin + c.first.cx, int(bare.bottom) - 2 * ViewMargin + c.first.cy);
  });
  Then([] {
    canvasProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(app.hwndCanvas, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountingPaints)));
    MakeImage(int(bare.right) - 2 * ViewMargin + c.second.cx, int(bare.bottom) - 2 * ViewMargin + c.second.cy);
  });
  Then([] {
    EXPECT_LE(paints, 4) << "the bars keep changing";
    EXPECT_EQ(BarShown(SB_HORZ), c.horizontal);
    EXPECT_EQ(BarShown(SB_VERT), c.vertical);
    SIZE view = View();
    EXPECT_EQ(app.scrollXMax, app.imageWidth - DWORD(view.cx));
    EXPECT_EQ(app.scrollYMax, app.imageHeight - DWORD(view.cy));
    Range h = ScrollRange(SB_HORZ), v = ScrollRange(SB_VERT);
    EXPECT_EQ(h.maximum, c.horizontal ? int(app.scrollXMax) : 0);
    EXPECT_EQ(v.maximum, c.vertical ? int(app.scrollYMax) : 0);
    // The view shows the image's top-left part, as large as it can.
    int differ = 0;
    for (int y = 0; y < std::min(int(view.cy), int(app.imageHeight)); ++y)
      for (int x = 0; x < std::min(int(view.cx), int(app.imageWidth)); ++x)
        differ += ViewPixel(x, y) != OnScreen(SurfacePixel(x, y));
    EXPECT_EQ(differ, 0) << "pixels of the view that do not show the image";
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Canvas, ScrollBarsSettle,
    ::testing::Values(
        // Fits without bars, but not beside either bar.
        SettleCase{"FromWideToFitsOnlyWithoutBars", {400, -300}, {-3, -3}, false, false},
        SettleCase{"FromTallToFitsOnlyWithoutBars", {-300, 400}, {-3, -3}, false, false},
        // The one bar gives way to the other.
        SettleCase{"FromWideToTall", {400, -300}, {-300, 400}, false, true},
        SettleCase{"FromTallToWide", {-300, 400}, {400, -300}, true, false},
        // Needs both once either is shown.
        SettleCase{"FromWideToBoth", {400, -300}, {-3, 5}, true, true},
        SettleCase{"FromNoneToBoth", {-300, -300}, {5, -3}, true, true}),
    [](const ::testing::TestParamInfo<SettleCase>& info) { return std::string(info.param.name); });

}  // namespace
