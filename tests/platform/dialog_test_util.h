// Helpers for the dialog manager and control tests: an owner window, a
// dialog procedure that records what it is told, clicks on controls, and
// reading back what a window shows.
#ifndef TESTS_PLATFORM_DIALOG_TEST_UTIL_H
#define TESTS_PLATFORM_DIALOG_TEST_UTIL_H

#include <gtest/gtest.h>
#include <windows.h>

#include <headless.h>

#include "screenshot.h"
#include "window_test_util.h"
#include "window_text.h"

#include <string>
#include <vector>

namespace dlgtest {

// What the recording procedure saw, and what it answers.
struct Recorder {
  HWND dialog = nullptr;
  INT_PTR initResult = FALSE;  // the WM_INITDIALOG result
  bool ownerEnabledAtInit = true;
  HWND focusAfterInit = nullptr;
  std::vector<WPARAM> commands;  // wParam of every WM_COMMAND
  int closes = 0;                // WM_CLOSE
  bool handleClose = true;       // answer WM_CLOSE (else DefDlgProc posts IDCANCEL)
};

inline Recorder& recorder() {
  static Recorder r;
  return r;
}

inline INT_PTR CALLBACK RecordingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  Recorder& r = recorder();
  switch (message) {
    case WM_INITDIALOG: {
      r.dialog = dialog;
      HWND owner = GetWindow(dialog, GW_OWNER);
      r.ownerEnabledAtInit = owner ? IsWindowEnabled(owner) != FALSE : true;
      return r.initResult;
    }
    case WM_COMMAND:
      r.commands.push_back(wParam);
      return TRUE;
    case WM_CLOSE:
      ++r.closes;
      return r.handleClose ? TRUE : FALSE;
  }
  return FALSE;
}

inline LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

// A visible top-level window to own dialogs, at (40, 30), 600 x 450.
inline HWND MakeOwner() {
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = OwnerProc;
  wc.hbrBackground = HBRUSH(uintptr_t(COLOR_APPWORKSPACE + 1));
  wc.lpszClassName = "DialogTestOwner";
  RegisterClassExA(&wc);
  HWND owner = CreateWindowExA(0, "DialogTestOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 30, 600, 450,
                               nullptr, nullptr, nullptr, nullptr);
  return owner;
}

inline POINT CenterOf(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

inline void ClickOn(HWND window) {
  POINT p = CenterOf(window);
  headless::Click(p.x, p.y);
}

inline void ShiftTab() { headless::KeyWith(VK_SHIFT, VK_TAB); }

using testutil::RunUntilIdle;

inline int IdOf(HWND window) { return window ? GetDlgCtrlID(window) : 0; }

using testutil::TextOf;

// A window as it is on screen.
struct Shot {
  std::vector<uint32_t> pixels;
  int width = 0;
  int height = 0;
  uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

inline Shot ShotOf(HWND window) {
  Shot s;
  headless::WindowPixels(window, &s.pixels, &s.width, &s.height);
  return s;
}

inline uint32_t Pixel(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }
inline uint32_t SysPixel(int index) { return Pixel(GetSysColor(index)); }

// The box around every pixel that differs from background; empty when none does.
inline RECT InkBox(const Shot& s, uint32_t background) {
  RECT box = {s.width, s.height, 0, 0};
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) {
      if (s.At(x, y) == background) continue;
      if (x < box.left) box.left = x;
      if (y < box.top) box.top = y;
      if (x + 1 > box.right) box.right = x + 1;
      if (y + 1 > box.bottom) box.bottom = y + 1;
    }
  }
  if (box.right <= box.left) box = {0, 0, 0, 0};
  return box;
}

inline int CountPixels(const Shot& s, uint32_t color) {
  int n = 0;
  for (uint32_t p : s.pixels) n += p == color;
  return n;
}

// Pixels whose every channel is below limit: the ink of smoothed text.
inline int CountDarker(const Shot& s, uint32_t limit) {
  int n = 0;
  for (uint32_t p : s.pixels) n += ((p >> 16) & 0xFF) < limit && ((p >> 8) & 0xFF) < limit && (p & 0xFF) < limit;
  return n;
}

using testutil::SaveScreenshot;

}  // namespace dlgtest

#endif
