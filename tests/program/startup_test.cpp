// Start-up on the 1024 x 768 headless screen: the frame, its status bar and
// the canvas, the state the program starts from, the menu it shows, and the
// ways it ends.
#include "main_menu.h"
#include "program_harness.h"
#include "window_text.h"

#include <string>
#include <vector>

namespace {

using namespace program;

std::string ClassOf(HWND window) {
  char name[64] = "";
  GetClassNameA(window, name, sizeof name);
  return name;
}

using testutil::TextOf;

::testing::AssertionResult SameRect(const RECT& expected, const RECT& actual) {
  if (EqualRect(&expected, &actual)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.left << ", " << actual.top << ", " << actual.right << ", "
                                       << actual.bottom << ") instead of (" << expected.left << ", " << expected.top
                                       << ", " << expected.right << ", " << expected.bottom << ")";
}

TEST(Startup, FrameStatusBarAndCanvasOnA1024By768Screen) {
  StartProgram();
  EXPECT_EQ(app.screenWidth, 1024);
  EXPECT_EQ(app.screenHeight, 768);
  EXPECT_TRUE(SameRect({128, 115, 128 + 768, 115 + 538}, WindowRect(app.hwndFrame)));
  EXPECT_EQ(ClassOf(app.hwndFrame), "Davavoze32");
  EXPECT_EQ(TextOf(app.hwndFrame), "Gravolin");
  EXPECT_TRUE(IsWindowVisible(app.hwndFrame));
  EXPECT_EQ(GetMenu(app.hwndFrame), app.hMenu);

  EXPECT_EQ(GetParent(app.hwndStatus), app.hwndFrame);
  EXPECT_EQ(GetDlgCtrlID(app.hwndStatus), 200);
  int edges[4] = {};
  EXPECT_EQ(SendMessageA(app.hwndStatus, SB_GETPARTS, 4, reinterpret_cast<LPARAM>(edges)), 3);
  EXPECT_EQ(edges[0], 80);
  EXPECT_EQ(edges[1], 240);
  // The third part takes the rest of the bar.
  RECT third = {0, 0, 0, 0};
  EXPECT_TRUE(SendMessageA(app.hwndStatus, SB_GETRECT, 2, reinterpret_cast<LPARAM>(&third)));
  EXPECT_EQ(third.right, ClientRect(app.hwndStatus).right);
  RECT frameClient = ClientRect(app.hwndFrame);
  RECT status = RectInParent(app.hwndStatus);
  EXPECT_TRUE(SameRect({0, frameClient.bottom - (status.bottom - status.top), frameClient.right, frameClient.bottom},
                       status))
      << "the bar along the bottom of the frame";

  // Until the frame is resized, the canvas leaves 22 pixels for the bar,
  // whatever the bar's own height.
  EXPECT_EQ(ClassOf(app.hwndCanvas), "Rover32");
  EXPECT_EQ(GetParent(app.hwndCanvas), app.hwndFrame);
  EXPECT_EQ(GetDlgCtrlID(app.hwndCanvas), 0);
  EXPECT_TRUE(SameRect({0, 0, frameClient.right, frameClient.bottom - 22}, RectInParent(app.hwndCanvas)));
  EXPECT_NE(status.bottom - status.top, 22) << "the bar's own height would hide the difference";
}

// The layout of the frame's WM_SIZE: the bar along the bottom, the canvas
// everything above it, also after minimising and restoring.
TEST(Startup, CanvasEndsAtTheStatusBarFromTheFirstResize) {
  StartProgram();
  auto expectLayout = [](const char* when) {
    RECT client = ClientRect(app.hwndFrame);
    RECT status = RectInParent(app.hwndStatus);
    EXPECT_EQ(status.bottom, client.bottom) << when;
    EXPECT_EQ(status.right - status.left, client.right) << when;
    EXPECT_TRUE(SameRect({0, 0, client.right, status.top}, RectInParent(app.hwndCanvas))) << when;
  };
  Then([&] {
    MoveWindow(app.hwndFrame, 50, 40, 700, 500, TRUE);
    expectLayout("after MoveWindow");
  });
  Then([&] {
    ShowWindow(app.hwndFrame, SW_MINIMIZE);
    RECT canvas = RectInParent(app.hwndCanvas);
    EXPECT_EQ(canvas.bottom - canvas.top, 0) << "minimised: a negative height taken as 0";
    ShowWindow(app.hwndFrame, SW_RESTORE);
    expectLayout("restored");
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

TEST(Startup, StateRightAfterStart) {
  StartProgram();
  EXPECT_EQ(app.tool, ToolNone);
  EXPECT_EQ(app.dragging, 0);
  EXPECT_EQ(app.imageWidth, 0u);
  EXPECT_EQ(app.imageHeight, 0u);
  EXPECT_EQ(app.hbmImage, nullptr);
  EXPECT_EQ(app.scrollX, 0u);
  EXPECT_EQ(app.scrollY, 0u);
  EXPECT_EQ(app.hInstance, GetModuleHandleA(nullptr));
  EXPECT_NE(app.hIcon, nullptr);

  // The surface holds a solid black pen 1 pixel wide, a solid white brush
  // and the copy mode; the objects these displaced are kept.
  ASSERT_NE(app.hdcSurface, nullptr);
  LOGPEN pen = {};
  ASSERT_EQ(GetObjectA(GetCurrentObject(app.hdcSurface, OBJ_PEN), sizeof pen, &pen), int(sizeof pen));
  EXPECT_EQ(pen.lopnStyle, UINT(PS_SOLID));
  EXPECT_EQ(pen.lopnWidth.x, 1);
  EXPECT_EQ(pen.lopnColor, Black);
  LOGBRUSH brush = {};
  ASSERT_EQ(GetObjectA(GetCurrentObject(app.hdcSurface, OBJ_BRUSH), sizeof brush, &brush), int(sizeof brush));
  EXPECT_EQ(brush.lbStyle, UINT(BS_SOLID));
  EXPECT_EQ(brush.lbColor, White);
  EXPECT_EQ(GetROP2(app.hdcSurface), R2_COPYPEN);
  EXPECT_NE(app.hpenOriginal, nullptr);
  EXPECT_NE(app.hbrOriginal, nullptr);
  EXPECT_NE(HGDIOBJ(app.hpenOriginal), GetCurrentObject(app.hdcSurface, OBJ_PEN));
  EXPECT_NE(HGDIOBJ(app.hbrOriginal), GetCurrentObject(app.hdcSurface, OBJ_BRUSH));

  // Three distinct cursors from the program's own resources.
  EXPECT_EQ(app.hcurCross, LoadCursorA(app.hInstance, MAKEINTRESOURCEA(IDC_CROSSHAIR)));
  EXPECT_EQ(app.hcurPicker, LoadCursorA(app.hInstance, MAKEINTRESOURCEA(IDC_PICKER)));
  EXPECT_EQ(app.hcurPencil, LoadCursorA(app.hInstance, MAKEINTRESOURCEA(IDC_PENCIL)));
  EXPECT_NE(app.hcurCross, nullptr);
  EXPECT_NE(app.hcurCross, app.hcurPicker);
  EXPECT_NE(app.hcurPicker, app.hcurPencil);

  for (int part = 0; part < 3; ++part) EXPECT_EQ(StatusText(part), "") << "part " << part;
  EXPECT_TRUE(CheckedToolItems().empty());
}

// Both classes: byte-aligned, the program's icon large and small, no class
// cursor (the tools set their own), and a system colour as background. The
// canvas's margin shows its class background, the button shadow.
TEST(Startup, TheTwoWindowClasses) {
  StartProgram();
  struct Case {
    const char* name;
    WNDPROC procedure;
    INT_PTR background;
  };
  const Case cases[] = {{"Davavoze32", FrameWndProc, COLOR_BTNFACE + 1}, {"Rover32", CanvasWndProc, COLOR_BTNSHADOW + 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WNDCLASSEXA info = {};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetClassInfoExA(app.hInstance, c.name, &info));
    EXPECT_EQ(info.style, UINT(CS_BYTEALIGNWINDOW | CS_BYTEALIGNCLIENT));
    EXPECT_EQ(info.lpfnWndProc, c.procedure);
    EXPECT_EQ(info.cbClsExtra, 0);
    EXPECT_EQ(info.cbWndExtra, 0);
    EXPECT_EQ(info.hIcon, app.hIcon);
    EXPECT_EQ(info.hIconSm, app.hIcon);
    EXPECT_EQ(info.hCursor, nullptr);
    EXPECT_EQ(reinterpret_cast<INT_PTR>(info.hbrBackground), c.background);
    EXPECT_EQ(info.lpszMenuName, nullptr);
  }
  uint32_t margin = 0;
  Then([&] {
    POINT p = ScreenPoint(app.hwndCanvas, ViewMargin / 2, ViewMargin / 2);
    margin = headless::ScreenPixel(p.x, p.y);
  });
  EXPECT_EQ(RunUntilClosed(), 0);
  EXPECT_EQ(margin, OnScreen(GetSysColor(COLOR_BTNSHADOW)));
}


TEST(Startup, TheFrameShowsMenu600) {
  StartProgram();
  EXPECT_EQ(mainmenu::Flatten(GetMenu(app.hwndFrame)), mainmenu::Expected);
}

// Every way of closing ends the loop with the code 0 and no question, with a
// figure drawn and not saved. The frame's teardown releases no bitmap when
// no file was opened; the canvas's puts the first pen and brush back.
struct Ending {
  const char* name;
  std::function<void()> queue;
};

std::ostream& operator<<(std::ostream& out, const Ending& c) { return out << c.name; }

class ProgramEnds : public ::testing::TestWithParam<Ending> {};

TEST_P(ProgramEnds, WithCodeZero) {
  StartProgram();
  Then([] { MakeImage(40, 30); });
  ChooseByMouse(IDM_RECTANGLE);
  Then([] {
    PressOverImage(5, 5);
    MoveOverImage(20, 15);
    ReleaseOverImage(20, 15);
  });
  GetParam().queue();
  Then([] {
    ADD_FAILURE() << "the program is still running";
    DestroyWindow(app.hwndFrame);
  });
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_FALSE(IsWindow(app.hwndFrame));
  EXPECT_FALSE(IsWindow(app.hwndCanvas));
  EXPECT_EQ(GetCurrentObject(app.hdcSurface, OBJ_PEN), HGDIOBJ(app.hpenOriginal));
  EXPECT_EQ(GetCurrentObject(app.hdcSurface, OBJ_BRUSH), HGDIOBJ(app.hbrOriginal));
  BITMAP image = {};
  EXPECT_EQ(GetObjectA(app.hbmImage, sizeof image, &image), int(sizeof image)) << "the image is not released";
}

INSTANTIATE_TEST_SUITE_P(
    Program, ProgramEnds,
    ::testing::Values(Ending{"ExitByMouse", [] { ChooseByMouse(IDM_EXIT); }},
                      Ending{"ExitByKeys", [] { ChooseByKeys(IDM_EXIT, MenuKeys::Mnemonic); }},
                      Ending{"CloseBox", [] { Then([] { headless::CloseButton(app.hwndFrame); }); }},
                      Ending{"AltF4", [] { Then([] { headless::KeyWith(VK_MENU, VK_F4); }); }}),
    [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

}  // namespace
