// The UDM_ messages of the up-down control: a conformance table, each row a
// message sent to a fresh control and the Win32 result expected.
#include <gtest/gtest.h>

#include <functional>

#include "controls_scene.h"

namespace {

struct Fixture {
  HWND dialog;
  HWND spin;
  HWND edit;
};

// A control with a range of 0..255 at 100 and edit 3000 as its buddy.
Fixture Make(DWORD style = WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT) {
  Fixture f;
  f.dialog = scene::OpenDialog();
  f.edit = GetDlgItem(f.dialog, scene::kNumberA);
  f.spin = CreateUpDownControl(style, 0, 0, 11, 11, f.dialog, 10, GetModuleHandleA(nullptr), f.edit, 255, 0, 100);
  return f;
}

LRESULT Send(const Fixture& f, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendMessageA(f.spin, message, wParam, lParam);
}

struct MessageCase {
  const char* name;
  std::function<LRESULT(const Fixture&)> call;
  LRESULT result;
  const char* buddyText;  // the edit's text afterwards
};

}  // namespace

TEST(UpDownMessages, ConformanceTable) {
  const MessageCase cases[] = {
      {"UDM_GETRANGE: upper in the low word, lower in the high word",
       [](const Fixture& f) { return Send(f, UDM_GETRANGE); }, LRESULT(MAKELONG(255, 0)), "100"},
      {"UDM_SETRANGE, then UDM_GETRANGE",
       [](const Fixture& f) {
         Send(f, UDM_SETRANGE, 0, MAKELPARAM(-5, 20));
         return Send(f, UDM_GETRANGE);
       },
       LRESULT(DWORD(MAKELONG(WORD(-5), 20))), "100"},
      {"UDM_SETRANGE32 takes the lower end first",
       [](const Fixture& f) {
         Send(f, UDM_SETRANGE32, WPARAM(-100000), 100000);
         int lower = 0, upper = 0;
         Send(f, UDM_GETRANGE32, WPARAM(&lower), LPARAM(&upper));
         return LRESULT(lower == -100000 && upper == 100000);
       },
       1, "100"},
      {"UDM_SETPOS returns the previous position and writes the new one",
       [](const Fixture& f) { return Send(f, UDM_SETPOS, 0, MAKELPARAM(7, 0)); }, 100, "7"},
      {"UDM_SETPOS clamps into the range", [](const Fixture& f) { return Send(f, UDM_SETPOS, 0, MAKELPARAM(300, 0)); },
       100, "255"},
      {"UDM_SETPOS clamps a negative position",
       [](const Fixture& f) {
         Send(f, UDM_SETPOS, 0, MAKELPARAM(-3, 0));
         return Send(f, UDM_GETPOS);
       },
       0, "0"},
      {"UDM_SETPOS32 beyond 16 bits",
       [](const Fixture& f) {
         Send(f, UDM_SETRANGE32, 0, 100000);
         Send(f, UDM_SETPOS32, 0, 70000);
         return Send(f, UDM_GETPOS32);
       },
       70000, "70000"},
      {"UDM_GETPOS reads the buddy's number",
       [](const Fixture& f) {
         SetWindowTextA(f.edit, "42");
         return Send(f, UDM_GETPOS);
       },
       42, "42"},
      {"UDM_GETPOS flags text out of range in the high word",
       [](const Fixture& f) {
         SetWindowTextA(f.edit, "256");
         return Send(f, UDM_GETPOS);
       },
       LRESULT(MAKELONG(100, 1)), "256"},
      {"UDM_GETPOS flags text that is no number",
       [](const Fixture& f) {
         SetWindowTextA(f.edit, "");
         return Send(f, UDM_GETPOS);
       },
       LRESULT(MAKELONG(100, 1)), ""},
      {"UDM_GETPOS32 reports the error through lParam",
       [](const Fixture& f) {
         SetWindowTextA(f.edit, "x");
         BOOL error = FALSE;
         LRESULT pos = Send(f, UDM_GETPOS32, 0, LPARAM(&error));
         return pos * 10 + (error ? 1 : 0);
       },
       1001, "x"},
      {"UDM_GETBUDDY", [](const Fixture& f) { return LRESULT(Send(f, UDM_GETBUDDY) == LRESULT(f.edit)); }, 1, "100"},
      {"UDM_SETBUDDY returns the previous buddy",
       [](const Fixture& f) {
         HWND other = GetDlgItem(f.dialog, scene::kNumberB);
         LRESULT previous = Send(f, UDM_SETBUDDY, WPARAM(other));
         return LRESULT(previous == LRESULT(f.edit) && Send(f, UDM_GETBUDDY) == LRESULT(other));
       },
       1, "100"},
  };
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f = Make();
    EXPECT_EQ(c.result, c.call(f));
    EXPECT_EQ(c.buddyText, scene::Text(f.edit));
    DestroyWindow(f.dialog);
  }
}

TEST(UpDownMessages, WithoutSetBuddyIntThePositionIsKeptButFlagged) {
  Fixture f = Make(WS_CHILD | WS_VISIBLE);
  SetWindowTextA(f.edit, "9");
  EXPECT_EQ(LRESULT(MAKELONG(100, 1)), Send(f, UDM_GETPOS));
  EXPECT_EQ(100, Send(f, UDM_SETPOS, 0, MAKELPARAM(5, 0)));
  EXPECT_EQ("9", scene::Text(f.edit));
}

// Win32's default range, for a control made without one, runs from 100 at
// the lower end to 0 at the upper end, so the up arrow counts down.
TEST(UpDownMessages, ADefaultControlRunsFromAHundredDownToZero) {
  HWND dialog = scene::OpenDialog();
  const DWORD style = WS_CHILD | WS_VISIBLE | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ARROWKEYS;
  HWND empty = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  HWND alone = CreateWindowExA(0, UPDOWN_CLASSA, nullptr, style, 0, 0, 11, 20, empty, nullptr, nullptr, nullptr);
  ASSERT_NE(nullptr, alone);
  EXPECT_EQ(LRESULT(MAKELONG(0, 100)), SendMessageA(alone, UDM_GETRANGE, 0, 0));
  // UDS_AUTOBUDDY takes the window before it in z-order: here there is none.
  EXPECT_EQ(LRESULT(0), SendMessageA(alone, UDM_GETBUDDY, 0, 0));

  HWND beside = CreateWindowExA(0, UPDOWN_CLASSA, nullptr, style, 0, 0, 11, 20, dialog, nullptr, nullptr, nullptr);
  HWND previous = GetWindow(beside, GW_HWNDPREV);
  EXPECT_EQ(LRESULT(previous), SendMessageA(beside, UDM_GETBUDDY, 0, 0));
  SendMessageA(beside, UDM_SETPOS, 0, 50);
  SetFocus(previous);
  headless::Key(VK_UP);
  scene::Run(dialog);
  EXPECT_EQ("49", scene::Text(previous));
}

TEST(UpDownMessages, BadHandlesFailQuietly) {
  EXPECT_EQ(nullptr,
            CreateUpDownControl(WS_CHILD, 0, 0, 10, 10, HWND(uintptr_t(0x1234)), 1, nullptr, nullptr, 1, 0, 0));
  HWND dialog = scene::OpenDialog();
  HWND spin = CreateUpDownControl(WS_CHILD | UDS_SETBUDDYINT | UDS_ALIGNRIGHT, 0, 0, 10, 10, dialog, 1, nullptr,
                                  HWND(uintptr_t(0x1234)), 10, 0, 5);
  ASSERT_NE(nullptr, spin);
  EXPECT_EQ(LRESULT(0), SendMessageA(spin, UDM_GETBUDDY, 0, 0));
  EXPECT_EQ(LRESULT(MAKELONG(5, 1)), SendMessageA(spin, UDM_GETPOS, 0, 0));
}
