// A list box in a popup for the list box tests: five whole rows tall, in the
// 8-point dialog font, with the notifications its parent receives logged.
#ifndef TESTS_PLATFORM_LISTBOX_FIXTURE_H
#define TESTS_PLATFORM_LISTBOX_FIXTURE_H

#include <gtest/gtest.h>
#include <windows.h>

#include <headless.h>

#include "window_test_util.h"

#include <string>
#include <vector>

namespace listtest {

const int kListId = 100;
const int kRows = 5;

inline std::vector<std::string>& notifications() {
  static std::vector<std::string> log;
  return log;
}

inline const char* CodeName(WORD code) {
  switch (code) {
    case LBN_SELCHANGE: return "SELCHANGE";
    case LBN_DBLCLK: return "DBLCLK";
    case LBN_SETFOCUS: return "SETFOCUS";
    case LBN_KILLFOCUS: return "KILLFOCUS";
    default: return "OTHER";
  }
}

inline LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == kListId) notifications().push_back(CodeName(HIWORD(wParam)));
  return DefWindowProcA(window, message, wParam, lParam);
}

using testutil::RunUntilIdle;

struct Fixture {
  HWND parent = nullptr;
  HWND list = nullptr;
  HWND other = nullptr;  // a second child to take the focus away
  HFONT font = nullptr;
  int itemHeight = 0;
};

// The popup at (100, 100), 300 x 250; the list at (10, 10) in it, 150 wide,
// with a one-pixel border.
inline Fixture MakeList(DWORD style) {
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = ParentProc;
  wc.hbrBackground = HBRUSH(uintptr_t(COLOR_BTNFACE + 1));
  wc.lpszClassName = "ListParent";
  RegisterClassExA(&wc);
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "ListOther";
  RegisterClassExA(&wc);
  Fixture f;
  f.parent = CreateWindowExA(0, "ListParent", "", WS_POPUP | WS_VISIBLE, 100, 100, 300, 250, nullptr, nullptr,
                             nullptr, nullptr);
  f.list = CreateWindowExA(0, "ListBox", "", WS_CHILD | WS_VISIBLE | WS_BORDER | style, 10, 10, 150, 100, f.parent,
                           reinterpret_cast<HMENU>(INT_PTR(kListId)), nullptr, nullptr);
  f.other = CreateWindowExA(0, "ListOther", "", WS_CHILD | WS_VISIBLE, 200, 10, 80, 24, f.parent,
                            reinterpret_cast<HMENU>(INT_PTR(200)), nullptr, nullptr);
  f.font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Shell Dlg");
  SendMessageA(f.list, WM_SETFONT, reinterpret_cast<WPARAM>(f.font), TRUE);
  f.itemHeight = int(SendMessageA(f.list, LB_GETITEMHEIGHT, 0, 0));
  MoveWindow(f.list, 10, 10, 150, kRows * f.itemHeight + 2, TRUE);
  RunUntilIdle();
  notifications().clear();
  return f;
}

inline void Add(HWND list, const std::vector<std::string>& texts) {
  for (const std::string& t : texts) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.c_str()));
}

inline std::vector<std::string> Texts(HWND list) {
  std::vector<std::string> out;
  int count = int(SendMessageA(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    std::string text(size_t(SendMessageA(list, LB_GETTEXTLEN, WPARAM(i), 0)), '\0');
    SendMessageA(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(&text[0]));
    out.push_back(text);
  }
  return out;
}

// The screen point in the middle of row (0: the top row shown).
inline POINT RowPoint(const Fixture& f, int row) {
  POINT p = {40, row * f.itemHeight + f.itemHeight / 2};
  ClientToScreen(f.list, &p);
  return p;
}

inline std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += " " + l;
  return out;
}

}  // namespace listtest

#endif
