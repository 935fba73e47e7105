// A modeless dialog (template EditSpin) holding edits as the program's
// dialogs do, driven through the headless backend; its procedure logs the
// notifications its controls send, as text, for comparing as lists.
#ifndef TESTS_PLATFORM_CONTROLS_SCENE_H
#define TESTS_PLATFORM_CONTROLS_SCENE_H

#include <windows.h>

#include <commctrl.h>
#include <headless.h>

#include <cstdio>
#include <string>
#include <vector>

#include "window_test_util.h"
#include "window_text.h"

namespace scene {

using Notes = std::vector<std::string>;

// Controls of the EditSpin template.
const int kNumberA = 3000;    // 32 x 12 units, ES_NUMBER, no ES_AUTOHSCROLL
const int kNumberB = 3001;    // the same
const int kScrolling = 3002;  // 32 x 12 units, ES_AUTOHSCROLL, any text
const int kNarrow = 3003;     // 13 x 12 units, ES_NUMBER

inline Notes& notes() {
  static Notes list;
  return list;
}

// What the dialog procedure answers to UDN_DELTAPOS (nonzero refuses the step).
inline LRESULT& deltaAnswer() {
  static LRESULT answer = 0;
  return answer;
}

inline const char* EditCode(WORD code) {
  switch (code) {
    case EN_SETFOCUS:
      return "EN_SETFOCUS";
    case EN_KILLFOCUS:
      return "EN_KILLFOCUS";
    case EN_CHANGE:
      return "EN_CHANGE";
    case EN_MAXTEXT:
      return "EN_MAXTEXT";
    default:
      return nullptr;
  }
}

inline INT_PTR CALLBACK SceneProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  char line[96];
  if (message == WM_COMMAND) {
    if (const char* code = EditCode(HIWORD(wParam))) {
      std::snprintf(line, sizeof line, "%d %s", int(LOWORD(wParam)), code);
      notes().push_back(line);
    }
  } else if (message == WM_NOTIFY) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header->code == UDN_DELTAPOS) {
      auto* change = reinterpret_cast<NMUPDOWN*>(lParam);
      std::snprintf(line, sizeof line, "%d UDN_DELTAPOS %d %+d", int(header->idFrom), change->iPos, change->iDelta);
      notes().push_back(line);
      SetWindowLongPtrA(dialog, DWLP_MSGRESULT, deltaAnswer());
      return TRUE;
    }
  } else if (message == WM_VSCROLL) {
    const char* code = LOWORD(wParam) == SB_THUMBPOSITION ? "SB_THUMBPOSITION"
                       : LOWORD(wParam) == SB_ENDSCROLL   ? "SB_ENDSCROLL"
                                                          : "?";
    std::snprintf(line, sizeof line, "%d WM_VSCROLL %s %d", GetDlgCtrlID(HWND(lParam)), code,
                  int(short(HIWORD(wParam))));
    notes().push_back(line);
  }
  return FALSE;
}

// Runs the dialog's messages through IsDialogMessageA, as a modal loop
// would, until the layer is idle.
inline void Run(HWND dialog) {
  headless::WhenIdle([] { PostQuitMessage(0); });
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0)) {
    if (IsWindow(dialog) && IsDialogMessageA(dialog, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

inline HWND OpenDialog() {
  HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), "EditSpin", nullptr, SceneProc, 0);
  Run(dialog);
  notes().clear();
  return dialog;
}

inline std::string Text(HWND window) { return testutil::TextOf(window); }

// Screen point of a point in a window's client area.
inline POINT OnScreen(HWND window, int x, int y) {
  POINT p = {x, y};
  ClientToScreen(window, &p);
  return p;
}

inline void Click(HWND window, int x, int y) {
  POINT p = OnScreen(window, x, y);
  headless::Click(p.x, p.y);
}

// Keys pressed with Shift held.
inline void ShiftKeys(const std::vector<unsigned>& keys) {
  headless::KeyDown(VK_SHIFT);
  for (unsigned k : keys) headless::Key(k);
  headless::KeyUp(VK_SHIFT);
}

inline DWORD Selection(HWND edit) { return DWORD(SendMessageA(edit, EM_GETSEL, 0, 0)); }
inline DWORD Sel(int start, int end) { return DWORD(MAKELONG(start, end)); }

// The width of text in the edit's font, as the edit measures it.
inline int TextWidth(HWND edit, const char* text) {
  HDC dc = GetDC(edit);
  HGDIOBJ old = SelectObject(dc, HGDIOBJ(SendMessageA(edit, WM_GETFONT, 0, 0)));
  SIZE size = {0, 0};
  GetTextExtentPoint32A(dc, text, int(std::string(text).size()), &size);
  SelectObject(dc, old);
  ReleaseDC(edit, dc);
  return size.cx;
}

// The edit's text starts one pixel in from its client area's left edge.
constexpr int kEditMargin = 1;

// Client x of the boundary after the first n characters of the edit's text.
inline int Boundary(HWND edit, int n) {
  return kEditMargin + TextWidth(edit, Text(edit).substr(0, size_t(n)).c_str());
}

// The window's client area as the screen shows it, row by row.
inline std::vector<uint32_t> ClientShot(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  POINT origin = OnScreen(window, 0, 0);
  std::vector<uint32_t> pixels;
  headless::ScreenRect({origin.x, origin.y, origin.x + client.right, origin.y + client.bottom}, &pixels);
  return pixels;
}

inline uint32_t Color(int index) { return testutil::Pixel(GetSysColor(index)); }

}  // namespace scene

#define EXPECT_NOTES(expected) EXPECT_MESSAGES(scene::Notes(expected), scene::notes())

#endif
