// The tool commands chosen through the real menu, by mouse and by keyboard:
// each sets the tool and moves the one check mark. Commands that are not
// tool commands leave both alone.
#include "program_harness.h"

#include <string>
#include <vector>

namespace {

using namespace program;

// Expects the tool of the item and its check mark alone.
void ExpectChosen(const ToolItem& item, const std::string& how) {
  EXPECT_EQ(app.tool, item.tool) << item.name << " " << how;
  EXPECT_EQ(CheckedToolItems(), std::vector<UINT>{item.command}) << item.name << " " << how;
}

// Neither in menu order nor in the order of the numbers, and the current
// tool chosen once more at the end.
std::vector<ToolItem> ChoosingOrder() {
  const std::vector<ToolItem>& items = ToolItems();
  return {items[6], items[0], items[4], items[1], items[2], items[5], items[3], items[3]};
}

TEST(ToolCommands, ByMouseMoveTheOneCheckMark) {
  StartProgram();
  for (const ToolItem& item : ChoosingOrder()) {
    ChooseByMouse(item.command);
    Then([item] { ExpectChosen(item, "by mouse"); });
  }
  EXPECT_EQ(RunUntilClosed(), 0);
}

TEST(ToolCommands, ByKeyboardMoveTheOneCheckMark) {
  StartProgram();
  for (MenuKeys keys : {MenuKeys::Alt, MenuKeys::F10, MenuKeys::Mnemonic}) {
    for (const ToolItem& item : ChoosingOrder()) {
      ChooseByKeys(item.command, keys);
      Then([item, keys] {
        ExpectChosen(item, MenuKeysName(keys));
        EXPECT_EQ(GetCapture(), nullptr) << "the menu is closed";
      });
    }
  }
  EXPECT_EQ(RunUntilClosed(), 0);
}

// "Создать кисть,перо" opens the pen and brush dialog, which Escape closes
// again; neither changes the tool or its check mark.
TEST(ToolCommands, PenAndBrushChangesNoTool) {
  StartProgram();
  const ToolItem line = ToolItems()[3];
  ChooseByMouse(line.command);
  ChooseByMouse(IDM_PENBRUSH);
  Then([line] {
    EXPECT_NE(GetActiveWindow(), app.hwndFrame) << "the dialog is open";
    ExpectChosen(line, "after choosing the pen and brush item");
    headless::Key(VK_ESCAPE);
  });
  Then([line] {
    EXPECT_EQ(GetActiveWindow(), app.hwndFrame) << "the dialog is closed";
    ExpectChosen(line, "after the pen and brush item");
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

// A menu choice brings 0 in the high word; a command value with anything
// else there matches no command, not even Exit.
TEST(FrameCommands, ANonZeroHighWordMatchesNothing) {
  StartProgram();
  const ToolItem circle = ToolItems()[6];
  ChooseByMouse(circle.command);
  Then([circle] {
    const WPARAM commands[] = {
        MAKEWPARAM(IDM_LINE, 1),     MAKEWPARAM(IDM_POINTER, 0x8000), MAKEWPARAM(IDM_PICKCOLOR, 0xFFFF),
        MAKEWPARAM(IDM_EXIT, 1),     MAKEWPARAM(IDM_PENBRUSH, 1),     MAKEWPARAM(IDM_ABOUT, 1),
        MAKEWPARAM(IDM_SAVE_1BPP, 1),
    };
    for (WPARAM command : commands) {
      SendMessageA(app.hwndFrame, WM_COMMAND, command, 0);
      ExpectChosen(circle, "after WM_COMMAND " + std::to_string(command));
      EXPECT_TRUE(IsWindow(app.hwndFrame));
    }
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

}  // namespace

namespace {

using namespace program;

// A click on the canvas while a menu is open only closes the menu: the
// canvas sees neither the press nor its release, and the next drag draws
// as usual.
TEST(ToolCommands, AClickOnTheCanvasClosesTheOpenMenu) {
  StartProgram();
  Then([] { MakeImage(64, 48); });
  ChooseByMouse(IDM_RECTANGLE);
  Then([] {
    POINT bar = MenuItemCenter(GetMenu(app.hwndFrame), HelpMenu);
    headless::Click(bar.x, bar.y);
  });
  Then([] {
    EXPECT_EQ(GetCapture(), app.hwndFrame) << "the menu is open";
    PressOverImage(40, 30);
    MoveOverImage(50, 40);
    ReleaseOverImage(50, 40);
  });
  Then([] {
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(app.dragging, 0);
    EXPECT_EQ(ImageDifference(WhiteImage(), SurfacePixels()), "");
    PressOverImage(10, 10);
    MoveOverImage(20, 20);
    ReleaseOverImage(20, 20);
  });
  Then([] {
    EXPECT_EQ(ImageDifference(ExpectedImage([](HDC dc) { Rectangle(dc, 10, 10, 20, 20); }), SurfacePixels()), "");
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

}  // namespace
