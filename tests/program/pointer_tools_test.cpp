// The pointer's crosshair, the colour picker's clicks, and the cursor each
// tool shows over the canvas of a 64 x 48 white image.
#include "program_harness.h"

#include <string>
#include <vector>

namespace {

using namespace program;

constexpr uint32_t Yellow = 0xFFFF00;  // white xor blue

// The pixels of a screen line through the image, by colour. The dots of the
// crosshair pen xor blue into white: yellow. In the opaque background mode
// the gaps are drawn as well, in the background colour (white) with the same
// mix: white xor white is black.
struct LineCount {
  int yellow = 0, black = 0, white = 0, other = 0;
};

// The crossing pixel, drawn by both lines, is left out.
LineCount CountRow(int y, int crossingX = -1) {
  LineCount count;
  for (int x = 0; x < int(app.imageWidth); ++x) {
    if (x == crossingX) continue;
    uint32_t p = ScreenPixelOfImage(x, y);
    (p == Yellow ? count.yellow : p == 0 ? count.black : p == 0xFFFFFF ? count.white : count.other)++;
  }
  return count;
}

LineCount CountColumn(int x, int crossingY = -1) {
  LineCount count;
  for (int y = 0; y < int(app.imageHeight); ++y) {
    if (y == crossingY) continue;
    uint32_t p = ScreenPixelOfImage(x, y);
    (p == Yellow ? count.yellow : p == 0 ? count.black : p == 0xFFFFFF ? count.white : count.other)++;
  }
  return count;
}

// A dotted line across the whole white image: yellow dots, black gaps.
void ExpectDotted(const LineCount& line, const char* which) {
  EXPECT_GT(line.yellow, 10) << which;
  EXPECT_GT(line.black, 10) << which << ": dotted, not solid";
  EXPECT_EQ(line.white + line.other, 0) << which;
}

TEST(Pointer, CrosshairShowsOnScreenAndLeavesTheSurface) {
  StartProgram();
  static HGDIOBJ pen = nullptr;
  Then([] {
    MakeImage(64, 48);
    pen = GetCurrentObject(app.hdcSurface, OBJ_PEN);
  });
  ChooseByMouse(IDM_POINTER);
  Then([] { MoveOverImage(20, 15); });
  Then([] {
    ExpectDotted(CountRow(15, 20), "the row through the point");
    ExpectDotted(CountColumn(20, 15), "the column through the point");
    EXPECT_EQ(CountRow(5).yellow, 0);
    EXPECT_EQ(CountColumn(40).yellow, 0);
    EXPECT_EQ(ImageDifference(WhiteImage(), SurfacePixels()), "") << "the crosshair stayed in the surface";
    EXPECT_EQ(GetROP2(app.hdcSurface), R2_COPYPEN);
    EXPECT_EQ(GetCurrentObject(app.hdcSurface, OBJ_PEN), pen) << "the current pen is back";
    EXPECT_EQ(headless::CurrentCursor(), app.hcurCross);
    SaveScreenshot("crosshair");
    MoveOverImage(0, 0);
  });
  Then([] {
    ExpectDotted(CountRow(0, 0), "the top row");
    ExpectDotted(CountColumn(0, 0), "the left column");
    EXPECT_EQ(CountRow(15).yellow, 0) << "the last crosshair is gone";
    EXPECT_EQ(ImageDifference(WhiteImage(), SurfacePixels()), "");
    // Into the margin: the next paint shows the view without the crosshair,
    // and the cursor stays.
    POINT p = ScreenPoint(app.hwndCanvas, 4, 4);
    headless::MouseMove(p.x, p.y);
  });
  Then([] {
    EXPECT_EQ(ScreenDifference(), "");
    EXPECT_EQ(headless::CurrentCursor(), app.hcurCross);
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

// A click with the picker takes nothing: no colour setting and no pixel
// changes, and the click's capture is given back.
TEST(Picker, AClickTakesNothing) {
  StartProgram();
  Then([] {
    MakeImage(64, 48);
    PatBlt(app.hdcSurface, 20, 20, 1, 1, BLACKNESS);
  });
  ChooseByMouse(IDM_PICKCOLOR);
  static Pixels before;
  Then([] {
    before = SurfacePixels();
    PressOverImage(20, 20);
  });
  Then([] {
    EXPECT_EQ(app.dragging, 1);
    ReleaseOverImage(20, 20);
  });
  Then([] {
    EXPECT_EQ(app.dragging, 0);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(ImageDifference(before, SurfacePixels()), "");
    EXPECT_EQ(app.penRed + app.penGreen + app.penBlue, 0u);
    EXPECT_EQ(app.brushRed & app.brushGreen & app.brushBlue, 255u);
    EXPECT_EQ(app.bkRed & app.bkGreen & app.bkBlue, 255u);
    EXPECT_EQ(StatusText(1), "RGB (0, 0, 0)");
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

// Every press takes the capture, so a picker or pointer press released
// outside the canvas still ends its drag there: a figure tool chosen next
// starts idle and previews nothing until its own press.
TEST(Picker, AReleaseOutsideTheCanvasEndsTheDrag) {
  StartProgram();
  Then([] { MakeImage(64, 48); });
  ChooseByMouse(IDM_PICKCOLOR);
  Then([] {
    PressOverImage(20, 20);
    headless::MouseMove(1010, 750);
    headless::MouseUp(1010, 750);
  });
  Then([] {
    EXPECT_EQ(app.dragging, 0);
    EXPECT_EQ(GetCapture(), nullptr);
  });
  ChooseByMouse(IDM_RECTANGLE);
  Then([] {
    MoveOverImage(30, 30);
    MoveOverImage(40, 35);
  });
  Then([] {
    EXPECT_EQ(app.dragging, 0);
    EXPECT_EQ(StatusText(0), "40, 35") << "the idle row";
    EXPECT_EQ(ImageDifference(WhiteImage(), SurfacePixels()), "");
    EXPECT_EQ(ScreenDifference(), "");
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

// The cursor after a move, inside the image or over the margin. Before the
// move the test shows some other cursor, so each row sees what the move set.
struct CursorCase {
  const char* name;
  UINT command;  // 0: no tool
  bool inside;
  HCURSOR* expected;  // null: the system arrow; the field read after start
  bool keepsTheCursorBefore = false;
};

std::ostream& operator<<(std::ostream& out, const CursorCase& c) { return out << c.name; }

class ToolCursor : public ::testing::TestWithParam<CursorCase> {};

TEST_P(ToolCursor, AfterAMove) {
  static CursorCase c;
  c = GetParam();
  StartProgram();
  Then([] { MakeImage(64, 48); });
  if (c.command) ChooseByMouse(c.command);
  static HCURSOR before = nullptr;
  Then([] {
    before = c.expected && *c.expected == app.hcurPencil ? app.hcurPicker : app.hcurPencil;
    SetCursor(before);
    POINT p = c.inside ? ImageOnScreen(20, 20) : ScreenPoint(app.hwndCanvas, 5, 30);
    headless::MouseMove(p.x, p.y);
  });
  Then([] {
    if (c.keepsTheCursorBefore) {
      EXPECT_EQ(headless::CurrentCursor(), before);
    } else if (!c.expected) {
      EXPECT_EQ(headless::CurrentCursor(), nullptr) << "the arrow";
      EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));
    } else {
      EXPECT_EQ(headless::CurrentCursor(), *c.expected);
    }
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Tools, ToolCursor,
    ::testing::Values(CursorCase{"NoTool", 0, true, nullptr}, CursorCase{"NoToolInTheMargin", 0, false, nullptr},
                      CursorCase{"Pointer", IDM_POINTER, true, &app.hcurCross},
                      CursorCase{"PointerInTheMargin", IDM_POINTER, false, nullptr, true},
                      CursorCase{"Picker", IDM_PICKCOLOR, true, &app.hcurPicker},
                      CursorCase{"PickerInTheMargin", IDM_PICKCOLOR, false, &app.hcurPicker},
                      CursorCase{"Pencil", IDM_PENCIL, true, &app.hcurPencil},
                      CursorCase{"PencilInTheMargin", IDM_PENCIL, false, &app.hcurPencil},
                      CursorCase{"Line", IDM_LINE, true, &app.hcurCross},
                      CursorCase{"Rectangle", IDM_RECTANGLE, true, &app.hcurCross},
                      CursorCase{"Ellipse", IDM_ELLIPSE, true, &app.hcurCross},
                      CursorCase{"CircleInTheMargin", IDM_CIRCLE, false, &app.hcurCross}),
    [](const ::testing::TestParamInfo<CursorCase>& info) { return std::string(info.param.name); });

}  // namespace
