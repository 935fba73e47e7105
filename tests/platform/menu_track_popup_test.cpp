// TrackPopupMenu: a popup menu of its own at a point, with the frame's menu
// 400 "Tools" popup. What it returns and posts, the notifications, where it
// opens, and the calls it refuses.
#include "menu_fixture.h"

namespace {

using namespace menutest;

// Chooses "Picker" (422) with the keys once the menu is open.
void ChoosePickerByKeys() {
  headless::WhenIdle([] {
    headless::Key(VK_DOWN);
    headless::Key(VK_DOWN);
    headless::Key(VK_RETURN);
  });
}

TEST(TrackPopupMenu, ReturnsOrPostsTheCommandAndNotifiesUnlessAskedNot) {
  const struct {
    const char* name;
    UINT flags;
    BOOL result;
    std::vector<std::string> messages;
  } cases[] = {
      {"posted", 0, TRUE,
       {"WM_ENTERMENULOOP", "WM_INITMENUPOPUP 0", "WM_EXITMENULOOP", "WM_COMMAND 422"}},
      {"returned", TPM_RETURNCMD, 422, {"WM_ENTERMENULOOP", "WM_INITMENUPOPUP 0", "WM_EXITMENULOOP"}},
      {"returned without notifications", TPM_RETURNCMD | TPM_NONOTIFY, 422, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    recorded() = Recorded{};
    Frame f = MakeFrame();
    ChoosePickerByKeys();
    BOOL result = TrackPopupMenu(f.tools, c.flags, 300, 200, 0, f.window, nullptr);
    EXPECT_EQ(c.result, result);
    RunProgram();
    EXPECT_MESSAGES(c.messages, recorded().menuMessages);
    ExpectClosed();
    DestroyWindow(f.window);
  }
}

// The point is the corner the flags name; where the menu would leave the
// screen it opens on the other side of the point.
TEST(TrackPopupMenu, OpensAtThePointAsAlignedAndStaysOnTheScreen) {
  Frame f = MakeFrame();
  int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  const struct {
    const char* name;
    UINT flags;
    POINT at;
    int corner;  // 0 top-left at the point, 1 top-right, 2 bottom-left, 3 bottom-right
  } cases[] = {
      {"left top", TPM_LEFTALIGN | TPM_TOPALIGN, {300, 200}, 0},
      {"right", TPM_RIGHTALIGN, {300, 200}, 1},
      {"bottom", TPM_BOTTOMALIGN, {300, 200}, 2},
      {"flipped at the right edge", 0, {screenWidth - 5, 200}, 1},
      {"flipped at the bottom edge", 0, {300, screenHeight - 5}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RECT shown = {0, 0, 0, 0};
    headless::WhenIdle([&] {
      GetWindowRect(PopupWindows().at(0), &shown);
      headless::Key(VK_ESCAPE);
    });
    EXPECT_EQ(0, TrackPopupMenu(f.tools, c.flags | TPM_RETURNCMD, c.at.x, c.at.y, 0, f.window, nullptr));
    POINT corner = {c.corner & 1 ? shown.right : shown.left, c.corner & 2 ? shown.bottom : shown.top};
    EXPECT_EQ(c.at.x, corner.x);
    EXPECT_EQ(c.at.y, corner.y);
    ExpectClosed();
  }
}

// The right button chooses only with TPM_RIGHTBUTTON; a greyed item is not
// chosen; a press outside closes the menu with nothing chosen.
TEST(TrackPopupMenu, ButtonsChooseAsTheFlagsSay) {
  Frame f = MakeFrame();
  auto rightClickItem = [&](int position) {
    POINT p = Center(ItemRect(f, f.tools, position));
    headless::MouseMove(p.x, p.y);
    headless::MouseDown(p.x, p.y, 2);
    headless::MouseUp(p.x, p.y, 2);
  };
  const struct {
    const char* name;
    UINT flags;
    std::function<void()> act;
    BOOL result;
  } cases[] = {
      {"left click", 0, [&] { ClickItem(f, f.tools, 0); }, 421},
      {"right click with TPM_RIGHTBUTTON", TPM_RIGHTBUTTON, [&] { rightClickItem(1); }, 422},
      {"right click without it, then Escape", 0,
       [&] {
         rightClickItem(1);
         headless::Key(VK_ESCAPE);
       },
       0},
      {"a greyed item, then Escape", 0,
       [&] {
         ClickItem(f, f.tools, 3);
         headless::Key(VK_ESCAPE);
       },
       0},
      {"a press outside", 0, [] { headless::Click(5, 5); }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    headless::WhenIdle(c.act);
    EXPECT_EQ(c.result, TrackPopupMenu(f.tools, c.flags | TPM_RETURNCMD, 300, 200, 0, f.window, nullptr));
    ExpectClosed();
  }
}

TEST(TrackPopupMenu, RefusesBadHandlesAndASecondMenu) {
  Frame f = MakeFrame();
  SetLastError(0);
  EXPECT_FALSE(TrackPopupMenu(HMENU(f.window), TPM_RETURNCMD, 300, 200, 0, f.window, nullptr));
  EXPECT_EQ(DWORD(ERROR_INVALID_MENU_HANDLE), GetLastError());
  SetLastError(0);
  EXPECT_FALSE(TrackPopupMenu(f.tools, TPM_RETURNCMD, 300, 200, 0, HWND(f.tools), nullptr));
  EXPECT_EQ(DWORD(ERROR_INVALID_WINDOW_HANDLE), GetLastError());
  HMENU empty = CreatePopupMenu();
  EXPECT_FALSE(TrackPopupMenu(empty, TPM_RETURNCMD, 300, 200, 0, f.window, nullptr));
  DestroyMenu(empty);
  // While one menu is open, another call fails at once.
  BOOL nested = TRUE;
  headless::WhenIdle([&] {
    nested = TrackPopupMenu(f.tools, TPM_RETURNCMD, 10, 10, 0, f.window, nullptr);
    headless::Key(VK_ESCAPE);
  });
  EXPECT_EQ(0, TrackPopupMenu(f.tools, TPM_RETURNCMD, 300, 200, 0, f.window, nullptr));
  EXPECT_FALSE(nested);
  ExpectClosed();
}

}  // namespace
