// A drag never outlives its button: when the canvas loses the mouse capture
// in the middle of a drag (the menu opened with Alt or F10, or another
// window taking the capture), the drag ends at once with nothing committed,
// and the moves and the release that follow draw nothing.
#include "program_harness.h"

#include <string>
#include <vector>

namespace {

using namespace program;

enum class Taker { Alt, F10, AnotherWindow };

struct LostCase {
  const char* name;
  UINT command;
  Taker taker;
  std::function<void(HDC)> kept;  // what the drag drew before it ended
};

std::ostream& operator<<(std::ostream& out, const LostCase& c) { return out << c.name; }

class CaptureLost : public ::testing::TestWithParam<LostCase> {};

TEST_P(CaptureLost, EndsTheDragWithNothingCommitted) {
  static LostCase c;
  c = GetParam();
  StartProgram();
  Then([] { MakeImage(64, 48); });
  ChooseByMouse(c.command);
  Then([] {
    PressOverImage(10, 10);
    MoveOverImage(30, 20);
  });
  Then([] {
    ASSERT_EQ(app.dragging, 1);
    if (c.taker == Taker::Alt) headless::Key(VK_MENU);
    if (c.taker == Taker::F10) headless::Key(VK_F10);
    if (c.taker == Taker::AnotherWindow) SetCapture(app.hwndFrame);
  });
  Then([] {
    // The menu's loop runs now (or the frame holds the capture).
    EXPECT_NE(GetCapture(), app.hwndCanvas);
    EXPECT_EQ(app.dragging, 0);
    EXPECT_EQ(GetROP2(app.hdcSurface), R2_COPYPEN);
    EXPECT_EQ(ImageDifference(ExpectedImage(c.kept), SurfacePixels()), "");
    if (c.taker == Taker::AnotherWindow)
      ReleaseCapture();
    else
      headless::Key(VK_ESCAPE);
  });
  Then([] {
    EXPECT_EQ(GetCapture(), nullptr) << "the menu is closed";
    // The button is still held: these moves and the release find no drag.
    MoveOverImage(40, 30);
    MoveOverImage(50, 40);
    ReleaseOverImage(50, 40);
  });
  Then([] {
    EXPECT_EQ(app.dragging, 0);
    EXPECT_EQ(GetROP2(app.hdcSurface), R2_COPYPEN);
    EXPECT_EQ(ImageDifference(ExpectedImage(c.kept), SurfacePixels()), "");
    EXPECT_EQ(ScreenDifference(), "") << "no preview left on screen";
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Tools, CaptureLost,
    ::testing::Values(LostCase{"RectangleAlt", IDM_RECTANGLE, Taker::Alt, nullptr},
                      LostCase{"EllipseF10", IDM_ELLIPSE, Taker::F10, nullptr},
                      LostCase{"CircleAnotherWindow", IDM_CIRCLE, Taker::AnotherWindow, nullptr},
                      LostCase{"LineF10", IDM_LINE, Taker::F10, nullptr},
                      LostCase{"LineAnotherWindow", IDM_LINE, Taker::AnotherWindow, nullptr},
                      LostCase{"PencilAlt", IDM_PENCIL, Taker::Alt,
                               [](HDC dc) {
                                 MoveToEx(dc, 10, 10, nullptr);
                                 LineTo(dc, 30, 20);
                               }},
                      LostCase{"PencilAnotherWindow", IDM_PENCIL, Taker::AnotherWindow,
                               [](HDC dc) {
                                 MoveToEx(dc, 10, 10, nullptr);
                                 LineTo(dc, 30, 20);
                               }}),
    [](const ::testing::TestParamInfo<LostCase>& info) { return std::string(info.param.name); });

// The next press after a lost drag starts a new one from its own point.
TEST(CaptureLost, TheNextPressStartsAfresh) {
  StartProgram();
  Then([] { MakeImage(64, 48); });
  ChooseByMouse(IDM_RECTANGLE);
  Then([] {
    PressOverImage(10, 10);
    MoveOverImage(30, 20);
  });
  Then([] { headless::Key(VK_F10); });
  Then([] { headless::Key(VK_ESCAPE); });
  Then([] {
    ReleaseOverImage(30, 20);
    PressOverImage(40, 30);
    MoveOverImage(50, 40);
    ReleaseOverImage(50, 40);
  });
  Then([] {
    EXPECT_EQ(ImageDifference(ExpectedImage([](HDC dc) { Rectangle(dc, 40, 30, 50, 40); }), SurfacePixels()), "");
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

}  // namespace
