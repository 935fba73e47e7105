// Menu data calls: menus loaded from a template and built with AppendMenuA.
#include <gtest/gtest.h>
#include <windows.h>

#include <platform_test.h>
#include "menu.h"

namespace {

// The test resources' menu 100: "&File" with "&Open" (101), a separator and
// "E&xit" (102).
HMENU LoadTestMenu() { return LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(100)); }

TEST(Menu, LoadedMenuHasItsItems) {
  HMENU bar = LoadTestMenu();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(GetMenuItemCount(bar), 1);
  EXPECT_EQ(GetMenuItemID(bar, 0), UINT(-1));  // a popup has no command
  HMENU file = GetSubMenu(bar, 0);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(GetMenuItemCount(file), 3);
  EXPECT_EQ(GetMenuItemID(file, 0), 101u);
  EXPECT_EQ(GetMenuItemID(file, 1), 0u);
  EXPECT_EQ(GetMenuItemID(file, 2), 102u);
  EXPECT_EQ(GetMenuItemID(file, 3), UINT(-1));
  EXPECT_EQ(GetSubMenu(file, 0), nullptr);
  EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION), UINT(MF_SEPARATOR));
  EXPECT_EQ(GetMenuState(bar, 0, MF_BYPOSITION), UINT(MF_POPUP | 3 << 8));  // item count in the high byte
  char text[16];
  EXPECT_EQ(GetMenuStringA(bar, 0, text, sizeof text, MF_BYPOSITION), 5);
  EXPECT_STREQ(text, "&File");
  EXPECT_EQ(GetMenuStringA(bar, 102, text, sizeof text, MF_BYCOMMAND), 5);  // found in the submenu
  EXPECT_STREQ(text, "E&xit");
  EXPECT_EQ(GetMenuStringA(bar, 102, text, 3, MF_BYCOMMAND), 2);  // cut to fit, terminated
  EXPECT_STREQ(text, "E&");
  EXPECT_EQ(GetMenuStringA(bar, 102, nullptr, 0, MF_BYCOMMAND), 5);
  EXPECT_EQ(GetMenuStringA(bar, 999, text, sizeof text, MF_BYCOMMAND), 0);
  EXPECT_EQ(menus::Get(file)->items[2].text, "E&xit");
  EXPECT_EQ(menus::Mnemonic("E&xit"), 'x');
  EXPECT_EQ(menus::Mnemonic("a&&b&c"), 'c');
  EXPECT_EQ(menus::Mnemonic("none"), 0);
  EXPECT_TRUE(DestroyMenu(bar));
}

TEST(Menu, CheckMenuItemReturnsThePreviousStateAndSearchesSubmenus) {
  HMENU bar = LoadTestMenu();
  HMENU file = GetSubMenu(bar, 0);
  struct Step {
    HMENU menu;
    UINT item;
    UINT flags;
    DWORD result;
  } steps[] = {
      {bar, 101, MF_BYCOMMAND | MF_CHECKED, MF_UNCHECKED},    // by command, found one level down
      {bar, 101, MF_BYCOMMAND | MF_CHECKED, MF_CHECKED},
      {file, 0, MF_BYPOSITION | MF_UNCHECKED, MF_CHECKED},   // the same item by position
      {file, 0, MF_BYPOSITION | MF_UNCHECKED, MF_UNCHECKED},
      {bar, 102, MF_BYCOMMAND | MF_CHECKED, MF_UNCHECKED},
      {bar, 0, MF_BYPOSITION | MF_CHECKED, MF_UNCHECKED},    // the popup item itself
      {bar, 555, MF_BYCOMMAND | MF_CHECKED, DWORD(-1)},       // no such command
      {file, 3, MF_BYPOSITION | MF_CHECKED, DWORD(-1)},       // past the last position
      {bar, 101, MF_BYPOSITION | MF_CHECKED, DWORD(-1)},
  };
  for (const Step& s : steps) EXPECT_EQ(CheckMenuItem(s.menu, s.item, s.flags), s.result) << s.item;
  EXPECT_EQ(GetMenuState(bar, 102, MF_BYCOMMAND), UINT(MF_CHECKED));
  EXPECT_EQ(GetMenuState(bar, 101, MF_BYCOMMAND), UINT(MF_UNCHECKED));
  EXPECT_EQ(GetMenuState(bar, 555, MF_BYCOMMAND), UINT(-1));
  DestroyMenu(bar);
}

TEST(Menu, EnableMenuItemReturnsThePreviousState) {
  HMENU bar = LoadTestMenu();
  EXPECT_EQ(EnableMenuItem(bar, 101, MF_BYCOMMAND | MF_GRAYED), BOOL(MF_ENABLED));
  EXPECT_EQ(EnableMenuItem(bar, 101, MF_BYCOMMAND | MF_DISABLED), BOOL(MF_GRAYED));
  EXPECT_EQ(GetMenuState(bar, 101, MF_BYCOMMAND), UINT(MF_DISABLED));
  EXPECT_EQ(EnableMenuItem(bar, 101, MF_BYCOMMAND | MF_ENABLED), BOOL(MF_DISABLED));
  EXPECT_EQ(EnableMenuItem(bar, 777, MF_BYCOMMAND | MF_GRAYED), -1);
  DestroyMenu(bar);
}

TEST(Menu, BuiltMenusAndRecursiveDestroy) {
  size_t before = platform_test::LiveHandles(platform_test::HandleKind::Menu);
  HMENU bar = CreateMenu();
  HMENU popup = CreatePopupMenu();
  HMENU nested = CreatePopupMenu();
  ASSERT_TRUE(AppendMenuA(nested, MF_STRING, 40, "Deep"));
  ASSERT_TRUE(AppendMenuA(popup, MF_STRING | MF_CHECKED, 10, "&One"));
  ASSERT_TRUE(AppendMenuA(popup, MF_SEPARATOR, 0, nullptr));
  ASSERT_TRUE(AppendMenuA(popup, MF_POPUP, UINT_PTR(nested), "&More"));
  ASSERT_TRUE(AppendMenuA(bar, MF_POPUP, UINT_PTR(popup), "&Menu"));
  ASSERT_TRUE(AppendMenuA(bar, MF_STRING | MF_GRAYED, 20, "Two"));
  EXPECT_TRUE(menus::Get(popup)->popup);
  EXPECT_FALSE(menus::Get(bar)->popup);
  EXPECT_EQ(GetMenuItemCount(bar), 2);
  EXPECT_EQ(GetMenuState(bar, 10, MF_BYCOMMAND), UINT(MF_CHECKED));
  EXPECT_EQ(GetMenuState(bar, 20, MF_BYCOMMAND), UINT(MF_GRAYED));
  // Two levels down, and the first match in depth-first order.
  EXPECT_EQ(CheckMenuItem(bar, 40, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
  menus::Menu* owner = nullptr;
  menus::Item* item = menus::FindItem(bar, 40, MF_BYCOMMAND, &owner);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(owner, menus::Get(nested));
  EXPECT_EQ(platform_test::LiveHandles(platform_test::HandleKind::Menu), before + 3);
  // Destroying the bar destroys its submenus too.
  EXPECT_TRUE(DestroyMenu(bar));
  EXPECT_EQ(platform_test::LiveHandles(platform_test::HandleKind::Menu), before);
  EXPECT_EQ(GetMenuItemCount(nested), -1);
}

TEST(Menu, BadHandlesAndArgumentsFail) {
  HMENU stale = CreateMenu();
  DestroyMenu(stale);
  HMENU good = CreatePopupMenu();
  HMENU notMenu = reinterpret_cast<HMENU>(GetModuleHandleA(nullptr));
  for (HMENU bad : {HMENU(nullptr), stale, notMenu}) {
    SetLastError(0);
    EXPECT_FALSE(DestroyMenu(bad));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_MENU_HANDLE));
    EXPECT_EQ(CheckMenuItem(bad, 1, MF_CHECKED), DWORD(-1));
    EXPECT_EQ(GetMenuItemCount(bad), -1);
    EXPECT_EQ(GetMenuItemID(bad, 0), UINT(-1));
    EXPECT_EQ(GetSubMenu(bad, 0), nullptr);
    EXPECT_EQ(GetMenuState(bad, 0, MF_BYPOSITION), UINT(-1));
    SetLastError(0);
    EXPECT_FALSE(AppendMenuA(bad, MF_STRING, 1, "x"));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_MENU_HANDLE));
    // A bad submenu handle is refused too.
    EXPECT_FALSE(AppendMenuA(good, MF_POPUP, UINT_PTR(bad), "x"));
  }
  EXPECT_FALSE(AppendMenuA(good, MF_POPUP, UINT_PTR(good), "self"));
  EXPECT_FALSE(AppendMenuA(good, MF_OWNERDRAW, 1, nullptr));
  EXPECT_EQ(GetMenuItemCount(good), 0);
  EXPECT_EQ(GetMenuItemID(good, -1), UINT(-1));
  SetLastError(0);
  EXPECT_EQ(LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(4242)), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_NAME_NOT_FOUND));
  EXPECT_EQ(LoadMenuA(GetModuleHandleA(nullptr), nullptr), nullptr);
  DestroyMenu(good);
}

TEST(Menu, ACycleOfPopupsIsDestroyedOnce) {
  size_t before = platform_test::LiveHandles(platform_test::HandleKind::Menu);
  HMENU a = CreatePopupMenu();
  HMENU b = CreatePopupMenu();
  ASSERT_TRUE(AppendMenuA(a, MF_POPUP, UINT_PTR(b), "b"));
  ASSERT_TRUE(AppendMenuA(b, MF_POPUP, UINT_PTR(a), "a"));
  EXPECT_EQ(CheckMenuItem(a, 5, MF_BYCOMMAND), DWORD(-1));
  EXPECT_TRUE(DestroyMenu(a));
  EXPECT_EQ(platform_test::LiveHandles(platform_test::HandleKind::Menu), before);
}

}  // namespace
