// Window data and queries: classes, window longs and extra bytes,
// subclassing, texts, the tree and z-order, geometry and hit-testing.
#include <gtest/gtest.h>

#include "window_test_util.h"

using testutil::log;
using Messages = std::vector<std::string>;

namespace {

HWND MakeTop(DWORD style = WS_POPUP | WS_VISIBLE, int extra = 0) {
  testutil::RegisterLoggingClass("Props", 0, HBRUSH(uintptr_t(COLOR_WINDOW + 1)), testutil::LoggingProc, extra);
  return CreateWindowExA(0, "Props", "Top", style, 100, 50, 300, 200, nullptr, nullptr, nullptr, nullptr);
}

HWND MakeChild(HWND parent, int x, int y, int w, int h, int id, DWORD style = WS_CHILD | WS_VISIBLE) {
  return CreateWindowExA(0, "Props", "", style, x, y, w, h, parent, HMENU(intptr_t(id)), nullptr, nullptr);
}

WNDPROC originalProc;
int subclassCalls = 0;
LRESULT CALLBACK SubclassProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  ++subclassCalls;
  if (m == WM_USER) return 42;
  return CallWindowProcA(originalProc, w, m, wp, lp);
}

}  // namespace

TEST(WindowClasses, RegistrationLookupAndUnregistration) {
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof(wc);
  wc.style = CS_DBLCLKS | CS_HREDRAW;
  wc.lpfnWndProc = testutil::LoggingProc;
  wc.cbClsExtra = 8;
  wc.cbWndExtra = 16;
  wc.hbrBackground = HBRUSH(uintptr_t(COLOR_BTNFACE + 1));
  wc.lpszClassName = "MyClass";
  ATOM atom = RegisterClassExA(&wc);
  ASSERT_NE(0, atom);
  SetLastError(0);
  EXPECT_EQ(0, RegisterClassExA(&wc));
  EXPECT_EQ(DWORD(ERROR_CLASS_ALREADY_EXISTS), GetLastError());
  wc.lpszClassName = "MYCLASS";
  EXPECT_EQ(0, RegisterClassExA(&wc)) << "names do not differ by case";
  WNDCLASSEXA bad = wc;
  bad.cbSize = 0;
  EXPECT_EQ(0, RegisterClassExA(&bad));

  WNDCLASSEXA info = {};
  ASSERT_TRUE(GetClassInfoExA(nullptr, "myclass", &info));
  EXPECT_EQ(UINT(CS_DBLCLKS | CS_HREDRAW), info.style);
  EXPECT_EQ(16, info.cbWndExtra);
  EXPECT_EQ(wc.hbrBackground, info.hbrBackground);

  HWND w = CreateWindowExA(0, MAKEINTRESOURCEA(atom), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(w) << "a class can be named by its atom";
  char name[32];
  EXPECT_EQ(7, GetClassNameA(w, name, sizeof name));
  EXPECT_STREQ("MyClass", name);
  EXPECT_EQ(3, GetClassNameA(w, name, 4));
  EXPECT_STREQ("MyC", name);
  SetLastError(0);
  EXPECT_FALSE(UnregisterClassA("MyClass", nullptr));
  EXPECT_EQ(DWORD(ERROR_CLASS_HAS_WINDOWS), GetLastError());
  DestroyWindow(w);
  EXPECT_TRUE(UnregisterClassA("MyClass", nullptr));
  EXPECT_FALSE(GetClassInfoExA(nullptr, "MyClass", &info));
}

TEST(WindowLongs, StandardIndexesAndExtraBytes) {
  HWND top = MakeTop(WS_POPUP, 2 * sizeof(LONG_PTR));
  HWND child = MakeChild(top, 0, 0, 10, 10, 33);
  EXPECT_EQ(0, GetWindowLongPtrA(top, GWLP_USERDATA));
  EXPECT_EQ(0, SetWindowLongPtrA(top, GWLP_USERDATA, 1234));
  EXPECT_EQ(1234, SetWindowLongPtrA(top, GWLP_USERDATA, 99));
  EXPECT_EQ(99, GetWindowLongPtrA(top, GWLP_USERDATA));
  EXPECT_EQ(33, GetWindowLongPtrA(child, GWLP_ID));
  SetWindowLongPtrA(child, GWLP_ID, 44);
  EXPECT_EQ(child, GetDlgItem(top, 44));
  EXPECT_EQ(LONG(WS_CHILD | WS_VISIBLE), GetWindowLongA(child, GWL_STYLE));
  EXPECT_EQ(LONG_PTR(top), GetWindowLongPtrA(child, GWLP_HWNDPARENT));

  // Extra bytes: offsets from 0 up to cbWndExtra, anything past fails.
  EXPECT_EQ(0, SetWindowLongPtrA(top, 0, 7));
  EXPECT_EQ(0, SetWindowLongPtrA(top, sizeof(LONG_PTR), 8));
  EXPECT_EQ(7, GetWindowLongPtrA(top, 0));
  EXPECT_EQ(8, GetWindowLongPtrA(top, sizeof(LONG_PTR)));
  EXPECT_EQ(8, GetWindowLongA(top, sizeof(LONG_PTR)));
  SetLastError(0);
  EXPECT_EQ(0, GetWindowLongPtrA(top, sizeof(LONG_PTR) + 1));
  EXPECT_EQ(DWORD(ERROR_INVALID_INDEX), GetLastError());
  testutil::RegisterLoggingClass("NoExtra");
  HWND plain = CreateWindowExA(0, "NoExtra", "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
  SetLastError(0);
  EXPECT_EQ(0, SetWindowLongPtrA(plain, 0, 1));
  EXPECT_EQ(DWORD(ERROR_INVALID_INDEX), GetLastError());
  SetLastError(0);
  EXPECT_EQ(0, GetWindowLongPtrA(top, -100));
  EXPECT_EQ(DWORD(ERROR_INVALID_INDEX), GetLastError());
}

TEST(WindowLongs, SubclassingReturnsTheOldProcedure) {
  HWND top = MakeTop();
  originalProc = WNDPROC(SetWindowLongPtrA(top, GWLP_WNDPROC, LONG_PTR(SubclassProc)));
  EXPECT_EQ(testutil::LoggingProc, originalProc);
  EXPECT_EQ(LONG_PTR(SubclassProc), GetWindowLongPtrA(top, GWLP_WNDPROC));
  EXPECT_EQ(42, SendMessageA(top, WM_USER, 0, 0));
  log().names[top] = "top";
  log().entries.clear();
  SendMessageA(top, WM_USER + 1, 0, 0);
  EXPECT_EQ(2, subclassCalls);
  Messages expected = {"top 0x0401"};
  EXPECT_MESSAGES(expected, log().entries);
}

TEST(WindowText, SetAndGetGoThroughTheProcedure) {
  HWND top = MakeTop();
  char text[64];
  EXPECT_EQ(3, GetWindowTextA(top, text, sizeof text));
  EXPECT_STREQ("Top", text);
  EXPECT_TRUE(SetWindowTextA(top, "\xCF\xF0\xE8\xE2\xE5\xF2"));  // 1251 bytes kept as they are
  EXPECT_EQ(6, GetWindowTextLengthA(top));
  EXPECT_EQ(6, GetWindowTextA(top, text, sizeof text));
  EXPECT_STREQ("\xCF\xF0\xE8\xE2\xE5\xF2", text);
  EXPECT_EQ(2, GetWindowTextA(top, text, 3));
  EXPECT_STREQ("\xCF\xF0", text);
  EXPECT_EQ(0, GetWindowTextA(top, text, 0));
  SetWindowTextA(top, nullptr);
  EXPECT_EQ(0, GetWindowTextLengthA(top));
  log().names[top] = "top";
  log().entries.clear();
  log().ignored.erase(WM_GETTEXT);
  SetWindowTextA(top, "x");
  GetWindowTextA(top, text, sizeof text);
  Messages expected = {"top WM_SETTEXT", "top WM_GETTEXT"};
  EXPECT_MESSAGES(expected, log().entries);
}

TEST(WindowTree, RelationsAndZOrder) {
  HWND top = MakeTop();
  HWND a = MakeChild(top, 0, 0, 50, 50, 1);
  HWND b = MakeChild(top, 10, 10, 50, 50, 2);
  HWND c = MakeChild(top, 20, 20, 50, 50, 3);
  HWND inner = MakeChild(b, 0, 0, 5, 5, 4);
  HWND owned = CreateWindowExA(0, "Props", "", WS_POPUP, 0, 0, 5, 5, b, nullptr, nullptr, nullptr);
  // Children keep creation order from the top of the z-order down.
  EXPECT_EQ(a, GetWindow(top, GW_CHILD));
  EXPECT_EQ(b, GetWindow(a, GW_HWNDNEXT));
  EXPECT_EQ(c, GetWindow(b, GW_HWNDNEXT));
  EXPECT_EQ(nullptr, GetWindow(c, GW_HWNDNEXT));
  EXPECT_EQ(b, GetWindow(c, GW_HWNDPREV));
  EXPECT_EQ(a, GetWindow(c, GW_HWNDFIRST));
  EXPECT_EQ(c, GetWindow(a, GW_HWNDLAST));
  EXPECT_EQ(top, GetWindow(owned, GW_OWNER)) << "the owner is the top-level window";
  EXPECT_EQ(top, GetParent(owned)) << "GetParent of a popup is its owner";
  EXPECT_EQ(nullptr, GetParent(top));
  EXPECT_TRUE(IsChild(top, inner));
  EXPECT_FALSE(IsChild(top, owned));
  EXPECT_FALSE(IsChild(inner, top));
  EXPECT_EQ(top, GetAncestor(inner, GA_ROOT));
  EXPECT_EQ(GetDesktopWindow(), GetAncestor(top, GA_PARENT));
  EXPECT_EQ(nullptr, GetDlgItem(top, 4)) << "GetDlgItem looks at direct children only";
  SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(c, GetWindow(top, GW_CHILD));
  SetWindowPos(c, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(c, GetWindow(a, GW_HWNDLAST));
}

TEST(WindowGeometry, FramesScrollBarsAndMenusShrinkTheClient) {
  testutil::RegisterLoggingClass("Props");
  struct Case {
    DWORD style;
    DWORD exStyle;
    bool menu;
    RECT client;  // GetClientRect
    POINT origin; // ClientToScreen(0, 0)
  };
  // Windows at (100, 50), 300 x 200. The host draws captions and outer
  // frames; a child's border and edges are the layer's.
  HMENU menu = CreateMenu();
  std::vector<Case> cases = {
      {WS_OVERLAPPEDWINDOW, 0, false, {0, 0, 300, 200}, {100, 50}},
      {WS_OVERLAPPEDWINDOW, 0, true, {0, 0, 300, 180}, {100, 70}},
      {WS_POPUP | WS_BORDER, 0, false, {0, 0, 298, 198}, {101, 51}},
      {WS_POPUP | WS_CAPTION | WS_VSCROLL, 0, false, {0, 0, 283, 200}, {100, 50}},
      {WS_POPUP | WS_HSCROLL | WS_VSCROLL, WS_EX_CLIENTEDGE, false, {0, 0, 279, 179}, {102, 52}},
  };
  for (const Case& c : cases) {
    HWND w = CreateWindowExA(c.exStyle, "Props", "", c.style, 100, 50, 300, 200, nullptr, c.menu ? menu : nullptr,
                             nullptr, nullptr);
    RECT r;
    GetClientRect(w, &r);
    EXPECT_TRUE(EqualRect(&c.client, &r)) << std::hex << c.style << ": " << std::dec << r.right << "x" << r.bottom;
    POINT p = {0, 0};
    ClientToScreen(w, &p);
    EXPECT_EQ(c.origin.x, p.x) << std::hex << c.style;
    EXPECT_EQ(c.origin.y, p.y) << std::hex << c.style;
    GetWindowRect(w, &r);
    RECT whole = {100, 50, 400, 250};
    EXPECT_TRUE(EqualRect(&whole, &r));
    if (!c.menu) DestroyWindow(w);
  }
}

TEST(WindowGeometry, ChildCoordinatesAndMapping) {
  HWND top = MakeTop(WS_POPUP | WS_VISIBLE | WS_BORDER);
  HWND child = MakeChild(top, 10, 20, 100, 50, 1, WS_CHILD | WS_VISIBLE | WS_BORDER);
  RECT r;
  GetWindowRect(child, &r);
  RECT expected = {111, 71, 211, 121};
  EXPECT_TRUE(EqualRect(&expected, &r));
  POINT p = {0, 0};
  ClientToScreen(child, &p);
  EXPECT_EQ(112, p.x);
  EXPECT_EQ(72, p.y);
  ScreenToClient(top, &p);
  EXPECT_EQ(11, p.x);
  EXPECT_EQ(21, p.y);
  POINT points[2] = {{0, 0}, {5, 5}};
  int offset = MapWindowPoints(child, top, points, 2);
  EXPECT_EQ(11, short(LOWORD(offset)));
  EXPECT_EQ(21, short(HIWORD(offset)));
  EXPECT_EQ(16, points[1].x);
  MapWindowPoints(top, nullptr, points, 1);
  EXPECT_EQ(112, points[0].x);
  EXPECT_TRUE(MoveWindow(child, 0, 0, 40, -5, TRUE));
  GetClientRect(child, &r);
  EXPECT_EQ(38, r.right);
  EXPECT_EQ(0, r.bottom) << "a negative height is taken as 0";
}

TEST(WindowGeometry, HitTestingSkipsHiddenWindowsButNotDisabledOnes) {
  HWND top = MakeTop();
  HWND visible = MakeChild(top, 0, 0, 50, 50, 1);
  HWND hidden = MakeChild(top, 60, 0, 50, 50, 2, WS_CHILD);
  HWND disabled = MakeChild(top, 120, 0, 50, 50, 3, WS_CHILD | WS_VISIBLE | WS_DISABLED);
  HWND inner = MakeChild(visible, 5, 5, 10, 10, 4);
  struct Case {
    POINT client;  // in top's client coordinates
    HWND fromPoint;
    HWND childFromPoint;
  };
  std::vector<Case> cases = {
      {{7, 7}, inner, visible},   {{30, 30}, visible, visible}, {{70, 10}, top, top},
      {{130, 10}, disabled, disabled}, {{250, 150}, top, top},
  };
  for (const Case& c : cases) {
    POINT screen = {c.client.x + 100, c.client.y + 50};
    EXPECT_EQ(c.fromPoint, WindowFromPoint(screen)) << c.client.x << "," << c.client.y;
    EXPECT_EQ(c.childFromPoint, ChildWindowFromPoint(top, c.client)) << c.client.x << "," << c.client.y;
  }
  EXPECT_EQ(nullptr, ChildWindowFromPoint(top, {400, 10}));
  EXPECT_EQ(nullptr, WindowFromPoint({5, 5}));
  (void)hidden;
}

TEST(WindowVisibility, ShowWindowReportsThePreviousStateAndSendsShowWindow) {
  HWND top = MakeTop(WS_POPUP);
  HWND child = MakeChild(top, 0, 0, 10, 10, 1);
  log().names = {{top, "top"}, {child, "child"}};
  log().ignored.insert({WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS});
  log().entries.clear();
  EXPECT_FALSE(IsWindowVisible(child)) << "its parent is hidden";
  EXPECT_FALSE(ShowWindow(top, SW_SHOWNORMAL));
  EXPECT_TRUE(IsWindowVisible(child));
  EXPECT_TRUE(ShowWindow(top, SW_SHOW));
  EXPECT_TRUE(ShowWindow(top, SW_HIDE));
  EXPECT_FALSE(ShowWindow(top, SW_HIDE));
  Messages expected = {"top WM_SHOWWINDOW", "top WM_SHOWWINDOW"};
  EXPECT_MESSAGES(expected, log().entries);
  EXPECT_FALSE(IsWindowVisible(top));
}

TEST(WindowVisibility, EnableWindowReportsThePreviousStateAndSendsEnable) {
  HWND top = MakeTop();
  log().names = {{top, "top"}};
  log().entries.clear();
  EXPECT_FALSE(EnableWindow(top, FALSE));
  EXPECT_TRUE(EnableWindow(top, FALSE)) << "already disabled: no message";
  EXPECT_FALSE(IsWindowEnabled(top));
  EXPECT_TRUE(EnableWindow(top, TRUE));
  EXPECT_TRUE(IsWindowEnabled(top));
  // The active window had the focus; disabled, it loses it.
  Messages expected = {"top WM_CANCELMODE", "top WM_KILLFOCUS", "top WM_ENABLE", "top WM_ENABLE"};
  EXPECT_MESSAGES(expected, log().entries);
}
