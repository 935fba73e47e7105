// The cursor shape: WM_SETCURSOR on every move, class cursors, SetCursor,
// and the non-client parts (menu bar, border) with their hit-test codes.
#include <gtest/gtest.h>

#include "window_test_util.h"

using testutil::log;
using Messages = std::vector<std::string>;

namespace {

HCURSOR cross;

// A popup at (100, 100), 200 x 150, with a menu; a child with the cross as
// class cursor at (0, 0), 50 x 50 client coordinates, and one without
// (bordered) at (100, 0).
struct Scene {
  HWND frame, withCursor, without;
};

Scene MakeScene() {
  cross = LoadCursorA(nullptr, IDC_CROSS);
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = testutil::LoggingProc;
  wc.hCursor = cross;
  wc.lpszClassName = "Crossed";
  RegisterClassExA(&wc);
  testutil::RegisterLoggingClass("Plain", 0, HBRUSH(uintptr_t(COLOR_WINDOW + 1)));
  Scene s;
  s.frame = CreateWindowExA(0, "Plain", "", WS_POPUP | WS_VISIBLE, 100, 100, 200, 150, nullptr, CreateMenu(),
                            nullptr, nullptr);
  s.withCursor = CreateWindowExA(0, "Crossed", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, s.frame, nullptr, nullptr,
                                 nullptr);
  s.without = CreateWindowExA(0, "Plain", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 100, 0, 50, 50, s.frame, nullptr,
                              nullptr, nullptr);
  log().names = {{s.frame, "frame"}, {s.withCursor, "crossed"}, {s.without, "plain"}};
  testutil::RunUntilIdle();
  log().entries.clear();
  return s;
}

}  // namespace

TEST(InputCursor, ClassCursorsAreSetAndWithoutOneTheShapeStays) {
  Scene s = MakeScene();
  ASSERT_TRUE(cross);
  HCURSOR ibeam = LoadCursorA(nullptr, IDC_IBEAM);
  EXPECT_EQ(nullptr, headless::CurrentCursor());
  headless::MouseMove(110, 130);  // over the crossed child (the menu bar takes 20 pixels)
  headless::WhenIdle([] { EXPECT_EQ(cross, headless::CurrentCursor()); });
  headless::WhenIdle([&] {
    SetCursor(ibeam);  // what a program does itself
    headless::MouseMove(230, 140);  // over the plain child's client area
  });
  headless::WhenIdle([&] { EXPECT_EQ(ibeam, headless::CurrentCursor()) << "no class cursor: no change"; });
  headless::WhenIdle([] { headless::MouseMove(200, 125); });  // the plain child's border
  testutil::RunUntilIdle();
  EXPECT_EQ(nullptr, headless::CurrentCursor()) << "the arrow over the non-client area";
  EXPECT_EQ(LoadCursorA(nullptr, IDC_ARROW), GetCursor());
}

TEST(InputCursor, SetCursorTakesEffectAtOnceAndNullShowsTheArrow) {
  MakeScene();
  EXPECT_EQ(nullptr, SetCursor(cross));
  EXPECT_EQ(cross, headless::CurrentCursor());
  EXPECT_EQ(cross, SetCursor(nullptr));
  EXPECT_EQ(nullptr, headless::CurrentCursor());
  SetCursor(HCURSOR(uintptr_t(0xBAD)));
  EXPECT_EQ(nullptr, headless::CurrentCursor()) << "an invalid handle shows the arrow";
}

TEST(InputCursor, SetCursorAsksTheParentFirstWithTheHitCode) {
  Scene s = MakeScene();
  log().withParams = true;
  log().ignored.erase(WM_SETCURSOR);
  headless::MouseMove(110, 130);
  testutil::RunUntilIdle();
  char crossed[64], frame[64];
  std::snprintf(crossed, sizeof crossed, "crossed WM_SETCURSOR %lx %lx", (unsigned long)(uintptr_t)s.withCursor,
                (unsigned long)MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  std::snprintf(frame, sizeof frame, "frame WM_SETCURSOR %lx %lx", (unsigned long)(uintptr_t)s.withCursor,
                (unsigned long)MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  Messages expected = {crossed, frame};
  EXPECT_MESSAGES(expected, log().entries);
}

TEST(InputCursor, NonClientPartsHitTestAndGetNonClientMessages) {
  Scene s = MakeScene();
  struct Case {
    POINT screen;
    HWND window;
    LRESULT hit;
  };
  std::vector<Case> cases = {
      {{150, 105}, s.frame, HTMENU},       {{110, 130}, s.withCursor, HTCLIENT},
      {{200, 125}, s.without, HTBORDER},   {{210, 130}, s.without, HTCLIENT},
      {{250, 200}, s.frame, HTCLIENT},     {{10, 10}, nullptr, HTNOWHERE},
  };
  for (const Case& c : cases) {
    if (!c.window) continue;
    EXPECT_EQ(c.hit, SendMessageA(c.window, WM_NCHITTEST, 0, MAKELPARAM(c.screen.x, c.screen.y)))
        << c.screen.x << "," << c.screen.y;
  }
  log().withParams = true;
  headless::Click(150, 105);
  testutil::RunUntilIdle();
  char down[64], up[64];
  std::snprintf(down, sizeof down, "frame WM_NCLBUTTONDOWN %x %lx", HTMENU, (unsigned long)MAKELPARAM(150, 105));
  std::snprintf(up, sizeof up, "frame WM_NCLBUTTONUP %x %lx", HTMENU, (unsigned long)MAKELPARAM(150, 105));
  Messages expected = {down, up};
  EXPECT_MESSAGES(expected, log().entries);
}

TEST(InputCursor, TheMenuBarTakesItsHeightAndIsPaintedInTheMenuColour) {
  Scene s = MakeScene();
  RECT r;
  GetClientRect(s.frame, &r);
  EXPECT_EQ(150 - GetSystemMetrics(SM_CYMENU), r.bottom);
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  ASSERT_TRUE(headless::WindowPixels(s.frame, &pixels, &width, &height));
  EXPECT_EQ(testutil::Pixel(GetSysColor(COLOR_MENU)), pixels[size_t(10) * size_t(width) + 60]);
  EXPECT_EQ(testutil::Pixel(GetSysColor(COLOR_WINDOW)), pixels[size_t(100) * size_t(width) + 60]);
  SetMenu(s.frame, nullptr);
  GetClientRect(s.frame, &r);
  EXPECT_EQ(150, r.bottom);
}
