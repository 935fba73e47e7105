// Input routing: injected mouse and keys reach the right window as the
// messages Win32 gives, with capture, focus, activation and disabled windows.
#include <gtest/gtest.h>

#include "window_test_util.h"

using testutil::log;
using Messages = std::vector<std::string>;

namespace {

struct Scene {
  HWND frame;
  HWND child;
};

// A captionless popup at (100, 100), 200 x 150 and a child at (20, 20), 60 x 40.
Scene MakeScene(UINT childClassStyle = 0) {
  testutil::RegisterLoggingClass("Frame", 0, HBRUSH(uintptr_t(COLOR_BTNFACE + 1)));
  testutil::RegisterLoggingClass("Child", childClassStyle, HBRUSH(uintptr_t(COLOR_WINDOW + 1)));
  Scene s;
  s.frame = CreateWindowExA(0, "Frame", "", WS_POPUP | WS_VISIBLE, 100, 100, 200, 150, nullptr, nullptr, nullptr,
                            nullptr);
  s.child = CreateWindowExA(0, "Child", "", WS_CHILD | WS_VISIBLE, 20, 20, 60, 40, s.frame, HMENU(1), nullptr,
                            nullptr);
  log().names = {{s.frame, "frame"}, {s.child, "child"}};
  testutil::RunUntilIdle();
  log().entries.clear();
  log().withParams = true;
  return s;
}

std::string Entry(const char* window, const char* message, unsigned long wp, unsigned long lp) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "%s %s %lx %lx", window, message, wp, lp);
  return buffer;
}

}  // namespace

TEST(InputRouting, ClicksGoToTheWindowUnderTheMouseInClientCoordinates) {
  Scene s = MakeScene();
  headless::Click(125, 130);   // child client (5, 10)
  headless::Click(100 + 150, 100 + 100);  // frame client (150, 100)
  testutil::RunUntilIdle();
  Messages expected = {Entry("child", "WM_LBUTTONDOWN", MK_LBUTTON, MAKELPARAM(5, 10)),
                       Entry("child", "WM_LBUTTONUP", 0, MAKELPARAM(5, 10)),
                       Entry("frame", "WM_LBUTTONDOWN", MK_LBUTTON, MAKELPARAM(150, 100)),
                       Entry("frame", "WM_LBUTTONUP", 0, MAKELPARAM(150, 100))};
  EXPECT_MESSAGES(expected, log().entries);
}

TEST(InputRouting, CaptureGetsMouseOutsideWithSignedCoordinates) {
  Scene s = MakeScene();
  SetCapture(s.child);
  headless::MouseMove(110, 105);  // left of and above the child
  headless::MouseDown(110, 105);
  headless::MouseUp(50, 50);  // outside the frame too
  testutil::RunUntilIdle();
  log().ignored.erase(WM_MOUSEMOVE);
  Messages expected = {Entry("child", "WM_LBUTTONDOWN", MK_LBUTTON, MAKELPARAM(-10, -15) & 0xFFFFFFFF),
                       Entry("child", "WM_LBUTTONUP", 0, MAKELPARAM(-70, -70) & 0xFFFFFFFF)};
  EXPECT_MESSAGES(expected, log().entries);

  log().entries.clear();
  HWND other = CreateWindowExA(0, "Child", "", WS_CHILD | WS_VISIBLE, 100, 20, 20, 20, s.frame, nullptr, nullptr,
                               nullptr);
  log().names[other] = "other";
  log().entries.clear();
  EXPECT_EQ(s.child, SetCapture(other));
  EXPECT_EQ(TRUE, ReleaseCapture());
  EXPECT_EQ(nullptr, GetCapture());
  expected = {Entry("child", "WM_CAPTURECHANGED", 0, (unsigned long)(uintptr_t)other),
              Entry("other", "WM_CAPTURECHANGED", 0, 0)};
  EXPECT_MESSAGES(expected, log().entries);
}

TEST(InputRouting, DoubleClicksOnlyForClassesThatAskForThem) {
  for (UINT style : {0u, UINT(CS_DBLCLKS)}) {
    Scene s = MakeScene(style);
    log().withParams = false;
    headless::DoubleClick(125, 130);
    testutil::RunUntilIdle();
    Messages expected = style ? Messages{"child WM_LBUTTONDOWN", "child WM_LBUTTONUP", "child WM_LBUTTONDBLCLK",
                                         "child WM_LBUTTONUP"}
                              : Messages{"child WM_LBUTTONDOWN", "child WM_LBUTTONUP", "child WM_LBUTTONDOWN",
                                         "child WM_LBUTTONUP"};
    EXPECT_MESSAGES(expected, log().entries);
    DestroyWindow(s.frame);
    UnregisterClassA("Frame", GetModuleHandleA(nullptr));
    UnregisterClassA("Child", GetModuleHandleA(nullptr));
  }
}

TEST(InputRouting, KeysGoToTheFocusWithTheirCharacters) {
  Scene s = MakeScene();
  log().withParams = false;
  SetFocus(s.child);
  log().entries.clear();
  headless::Key('A');
  headless::KeyWith(VK_SHIFT, 'B');
  headless::Key(VK_RETURN);
  testutil::RunUntilIdle();
  log().withParams = true;
  Messages expected = {"child WM_KEYDOWN", "child WM_CHAR", "child WM_KEYUP",      "child WM_KEYDOWN",
                       "child WM_KEYDOWN", "child WM_CHAR", "child WM_KEYUP",      "child WM_KEYUP",
                       "child WM_KEYDOWN", "child WM_CHAR", "child WM_KEYUP"};
  EXPECT_MESSAGES(expected, log().entries);
}

TEST(InputRouting, CharactersCarryTheirValues) {
  Scene s = MakeScene();
  SetFocus(s.child);
  log().entries.clear();
  log().ignored.insert({WM_KEYDOWN, WM_KEYUP});
  headless::Key('A');
  headless::KeyWith(VK_SHIFT, 'B');
  headless::Type("\xC0z");  // a Cyrillic capital A, typed without a key code
  testutil::RunUntilIdle();
  Messages expected = {Entry("child", "WM_CHAR", 'a', 1), Entry("child", "WM_CHAR", 'B', 1),
                       Entry("child", "WM_CHAR", 0xC0, 1), Entry("child", "WM_CHAR", 'z', 1)};
  EXPECT_MESSAGES(expected, log().entries);
}

TEST(InputRouting, FocusChangesSendKillFocusThenSetFocus) {
  Scene s = MakeScene();
  SetFocus(s.frame);
  log().entries.clear();
  EXPECT_EQ(s.frame, SetFocus(s.child));
  EXPECT_EQ(s.child, GetFocus());
  Messages expected = {Entry("frame", "WM_KILLFOCUS", (unsigned long)(uintptr_t)s.child, 0),
                       Entry("child", "WM_SETFOCUS", (unsigned long)(uintptr_t)s.frame, 0)};
  EXPECT_MESSAGES(expected, log().entries);

  log().entries.clear();
  EnableWindow(s.frame, FALSE);
  EXPECT_EQ(nullptr, GetFocus()) << "disabling an ancestor takes the focus away";
  EXPECT_EQ(nullptr, SetFocus(s.child)) << "a disabled window takes no focus";
  expected = {Entry("frame", "WM_CANCELMODE", 0, 0), Entry("child", "WM_KILLFOCUS", 0, 0),
              Entry("frame", "WM_ENABLE", 0, 0)};
  EXPECT_MESSAGES(expected, log().entries);
}

TEST(InputRouting, ADisabledOwnerGetsNoInputAndAClickBringsItsDialogForward) {
  Scene s = MakeScene();
  HWND dialog = CreateWindowExA(0, "Frame", "", WS_POPUP | WS_CAPTION | WS_VISIBLE, 400, 400, 100, 100, s.frame,
                                nullptr, nullptr, nullptr);
  log().names[dialog] = "dialog";
  EnableWindow(s.frame, FALSE);
  ASSERT_EQ(dialog, GetActiveWindow());
  SetActiveWindow(s.frame);
  ASSERT_EQ(s.frame, GetActiveWindow());
  log().entries.clear();
  log().withParams = false;
  log().ignored.insert({WM_NCACTIVATE, WM_KILLFOCUS, WM_SETFOCUS});
  headless::Click(125, 130);
  headless::Key('A');
  testutil::RunUntilIdle();
  Messages expected = {"frame WM_ACTIVATE", "dialog WM_ACTIVATE", "dialog WM_KEYDOWN", "dialog WM_CHAR",
                       "dialog WM_KEYUP"};
  EXPECT_MESSAGES(expected, log().entries);
  EXPECT_EQ(dialog, GetActiveWindow());
}

TEST(InputRouting, AClickActivatesItsTopLevelWindow) {
  Scene s = MakeScene();
  HWND second = CreateWindowExA(0, "Frame", "", WS_POPUP | WS_CAPTION | WS_VISIBLE, 400, 400, 100, 100, nullptr,
                                nullptr, nullptr, nullptr);
  log().names[second] = "second";
  ASSERT_EQ(second, GetActiveWindow());
  log().entries.clear();
  log().withParams = false;
  log().ignored.insert({WM_NCACTIVATE, WM_KILLFOCUS, WM_SETFOCUS});
  headless::Click(125, 130);
  testutil::RunUntilIdle();
  Messages expected = {"child WM_MOUSEACTIVATE", "frame WM_MOUSEACTIVATE", "second WM_ACTIVATE", "frame WM_ACTIVATE",
                       "child WM_LBUTTONDOWN",   "child WM_LBUTTONUP"};
  EXPECT_MESSAGES(expected, log().entries);
  EXPECT_EQ(s.frame, GetActiveWindow());
}

TEST(InputRouting, AltF4AndTheCloseButtonCloseTheWindow) {
  for (int way = 0; way < 2; ++way) {
    Scene s = MakeScene();
    log().withParams = false;
    log().ignored.insert({WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSCHAR, WM_ACTIVATE, WM_KILLFOCUS,
                          WM_SETFOCUS, WM_SHOWWINDOW});
    if (way == 0)
      headless::KeyWith(VK_MENU, VK_F4);
    else
      headless::CloseButton(s.frame);
    testutil::RunUntilIdle();
    Messages expected = {"frame WM_SYSCOMMAND", "frame WM_CLOSE", "frame WM_DESTROY", "child WM_DESTROY",
                         "child WM_NCDESTROY", "frame WM_NCDESTROY"};
    EXPECT_MESSAGES(expected, log().entries) << (way ? "close button" : "Alt+F4");
    EXPECT_FALSE(IsWindow(s.frame));
    log().entries.clear();
    log().ignored = testutil::Log().ignored;
  }
}

TEST(InputRouting, AltLetterIsASystemKeyWithASystemCharacter) {
  Scene s = MakeScene();
  SetFocus(s.child);
  log().entries.clear();
  log().withParams = false;
  headless::KeyWith(VK_MENU, 'F');
  testutil::RunUntilIdle();
  Messages expected = {"child WM_SYSKEYDOWN", "child WM_SYSKEYDOWN", "child WM_SYSCHAR", "child WM_SYSKEYUP",
                       "child WM_SYSKEYUP"};
  EXPECT_MESSAGES(expected, log().entries);
  EXPECT_EQ(0, GetKeyState(VK_MENU) & 0x8000);
}
