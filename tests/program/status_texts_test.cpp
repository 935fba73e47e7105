// What the status bar shows while the mouse moves over the canvas of a
// 64 x 48 white image with no scrolling: positions in part 0, sizes, points
// and colours in part 1, each tool with its own format. Mouse points are in
// the canvas's client coordinates, so the image pixel (x, y) is at
// (10 + x, 10 + y) and the margin is reachable.
#include "program_harness.h"

#include <string>
#include <vector>

namespace {

using namespace program;

struct Action {
  enum Kind { Move, Press, Release, Choose } kind;
  int x = 0, y = 0;  // client coordinates; the command for Choose
};

Action Move(int x, int y) { return {Action::Move, x, y}; }
Action Press(int x, int y) { return {Action::Press, x, y}; }
Action Release(int x, int y) { return {Action::Release, x, y}; }
Action Choose(UINT command) { return {Action::Choose, int(command), 0}; }

struct StatusCase {
  const char* name;
  std::vector<Action> actions;  // tools chosen through the menu on the way
  const char* part0;
  const char* part1;
  std::function<void()> prepare = nullptr;  // after the image is made
};

std::ostream& operator<<(std::ostream& out, const StatusCase& c) { return out << c.name; }

void SetRed(int x, int y) {
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  RECT r = {x, y, x + 1, y + 1};
  FillRect(app.hdcSurface, &r, red);
  DeleteObject(red);
}

const std::vector<StatusCase>& StatusCases() {
  static const std::vector<StatusCase> cases = {
      // The idle figure tools show the position signed, inside the image or not.
      {"IdleRectangleInTheLeftMargin", {Choose(IDM_RECTANGLE), Move(5, 30)}, "-5, 20", ""},
      {"IdleLineInTheTopMargin", {Choose(IDM_LINE), Move(30, 3)}, "20, -7", ""},
      {"IdleEllipseRightOfTheImage", {Choose(IDM_ELLIPSE), Move(100, 30)}, "90, 20", ""},
      {"IdleCircleInside", {Choose(IDM_CIRCLE), Move(30, 30)}, "20, 20", ""},
      // The pencil shows the position unsigned: idle only inside, dragging everywhere.
      {"IdlePencilInside", {Choose(IDM_PENCIL), Move(30, 30)}, "20, 20", ""},
      {"IdlePencilLeavesTheImage", {Choose(IDM_PENCIL), Move(30, 30), Move(5, 30)}, "", ""},
      {"PencilDragLeftOfTheImage", {Choose(IDM_PENCIL), Press(12, 30), Move(9, 30)}, "4294967295, 20", ""},
      {"PencilDragAboveTheImage", {Choose(IDM_PENCIL), Press(30, 12), Move(30, 5)}, "20, 4294967291", ""},
      // Dragging figures: the anchor in part 0, the size (circle: the point) in part 1.
      {"RectangleDragIntoTheMargin", {Choose(IDM_RECTANGLE), Press(20, 20), Move(5, 8)}, "10, 10", "-15, -12"},
      {"LineDragUpAndRight", {Choose(IDM_LINE), Press(30, 30), Move(50, 15)}, "20, 20", "20, -15"},
      {"EllipseDragBeyondTheImage", {Choose(IDM_ELLIPSE), Press(20, 20), Move(120, 70)}, "10, 10", "100, 50"},
      {"CircleDrag", {Choose(IDM_CIRCLE), Press(40, 30), Move(13, 14)}, "30, 20", "3, 4"},
      {"CircleDragIntoTheMargin", {Choose(IDM_CIRCLE), Press(40, 30), Move(2, 4)}, "30, 20", "-8, -6"},
      // The capture brings the moves from outside the canvas, left of and above it.
      {"RectangleDragOutOfTheCanvas", {Choose(IDM_RECTANGLE), Press(20, 20), Move(-30, -20)}, "10, 10", "-50, -40"},
      {"PencilDragOutOfTheCanvas", {Choose(IDM_PENCIL), Press(12, 30), Move(-100, -3)}, "4294967186, 4294967283", ""},
      {"ReleaseWritesNothing", {Choose(IDM_RECTANGLE), Press(20, 20), Move(40, 30), Release(60, 50)}, "10, 10",
       "20, 10"},
      // The pointer: the position inside, nothing outside, never part 1.
      {"PointerInside", {Choose(IDM_POINTER), Move(30, 30)}, "20, 20", ""},
      {"PointerLeavesTheImage", {Choose(IDM_POINTER), Move(30, 30), Move(5, 5)}, "", ""},
      {"PointerKeepsThePickersColour", {Choose(IDM_PICKCOLOR), Move(30, 30), Choose(IDM_POINTER), Move(40, 40)},
       "30, 30", "RGB (255, 255, 255)"},
      // The picker reads the image's own pixel; outside it clears both parts.
      {"PickerOverWhite", {Choose(IDM_PICKCOLOR), Move(30, 30)}, "20, 20", "RGB (255, 255, 255)"},
      {"PickerOverARedPixel", {Choose(IDM_PICKCOLOR), Move(30, 30)}, "20, 20", "RGB (255, 0, 0)",
       [] { SetRed(20, 20); }},
      {"PickerAtTheLastPixel", {Choose(IDM_PICKCOLOR), Move(73, 57)}, "63, 47", "RGB (255, 255, 255)"},
      {"PickerJustPastTheImage", {Choose(IDM_PICKCOLOR), Move(30, 30), Move(74, 30)}, "", ""},
      {"PickerOverTheMargin", {Choose(IDM_PICKCOLOR), Move(30, 30), Move(5, 30)}, "", ""},
      // With no tool nothing is written.
      {"NoToolLeavesBothParts", {Move(30, 30), Move(5, 5)}, "left", "alone",
       [] {
         SendMessageA(app.hwndStatus, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>("left"));
         SendMessageA(app.hwndStatus, SB_SETTEXTA, 1, reinterpret_cast<LPARAM>("alone"));
       }},
  };
  return cases;
}

// A press comes with a move to its point; a release comes alone.
void Act(const Action& a) {
  POINT p = ScreenPoint(app.hwndCanvas, a.x, a.y);
  if (a.kind == Action::Release) {
    headless::MouseUp(p.x, p.y);
    return;
  }
  headless::MouseMove(p.x, p.y);
  if (a.kind == Action::Press) headless::MouseDown(p.x, p.y);
}

class StatusTexts : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusTexts, AfterTheMoves) {
  static StatusCase c;
  c = GetParam();
  StartProgram();
  Then([] {
    MakeImage(64, 48);
    if (c.prepare) c.prepare();
  });
  for (const Action& a : c.actions) {
    if (a.kind == Action::Choose)
      ChooseByMouse(UINT(a.x));
    else
      Then([a] { Act(a); });
  }
  Then([] {
    EXPECT_EQ(StatusText(0), c.part0);
    EXPECT_EQ(StatusText(1), c.part1);
    EXPECT_EQ(StatusText(2), "") << "the third part never gets a text";
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

INSTANTIATE_TEST_SUITE_P(Tools, StatusTexts, ::testing::ValuesIn(StatusCases()),
                         [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

// With no image no point is inside: the pointer clears part 0 and the
// picker both parts on every move.
TEST(StatusTexts, NoImageHasNoInside) {
  StartProgram();
  ChooseByMouse(IDM_POINTER);
  Then([] {
    SendMessageA(app.hwndStatus, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>("x"));
    Act(Move(10, 10));
  });
  Then([] { EXPECT_EQ(StatusText(0), ""); });
  ChooseByMouse(IDM_PICKCOLOR);
  Then([] {
    SendMessageA(app.hwndStatus, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>("x"));
    SendMessageA(app.hwndStatus, SB_SETTEXTA, 1, reinterpret_cast<LPARAM>("y"));
    Act(Move(10, 10));
  });
  Then([] {
    EXPECT_EQ(StatusText(0), "");
    EXPECT_EQ(StatusText(1), "");
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

}  // namespace

namespace {

using namespace program;

// Every text the status bar is given, as "part:text", in order.
std::vector<std::string>& StatusWrites() {
  static std::vector<std::string> writes;
  return writes;
}

WNDPROC statusProc = nullptr;

LRESULT CALLBACK LoggingStatusProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == SB_SETTEXTA)
    StatusWrites().push_back(std::to_string(wParam) + ":" + reinterpret_cast<const char*>(lParam));
  return CallWindowProcA(statusProc, bar, message, wParam, lParam);
}

// The writes of one mouse message (a press comes without a move here), after
// the tool was chosen and the mouse brought to its starting point.
struct WritesCase {
  const char* name;
  UINT command;  // 0: no tool
  std::vector<Action> before;
  Action action;
  std::vector<std::string> writes;
};

std::ostream& operator<<(std::ostream& out, const WritesCase& c) { return out << c.name; }

const std::vector<WritesCase>& WritesCases() {
  static const std::vector<WritesCase> cases = {
      {"PickerInside", IDM_PICKCOLOR, {}, Move(30, 30), {"1:RGB (255, 255, 255)", "0:20, 20"}},
      {"PickerOutside", IDM_PICKCOLOR, {}, Move(5, 5), {"1:", "0:"}},
      {"PointerInside", IDM_POINTER, {}, Move(30, 30), {"0:20, 20"}},
      {"PointerOutside", IDM_POINTER, {}, Move(5, 5), {"0:"}},
      {"PencilIdleInside", IDM_PENCIL, {}, Move(30, 30), {"0:20, 20"}},
      {"PencilIdleOutside", IDM_PENCIL, {}, Move(5, 5), {"0:"}},
      {"PencilDragging", IDM_PENCIL, {Press(30, 30)}, Move(40, 35), {"0:30, 25"}},
      {"FigureIdle", IDM_ELLIPSE, {}, Move(30, 30), {"0:20, 20", "1:"}},
      {"FigureDragging", IDM_RECTANGLE, {Press(30, 30)}, Move(40, 35), {"0:20, 20", "1:10, 5"}},
      {"CircleDragging", IDM_CIRCLE, {Press(30, 30)}, Move(40, 35), {"0:20, 20", "1:30, 25"}},
      {"NoTool", 0, {}, Move(30, 30), {}},
      {"Press", IDM_LINE, {Move(30, 30)}, Press(30, 30), {}},
      {"Release", IDM_LINE, {Press(30, 30), Move(40, 35)}, Release(40, 35), {}},
  };
  return cases;
}

class StatusWritesOfOneMessage : public ::testing::TestWithParam<WritesCase> {};

TEST_P(StatusWritesOfOneMessage, InTheirOrder) {
  static WritesCase c;
  c = GetParam();
  StartProgram();
  Then([] { MakeImage(64, 48); });
  if (c.command) ChooseByMouse(c.command);
  for (const Action& a : c.before) Then([a] { Act(a); });
  Then([] {
    statusProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(app.hwndStatus, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LoggingStatusProc)));
    StatusWrites().clear();
    POINT p = ScreenPoint(app.hwndCanvas, c.action.x, c.action.y);
    if (c.action.kind == Action::Move) headless::MouseMove(p.x, p.y);
    if (c.action.kind == Action::Press) headless::MouseDown(p.x, p.y);
    if (c.action.kind == Action::Release) headless::MouseUp(p.x, p.y);
  });
  Then([] { EXPECT_EQ(StatusWrites(), c.writes); });
  EXPECT_EQ(RunUntilClosed(), 0);
}

INSTANTIATE_TEST_SUITE_P(Tools, StatusWritesOfOneMessage, ::testing::ValuesIn(WritesCases()),
                         [](const ::testing::TestParamInfo<WritesCase>& info) { return std::string(info.param.name); });

}  // namespace
