// Window creation and destruction: the messages Win32 sends, in order, and
// what a destroyed handle does afterwards.
#include <gtest/gtest.h>

#include "window_test_util.h"

using testutil::log;
using Messages = std::vector<std::string>;

namespace {

LRESULT CALLBACK RefusingCreateProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  log().Add(w, m, wp, lp);
  if (m == WM_CREATE) return -1;
  return DefWindowProcA(w, m, wp, lp);
}

struct CreateSeen {
  std::string name;
  std::string className;
  int x, y, cx, cy;
  LPVOID param;
  LONG style;
};
CreateSeen seen;

LRESULT CALLBACK RecordingCreateProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_CREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTA*>(lp);
    seen = {cs->lpszName, cs->lpszClass, cs->x, cs->y, cs->cx, cs->cy, cs->lpCreateParams, cs->style};
    char text[32] = {};
    GetWindowTextA(w, text, sizeof text);
    EXPECT_STREQ("Title", text) << "DefWindowProcA's WM_NCCREATE stores the text";
  }
  return DefWindowProcA(w, m, wp, lp);
}

}  // namespace

TEST(WindowLifecycle, CreationSendsGetMinMaxInfoNcCreateCalcSizeCreateSizeMove) {
  testutil::RegisterLoggingClass("Logged");
  log().names[nullptr] = "?";
  HWND frame = CreateWindowExA(0, "Logged", "Frame", WS_OVERLAPPEDWINDOW, 10, 20, 300, 200, nullptr, nullptr,
                               nullptr, nullptr);
  ASSERT_TRUE(frame);
  log().names[frame] = "frame";
  // The log names the window only after CreateWindowExA returned; creation
  // messages came to "?". An overlapped window is asked its track sizes first.
  Messages expected = {"? WM_GETMINMAXINFO", "? WM_NCCREATE", "? WM_NCCALCSIZE", "? WM_CREATE", "? WM_SIZE",
                       "? WM_MOVE"};
  EXPECT_MESSAGES(expected, log().entries);

  log().entries.clear();
  HWND child = CreateWindowExA(0, "Logged", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, frame, HMENU(7), nullptr,
                               nullptr);
  ASSERT_TRUE(child);
  expected = {"? WM_NCCREATE", "? WM_NCCALCSIZE", "? WM_CREATE", "? WM_SIZE", "? WM_MOVE", "? WM_SHOWWINDOW"};
  EXPECT_MESSAGES(expected, log().entries);
  EXPECT_EQ(7, GetDlgCtrlID(child));
  EXPECT_EQ(child, GetDlgItem(frame, 7));
  EXPECT_EQ(frame, GetParent(child));
}

TEST(WindowLifecycle, CreateStructCarriesTheArguments) {
  testutil::RegisterLoggingClass("Recording", 0, nullptr, RecordingCreateProc);
  int param = 0;
  HWND w = CreateWindowExA(0, "recording", "Title", WS_POPUP, 5, 6, 70, 80, nullptr, nullptr, nullptr, &param);
  ASSERT_TRUE(w) << "class names are compared without regard to case";
  EXPECT_EQ("Title", seen.name);
  EXPECT_EQ("recording", seen.className);
  EXPECT_EQ(5, seen.x);
  EXPECT_EQ(6, seen.y);
  EXPECT_EQ(70, seen.cx);
  EXPECT_EQ(80, seen.cy);
  EXPECT_EQ(&param, seen.param);
  EXPECT_EQ(LONG(WS_POPUP), seen.style);
}

TEST(WindowLifecycle, CreateReturningMinusOneDestroysTheWindow) {
  testutil::RegisterLoggingClass("Refusing", 0, nullptr, RefusingCreateProc);
  SetLastError(0);
  HWND w = CreateWindowExA(0, "Refusing", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(nullptr, w);
  Messages expected = {"? WM_NCCREATE", "? WM_NCCALCSIZE", "? WM_CREATE", "? WM_DESTROY", "? WM_NCDESTROY"};
  EXPECT_MESSAGES(expected, log().entries);
}

TEST(WindowLifecycle, UnknownClassFails) {
  SetLastError(0);
  EXPECT_EQ(nullptr, CreateWindowExA(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(DWORD(ERROR_CANNOT_FIND_WND_CLASS), GetLastError());
  testutil::RegisterLoggingClass("Logged");
  SetLastError(0);
  EXPECT_EQ(nullptr, CreateWindowExA(0, "Logged", "", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr))
      << "a child needs a parent";
}

TEST(WindowLifecycle, ChildrenAreDestroyedAfterTheParentsWmDestroy) {
  testutil::RegisterLoggingClass("Logged");
  HWND frame = CreateWindowExA(0, "Logged", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                               nullptr, nullptr, nullptr);
  HWND a = CreateWindowExA(0, "Logged", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, frame, nullptr, nullptr, nullptr);
  HWND b = CreateWindowExA(0, "Logged", "", WS_CHILD | WS_VISIBLE, 60, 0, 50, 50, frame, nullptr, nullptr, nullptr);
  HWND inner = CreateWindowExA(0, "Logged", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, a, nullptr, nullptr, nullptr);
  HWND owned = CreateWindowExA(0, "Logged", "", WS_POPUP, 0, 0, 10, 10, frame, nullptr, nullptr, nullptr);
  log().names = {{frame, "frame"}, {a, "a"}, {b, "b"}, {inner, "inner"}, {owned, "owned"}};
  log().ignored.insert({WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS, WM_SHOWWINDOW});
  log().entries.clear();

  ASSERT_TRUE(DestroyWindow(frame));
  Messages expected = {"owned WM_DESTROY", "owned WM_NCDESTROY", "frame WM_DESTROY", "a WM_DESTROY",
                       "inner WM_DESTROY", "inner WM_NCDESTROY", "a WM_NCDESTROY", "b WM_DESTROY",
                       "b WM_NCDESTROY", "frame WM_NCDESTROY"};
  EXPECT_MESSAGES(expected, log().entries);
  for (HWND w : {frame, a, b, inner, owned}) EXPECT_FALSE(IsWindow(w));
  EXPECT_EQ(nullptr, GetActiveWindow());
  EXPECT_EQ(nullptr, GetFocus());
}

TEST(WindowLifecycle, CloseGoesThroughSysCommandAndClose) {
  testutil::RegisterLoggingClass("Logged");
  HWND frame = CreateWindowExA(0, "Logged", "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr, nullptr,
                               nullptr);
  log().names = {{frame, "frame"}};
  log().entries.clear();
  SendMessageA(frame, WM_SYSCOMMAND, SC_CLOSE, 0);
  Messages expected = {"frame WM_SYSCOMMAND", "frame WM_CLOSE", "frame WM_DESTROY", "frame WM_NCDESTROY"};
  EXPECT_MESSAGES(expected, log().entries);
  EXPECT_FALSE(IsWindow(frame));
}

TEST(WindowLifecycle, StaleAndWrongHandlesFailWithInvalidWindowHandle) {
  testutil::RegisterLoggingClass("Logged");
  HWND stale = CreateWindowExA(0, "Logged", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(DestroyWindow(stale));
  HWND wrongKind = HWND(GetSysColorBrush(COLOR_WINDOW));  // a live handle of another kind
  HWND garbage = HWND(uintptr_t(0x12345678));
  RECT r;
  POINT p = {0, 0};
  char text[8];
  struct Case {
    const char* call;
    std::function<LONG_PTR(HWND)> run;
  };
  std::vector<Case> cases = {
      {"DestroyWindow", [](HWND w) { return LONG_PTR(DestroyWindow(w)); }},
      {"ShowWindow", [](HWND w) { return LONG_PTR(ShowWindow(w, SW_SHOW)); }},
      {"MoveWindow", [](HWND w) { return LONG_PTR(MoveWindow(w, 0, 0, 5, 5, TRUE)); }},
      {"GetClientRect", [&](HWND w) { return LONG_PTR(GetClientRect(w, &r)); }},
      {"GetWindowRect", [&](HWND w) { return LONG_PTR(GetWindowRect(w, &r)); }},
      {"ClientToScreen", [&](HWND w) { return LONG_PTR(ClientToScreen(w, &p)); }},
      {"GetWindowLongPtrA", [](HWND w) { return GetWindowLongPtrA(w, GWLP_USERDATA); }},
      {"SetWindowLongPtrA", [](HWND w) { return SetWindowLongPtrA(w, GWLP_USERDATA, 5); }},
      {"SetWindowTextA", [](HWND w) { return LONG_PTR(SetWindowTextA(w, "x")); }},
      {"GetWindowTextA", [&](HWND w) { return LONG_PTR(GetWindowTextA(w, text, 8)); }},
      {"SendMessageA", [](HWND w) { return SendMessageA(w, WM_USER, 0, 0); }},
      {"PostMessageA", [](HWND w) { return LONG_PTR(PostMessageA(w, WM_USER, 0, 0)); }},
      {"InvalidateRect", [](HWND w) { return LONG_PTR(InvalidateRect(w, nullptr, TRUE)); }},
      {"GetDC", [](HWND w) { return LONG_PTR(GetDC(w)); }},
      {"SetFocus", [](HWND w) { return LONG_PTR(SetFocus(w)); }},
      {"SetCapture", [](HWND w) { return LONG_PTR(SetCapture(w)); }},
      {"EnableWindow", [](HWND w) { return LONG_PTR(EnableWindow(w, FALSE)); }},
      {"GetParent", [](HWND w) { return LONG_PTR(GetParent(w)); }},
      {"GetWindow", [](HWND w) { return LONG_PTR(GetWindow(w, GW_CHILD)); }},
      {"SetScrollRange", [](HWND w) { return LONG_PTR(SetScrollRange(w, SB_VERT, 0, 5, TRUE)); }},
      {"GetScrollPos", [](HWND w) { return LONG_PTR(GetScrollPos(w, SB_VERT)); }},
      {"SetTimer", [](HWND w) { return LONG_PTR(SetTimer(w, 1, 100, nullptr)); }},
      {"GetClassNameA", [&](HWND w) { return LONG_PTR(GetClassNameA(w, text, 8)); }},
      {"GetMenu", [](HWND w) { return LONG_PTR(GetMenu(w)); }},
  };
  for (HWND bad : {stale, wrongKind, garbage}) {
    for (const Case& c : cases) {
      SetLastError(0);
      EXPECT_EQ(0, c.run(bad)) << c.call;
      EXPECT_EQ(DWORD(ERROR_INVALID_WINDOW_HANDLE), GetLastError()) << c.call;
    }
  }
  EXPECT_FALSE(IsWindow(stale));
  EXPECT_FALSE(IsWindowVisible(garbage));
  EXPECT_FALSE(IsChild(stale, garbage));
}

TEST(WindowLifecycle, DestroyingTheFocusChildMovesFocusToItsParent) {
  testutil::RegisterLoggingClass("Logged");
  HWND frame = CreateWindowExA(0, "Logged", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                               nullptr, nullptr, nullptr);
  HWND child = CreateWindowExA(0, "Logged", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, frame, nullptr, nullptr,
                               nullptr);
  SetFocus(child);
  ASSERT_EQ(child, GetFocus());
  SetCapture(child);
  log().names = {{frame, "frame"}, {child, "child"}};
  log().entries.clear();
  DestroyWindow(child);
  Messages expected = {"child WM_CAPTURECHANGED", "child WM_KILLFOCUS", "frame WM_SETFOCUS", "child WM_DESTROY",
                       "child WM_NCDESTROY"};
  EXPECT_MESSAGES(expected, log().entries);
  EXPECT_EQ(frame, GetFocus());
  EXPECT_EQ(nullptr, GetCapture());
}

TEST(WindowLifecycle, DefaultPositionsAndSizes) {
  testutil::RegisterLoggingClass("Logged");
  HWND frame = CreateWindowExA(0, "Logged", "", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, nullptr,
                               nullptr, nullptr, nullptr);
  RECT r;
  GetWindowRect(frame, &r);
  EXPECT_GT(r.left, 0);
  EXPECT_GT(r.right - r.left, 0);
  EXPECT_GT(r.bottom - r.top, 0);
  EXPECT_LE(r.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_LE(r.bottom, GetSystemMetrics(SM_CYSCREEN));
  EXPECT_EQ(LONG(WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS), GetWindowLongA(frame, GWL_STYLE) & ~LONG(WS_VISIBLE))
      << "overlapped windows always have a caption";
  HWND child = CreateWindowExA(0, "Logged", "", WS_CHILD, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, frame, nullptr,
                               nullptr, nullptr);
  GetWindowRect(child, &r);
  EXPECT_EQ(0, r.right - r.left) << "CW_USEDEFAULT means 0 for a child";
}
