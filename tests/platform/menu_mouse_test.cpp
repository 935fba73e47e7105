// The menu bar with the mouse: a click on the bar opens a popup, moving
// along the bar switches popups, a click on an item chooses it, a click
// elsewhere closes the menu, and submenus open on a hover or a click.
#include "menu_fixture.h"

namespace {

using namespace menutest;

TEST(MenuMouse, ClickOnTheBarOpensAndClickOnAnItemChooses) {
  Frame f = MakeFrame();
  ClickItem(f, f.bar, kFile);
  headless::WhenIdle([&] {
    EXPECT_TRUE(IsOpen(f, f.file));
    EXPECT_EQ(PopupWindows().size(), 1u);
    EXPECT_EQ(GetCapture(), f.window);
    ClickItem(f, f.file, 1);  // "&Open"
  });
  RunProgram();
  EXPECT_EQ(recorded().commands, Commands({402}));
  // Every level closed, and the capture given back, before the command.
  EXPECT_EQ(recorded().popupsAtCommand, 0u);
  EXPECT_FALSE(recorded().capturedAtCommand);
  EXPECT_EQ(recorded().commandLParams, std::vector<LPARAM>{0});
  std::vector<std::string> expected = {"WM_ENTERMENULOOP", "WM_INITMENU", "WM_INITMENUPOPUP 0", "WM_EXITMENULOOP",
                                       "WM_COMMAND 402"};
  EXPECT_MESSAGES(expected, recorded().menuMessages);
  EXPECT_EQ(recorded().buttonMessages, 0) << "the menu's clicks are its own";
  ExpectClosed();
}

TEST(MenuMouse, PopupOpensBelowItsBarItem) {
  Frame f = MakeFrame();
  ClickItem(f, f.bar, kTools);
  headless::WhenIdle([&] {
    std::vector<HWND> popups = PopupWindows();
    ASSERT_EQ(popups.size(), 1u);
    RECT popup, barItem = ItemRect(f, f.bar, kTools);
    GetWindowRect(popups[0], &popup);
    EXPECT_EQ(popup.left, barItem.left);
    EXPECT_EQ(popup.top, barItem.bottom);
    EXPECT_EQ(GetWindow(popups[0], GW_OWNER), f.window);
    EXPECT_EQ(GetWindowLongA(popups[0], GWL_STYLE) & WS_POPUP, LONG(WS_POPUP));
    // Items lie inside the popup, one below the other.
    RECT first = ItemRect(f, f.tools, 0), last = ItemRect(f, f.tools, 4);
    EXPECT_GT(first.left, popup.left);
    EXPECT_GT(first.top, popup.top);
    EXPECT_LT(last.bottom, popup.bottom);
    EXPECT_LT(first.right, popup.right);
    headless::Key(VK_ESCAPE);
    headless::Key(VK_ESCAPE);
  });
  RunProgram();
  ExpectClosed();
}

TEST(MenuMouse, MovingAlongTheBarSwitchesPopups) {
  Frame f = MakeFrame();
  ClickItem(f, f.bar, kFile);
  headless::WhenIdle([&] { PointAt(f, f.bar, kTools); });
  headless::WhenIdle([&] {
    EXPECT_TRUE(IsOpen(f, f.tools));
    EXPECT_FALSE(IsOpen(f, f.file));
    EXPECT_EQ(PopupWindows().size(), 1u);
    PointAt(f, f.bar, kHelp);
  });
  headless::WhenIdle([&] {
    EXPECT_TRUE(IsOpen(f, f.help));
    EXPECT_EQ(PopupWindows().size(), 1u);
    ClickItem(f, f.help, 0);
  });
  RunProgram();
  EXPECT_EQ(recorded().commands, Commands({431}));
  ExpectClosed();
}

// A click outside the menu closes it, and neither the press nor the release
// reaches the window under the pointer.
TEST(MenuMouse, ClickElsewhereClosesAndIsConsumed) {
  Frame f = MakeFrame();
  ClickItem(f, f.bar, kFile);
  headless::WhenIdle([&] {
    RECT client;
    GetClientRect(f.window, &client);
    POINT p = Center(client);
    ClientToScreen(f.window, &p);
    headless::Click(p.x, p.y);
  });
  headless::WhenIdle([&] { ExpectClosed(); });
  RunProgram();
  EXPECT_TRUE(recorded().commands.empty());
  EXPECT_EQ(recorded().buttonMessages, 0);
  // The next click is the program's again.
  RECT client;
  GetClientRect(f.window, &client);
  POINT p = Center(client);
  ClientToScreen(f.window, &p);
  headless::Click(p.x, p.y);
  RunProgram();
  EXPECT_EQ(recorded().buttonMessages, 2);
  ExpectClosed();
}

TEST(MenuMouse, ClickOnTheOpenBarItemCloses) {
  Frame f = MakeFrame();
  ClickItem(f, f.bar, kFile);
  headless::WhenIdle([&] { ClickItem(f, f.bar, kFile); });
  headless::WhenIdle([&] { ExpectClosed(); });
  RunProgram();
  EXPECT_TRUE(recorded().commands.empty());
  EXPECT_EQ(recorded().buttonMessages, 0);
}

TEST(MenuMouse, PressOnTheBarDragAndReleaseOnAnItemChooses) {
  Frame f = MakeFrame();
  POINT bar = Center(ItemRect(f, f.bar, kFile));
  headless::MouseMove(bar.x, bar.y);
  headless::MouseDown(bar.x, bar.y);
  headless::WhenIdle([&] {
    POINT item = Center(ItemRect(f, f.file, 0));
    headless::MouseMove(item.x, item.y);
    headless::MouseUp(item.x, item.y);
  });
  RunProgram();
  EXPECT_EQ(recorded().commands, Commands({401}));
  ExpectClosed();
}

TEST(MenuMouse, SeparatorsAndGrayedItemsChooseNothing) {
  Frame f = MakeFrame();
  ClickItem(f, f.bar, kTools);
  headless::WhenIdle([&] {
    ClickItem(f, f.tools, 2);  // the separator
    ClickItem(f, f.tools, 3);  // "Grayed"
  });
  headless::WhenIdle([&] {
    EXPECT_TRUE(IsOpen(f, f.tools)) << "the menu stays open";
    ClickItem(f, f.tools, 4);  // "Checked"
  });
  RunProgram();
  EXPECT_EQ(recorded().commands, Commands({424}));
  ExpectClosed();
}

TEST(MenuMouse, BarCommandItemChoosesOnClick) {
  Frame f = MakeFrame();
  ClickItem(f, f.bar, kRun);
  RunProgram();
  EXPECT_EQ(recorded().commands, Commands({440}));
  ExpectClosed();
}

// Pointing at an item with a submenu opens it after a short delay; the
// submenu opens beside its item.
TEST(MenuMouse, SubmenuOpensOnHoverAfterTheDelay) {
  Frame f = MakeFrame();
  ClickItem(f, f.bar, kFile);
  headless::WhenIdle([&] { PointAt(f, f.file, kSaveAs); });
  headless::WhenIdle([&] {
    EXPECT_FALSE(IsOpen(f, f.saveAs)) << "not before the delay";
    headless::AdvanceTime(500);
  });
  headless::WhenIdle([&] {
    ASSERT_TRUE(IsOpen(f, f.saveAs));
    RECT item = ItemRect(f, f.file, kSaveAs), first = ItemRect(f, f.saveAs, 0);
    EXPECT_GT(first.left, item.right - 10);
    EXPECT_GE(first.top, item.top);
    EXPECT_LE(first.top, item.top + 6);
    // Passing over the parent's other items on the way does not close it.
    POINT p = Center(first);
    headless::MouseMove(p.x, p.y);
  });
  headless::WhenIdle([&] {
    EXPECT_TRUE(IsOpen(f, f.saveAs));
    ClickItem(f, f.saveAs, 2);  // "&Two"
  });
  RunProgram();
  EXPECT_EQ(recorded().commands, Commands({412}));
  ExpectClosed();
}

TEST(MenuMouse, SubmenuOpensAtOnceOnClickAndClosesWhenAnotherItemIsPointedAt) {
  Frame f = MakeFrame();
  ClickItem(f, f.bar, kFile);
  headless::WhenIdle([&] { ClickItem(f, f.file, kSaveAs); });
  headless::WhenIdle([&] {
    EXPECT_TRUE(IsOpen(f, f.saveAs));
    EXPECT_EQ(PopupWindows().size(), 2u);
    PointAt(f, f.file, 0);  // "&New"
  });
  headless::WhenIdle([&] {
    EXPECT_TRUE(IsOpen(f, f.saveAs)) << "the submenu waits for the delay";
    headless::AdvanceTime(500);
  });
  headless::WhenIdle([&] {
    EXPECT_FALSE(IsOpen(f, f.saveAs));
    EXPECT_EQ(PopupWindows().size(), 1u);
    headless::Key(VK_ESCAPE);
    headless::Key(VK_ESCAPE);
  });
  RunProgram();
  EXPECT_TRUE(recorded().commands.empty());
  ExpectClosed();
}

// Mouse and keyboard share one menu: a popup opened with the mouse goes on
// with the keys.
TEST(MenuMouse, KeysWorkInAMenuOpenedByMouse) {
  Frame f = MakeFrame();
  ClickItem(f, f.bar, kFile);
  headless::WhenIdle([&] {
    headless::Key(VK_DOWN);  // nothing was selected: the first item
    headless::Key(VK_DOWN);
    headless::Key(VK_RETURN);
  });
  RunProgram();
  EXPECT_EQ(recorded().commands, Commands({402}));
  ExpectClosed();
}

// The program's own loop ending (a quit message) ends the menu and the
// quit message still reaches the program.
TEST(MenuMouse, QuitWhileOpenEndsTheMenuAndKeepsTheQuit) {
  Frame f = MakeFrame();
  ClickItem(f, f.bar, kFile);
  headless::WhenIdle([] { PostQuitMessage(7); });
  MSG msg;
  int quits = 0;
  while (GetMessageA(&msg, nullptr, 0, 0)) DispatchMessageA(&msg);
  if (msg.message == WM_QUIT) ++quits;
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(msg.wParam, WPARAM(7));
  ExpectClosed();
}

TEST(MenuMouse, DestroyingTheOwnerWhileOpenLeavesNothingBehind) {
  Frame f = MakeFrame();
  ClickItem(f, f.bar, kFile);
  headless::WhenIdle([&] { DestroyWindow(f.window); });
  RunProgram();
  EXPECT_FALSE(IsWindow(f.window));
  ExpectClosed();
  // A new window's menu works as before.
  Frame g = MakeFrame();
  ClickItem(g, g.bar, kRun);
  RunProgram();
  EXPECT_EQ(recorded().commands, Commands({440}));
}

}  // namespace
