// Helpers for window manager tests: a window class that logs the messages
// it gets, readable message names, and running the message loop until the
// layer is idle.
#ifndef TESTS_SUPPORT_WINDOW_TEST_UTIL_H
#define TESTS_SUPPORT_WINDOW_TEST_UTIL_H

#include <windows.h>

#include <headless.h>

#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace testutil {

inline std::string MessageName(UINT m) {
  static const std::map<UINT, const char*> names = {
      {WM_CREATE, "WM_CREATE"}, {WM_DESTROY, "WM_DESTROY"}, {WM_MOVE, "WM_MOVE"}, {WM_SIZE, "WM_SIZE"},
      {WM_ACTIVATE, "WM_ACTIVATE"}, {WM_SETFOCUS, "WM_SETFOCUS"}, {WM_KILLFOCUS, "WM_KILLFOCUS"},
      {WM_ENABLE, "WM_ENABLE"}, {WM_SETTEXT, "WM_SETTEXT"}, {WM_GETTEXT, "WM_GETTEXT"}, {WM_PAINT, "WM_PAINT"},
      {WM_CLOSE, "WM_CLOSE"}, {WM_QUIT, "WM_QUIT"}, {WM_ERASEBKGND, "WM_ERASEBKGND"},
      {WM_SHOWWINDOW, "WM_SHOWWINDOW"}, {WM_SETCURSOR, "WM_SETCURSOR"}, {WM_MOUSEACTIVATE, "WM_MOUSEACTIVATE"},
      {WM_NCCREATE, "WM_NCCREATE"}, {WM_NCDESTROY, "WM_NCDESTROY"}, {WM_NCCALCSIZE, "WM_NCCALCSIZE"},
      {WM_NCHITTEST, "WM_NCHITTEST"}, {WM_NCPAINT, "WM_NCPAINT"}, {WM_NCACTIVATE, "WM_NCACTIVATE"},
      {WM_NCMOUSEMOVE, "WM_NCMOUSEMOVE"}, {WM_NCLBUTTONDOWN, "WM_NCLBUTTONDOWN"}, {WM_NCLBUTTONUP, "WM_NCLBUTTONUP"},
      {WM_KEYDOWN, "WM_KEYDOWN"}, {WM_KEYUP, "WM_KEYUP"}, {WM_CHAR, "WM_CHAR"}, {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"},
      {WM_SYSKEYUP, "WM_SYSKEYUP"}, {WM_SYSCHAR, "WM_SYSCHAR"}, {WM_COMMAND, "WM_COMMAND"},
      {WM_SYSCOMMAND, "WM_SYSCOMMAND"}, {WM_TIMER, "WM_TIMER"}, {WM_HSCROLL, "WM_HSCROLL"},
      {WM_VSCROLL, "WM_VSCROLL"}, {WM_MOUSEMOVE, "WM_MOUSEMOVE"}, {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
      {WM_LBUTTONUP, "WM_LBUTTONUP"}, {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"}, {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"},
      {WM_RBUTTONUP, "WM_RBUTTONUP"}, {WM_MOUSEWHEEL, "WM_MOUSEWHEEL"}, {WM_CAPTURECHANGED, "WM_CAPTURECHANGED"},
      {WM_CANCELMODE, "WM_CANCELMODE"}, {WM_GETMINMAXINFO, "WM_GETMINMAXINFO"},
      {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"}, {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
      {WM_QUERYOPEN, "WM_QUERYOPEN"}, {WM_USER, "WM_USER"}};
  auto it = names.find(m);
  if (it != names.end()) return it->second;
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%04X", m);
  return buffer;
}

// One logged message as text: "<window name> <message> [wParam] [lParam]".
struct Log {
  std::map<HWND, std::string> names;
  std::vector<std::string> entries;
  std::set<UINT> ignored = {WM_NCHITTEST, WM_SETCURSOR, WM_GETTEXT, WM_MOUSEMOVE, WM_NCMOUSEMOVE, WM_PAINT,
                            WM_NCPAINT, WM_ERASEBKGND, WM_NCACTIVATE};
  bool withParams = false;

  std::string Name(HWND w) const {
    auto it = names.find(w);
    return it == names.end() ? "?" : it->second;
  }
  void Add(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (ignored.count(m)) return;
    std::string e = Name(w) + " " + MessageName(m);
    if (withParams) {
      char buffer[48];
      std::snprintf(buffer, sizeof buffer, " %lx %lx", (unsigned long)wp, (unsigned long)lp);
      e += buffer;
    }
    entries.push_back(e);
  }
};

inline Log& log() {
  static Log instance;
  return instance;
}

inline LRESULT CALLBACK LoggingProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  log().Add(w, m, wp, lp);
  return DefWindowProcA(w, m, wp, lp);
}

// A class whose procedure logs and defers to DefWindowProcA.
inline ATOM RegisterLoggingClass(const char* name, UINT style = 0, HBRUSH background = nullptr,
                                 WNDPROC proc = LoggingProc, int windowExtra = 0) {
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof(wc);
  wc.style = style;
  wc.lpfnWndProc = proc;
  wc.cbWndExtra = windowExtra;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  return RegisterClassExA(&wc);
}

// Runs the message loop until the layer has nothing left to do.
inline void RunUntilIdle() {
  headless::WhenIdle([] { PostQuitMessage(0); });
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

inline std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += "  " + l + "\n";
  return out;
}

// Colour as the screen holds it (0x00RRGGBB) from a COLORREF.
inline uint32_t Pixel(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

}  // namespace testutil

// Compares two message lists and prints both in full when they differ.
#define EXPECT_MESSAGES(expected, actual)                                                                     \
  EXPECT_EQ(expected, actual) << "expected:\n" << testutil::Join(expected) << "actual:\n" << testutil::Join(actual)

#endif
