// A modal loop built from the plain calls, as dialog boxes build theirs: the
// owner disabled, a nested GetMessageA loop, input reaching only the dialog,
// and activation and focus coming back to the owner at the end.
#include <gtest/gtest.h>

#include "window_test_util.h"

using testutil::log;
using Messages = std::vector<std::string>;

namespace {

HWND frame, edit, dialog, button;
bool done = false;

LRESULT CALLBACK DialogProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  log().Add(w, m, wp, lp);
  if (m == WM_COMMAND) done = true;
  return DefWindowProcA(w, m, wp, lp);
}

LRESULT CALLBACK ButtonProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  log().Add(w, m, wp, lp);
  if (m == WM_LBUTTONUP) SendMessageA(GetParent(w), WM_COMMAND, 1, LPARAM(w));
  return DefWindowProcA(w, m, wp, lp);
}

void RunModal() {
  testutil::RegisterLoggingClass("Dialog", 0, HBRUSH(uintptr_t(COLOR_BTNFACE + 1)), DialogProc);
  testutil::RegisterLoggingClass("Button", 0, HBRUSH(uintptr_t(COLOR_BTNFACE + 1)), ButtonProc);
  EnableWindow(frame, FALSE);
  dialog = CreateWindowExA(0, "Dialog", "Dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, 300, 300, 200, 100, frame,
                           nullptr, nullptr, nullptr);
  button = CreateWindowExA(0, "Button", "", WS_CHILD | WS_VISIBLE, 10, 10, 50, 20, dialog, HMENU(1), nullptr, nullptr);
  log().names[dialog] = "dialog";
  log().names[button] = "button";
  MSG msg;
  while (!done && GetMessageA(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  EnableWindow(frame, TRUE);
  DestroyWindow(dialog);
}

LRESULT CALLBACK FrameProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  log().Add(w, m, wp, lp);
  if (m == WM_USER) RunModal();
  return DefWindowProcA(w, m, wp, lp);
}

}  // namespace

TEST(InputModal, ANestedLoopWithTheOwnerDisabled) {
  testutil::RegisterLoggingClass("Frame", 0, HBRUSH(uintptr_t(COLOR_BTNFACE + 1)), FrameProc);
  frame = CreateWindowExA(0, "Frame", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                          nullptr, nullptr);
  edit = CreateWindowExA(0, "Frame", "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 20, frame, nullptr, nullptr, nullptr);
  SetFocus(edit);
  log().names = {{frame, "frame"}, {edit, "edit"}};
  log().ignored.insert({WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW, WM_ENABLE,
                        WM_CANCELMODE, WM_MOUSEACTIVATE, WM_DESTROY, WM_NCDESTROY, WM_KEYUP});
  testutil::RunUntilIdle();
  log().entries.clear();

  PostMessageA(frame, WM_USER, 0, 0);
  headless::WhenIdle([] {
    ASSERT_TRUE(IsWindow(dialog)) << "the step runs inside the modal loop";
    EXPECT_EQ(dialog, GetActiveWindow());
    log().Add(nullptr, WM_NULL, 0, 0);
    headless::Click(50, 50);  // on the disabled frame: nothing for it
    headless::Key('X');       // the dialog has the keys now
    headless::Click(315, 315);  // the dialog's button ends the loop
  });
  log().names[nullptr] = "-";
  testutil::RunUntilIdle();
  // Disabling the frame takes the focus from its child; the dialog is
  // activated while it is created, before the log knows its name.
  Messages expected = {"frame WM_USER",       "edit WM_KILLFOCUS",    "frame WM_ACTIVATE",  "? WM_ACTIVATE",
                       "? WM_SETFOCUS",       "- 0x0000",             "dialog WM_KEYDOWN",  "dialog WM_CHAR",
                       "button WM_LBUTTONDOWN", "button WM_LBUTTONUP", "dialog WM_COMMAND", "dialog WM_KILLFOCUS",
                       "dialog WM_ACTIVATE",  "frame WM_ACTIVATE",    "edit WM_SETFOCUS"};
  EXPECT_MESSAGES(expected, log().entries);
  EXPECT_EQ(frame, GetActiveWindow());
  EXPECT_EQ(edit, GetFocus()) << "activation gives the focus back where it was";
}
