// A frame window with the test resources' menu 400 for the menu tests, the
// menu messages it gets, and where its items are on screen.
//
// Menu 400: "&File" (New 401, Open 402, "Save &as" > {One 411, separator,
// Two 412}, separator, Exit 403), "&Tools" (Pointer 421, Picker 422,
// separator, Grayed 423, Checked 424), "&Помощь" (О программе 431), and the
// command "&Run" 440 on the bar itself.
#ifndef TESTS_PLATFORM_MENU_FIXTURE_H
#define TESTS_PLATFORM_MENU_FIXTURE_H

#include <gtest/gtest.h>
#include <windows.h>

#include <headless.h>

#include <cstdio>
#include <string>
#include <vector>

#include "window_test_util.h"

namespace menutest {

constexpr int kFile = 0, kTools = 1, kHelp = 2, kRun = 3;
constexpr int kSaveAs = 2;  // position of "Save &as" in File

struct Recorded {
  std::vector<std::string> menuMessages;  // loop, init and command messages in order
  std::vector<WPARAM> commands;           // wParam of each WM_COMMAND
  std::vector<WPARAM> systemCommands;     // wParam of each WM_SYSCOMMAND but SC_KEYMENU
  std::vector<LPARAM> popupInits;         // lParam of each WM_INITMENUPOPUP
  std::vector<LPARAM> commandLParams;
  std::vector<std::string> selections;    // WM_MENUSELECT: "id/flags"
  int keysDown = 0;                       // WM_KEYDOWN and WM_CHAR reaching the frame
  int buttonMessages = 0;                 // left button messages reaching the frame
  size_t popupsAtCommand = 0;             // popup windows still there at WM_COMMAND
  bool capturedAtCommand = false;
};

inline std::vector<HWND> PopupWindows();

inline Recorded& recorded() {
  static Recorded r;
  return r;
}

inline std::string Hex(UINT value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%x", value);
  return buffer;
}

inline LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Recorded& r = recorded();
  switch (message) {
    case WM_ENTERMENULOOP:
      r.menuMessages.push_back("WM_ENTERMENULOOP");
      break;
    case WM_EXITMENULOOP:
      r.menuMessages.push_back("WM_EXITMENULOOP");
      break;
    case WM_INITMENU:
      r.menuMessages.push_back("WM_INITMENU");
      break;
    case WM_INITMENUPOPUP:
      r.menuMessages.push_back("WM_INITMENUPOPUP " + std::to_string(LOWORD(lParam)));
      r.popupInits.push_back(lParam);
      break;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) != SC_KEYMENU) r.systemCommands.push_back(wParam & 0xFFF0);
      break;
    case WM_MENUSELECT:
      r.selections.push_back(Hex(LOWORD(wParam)) + "/" + Hex(HIWORD(wParam)));
      break;
    case WM_COMMAND:
      r.menuMessages.push_back("WM_COMMAND " + std::to_string(wParam));
      r.commands.push_back(wParam);
      r.commandLParams.push_back(lParam);
      r.popupsAtCommand += PopupWindows().size();
      r.capturedAtCommand = r.capturedAtCommand || GetCapture() != nullptr;
      break;
    case WM_KEYDOWN:
    case WM_CHAR:
      r.keysDown++;
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
      r.buttonMessages++;
      break;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

struct Frame {
  HWND window = nullptr;
  HMENU bar = nullptr;
  HMENU file = nullptr;
  HMENU saveAs = nullptr;
  HMENU tools = nullptr;
  HMENU help = nullptr;
};

inline Frame MakeFrame() {
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = FrameProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
  wc.lpszClassName = "MenuTestFrame";
  RegisterClassExA(&wc);
  Frame f;
  f.bar = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(400));
  f.file = GetSubMenu(f.bar, kFile);
  f.saveAs = GetSubMenu(f.file, kSaveAs);
  f.tools = GetSubMenu(f.bar, kTools);
  f.help = GetSubMenu(f.bar, kHelp);
  f.window = CreateWindowExA(0, "MenuTestFrame", "Menus", WS_OVERLAPPEDWINDOW, 100, 80, 420, 300, nullptr, f.bar,
                             GetModuleHandleA(nullptr), nullptr);
  ShowWindow(f.window, SW_SHOWNORMAL);
  UpdateWindow(f.window);
  return f;
}

inline POINT Center(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// Screen rectangle of an item of the bar or of an open popup; empty when
// the popup is not open.
inline RECT ItemRect(const Frame& f, HMENU menu, int position) {
  RECT r = {0, 0, 0, 0};
  if (!GetMenuItemRect(menu == f.bar ? f.window : nullptr, menu, UINT(position), &r)) return {0, 0, 0, 0};
  return r;
}

inline bool IsOpen(const Frame& f, HMENU popup) {
  RECT r = ItemRect(f, popup, 0);
  return r.right > r.left;
}

inline void ClickItem(const Frame& f, HMENU menu, int position) {
  POINT p = Center(ItemRect(f, menu, position));
  headless::Click(p.x, p.y);
}

inline void PointAt(const Frame& f, HMENU menu, int position) {
  POINT p = Center(ItemRect(f, menu, position));
  headless::MouseMove(p.x, p.y);
}

// The popup menu windows that exist now.
inline std::vector<HWND> PopupWindows() {
  std::vector<HWND> found;
  for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
    char name[32] = "";
    GetClassNameA(w, name, sizeof name);
    if (std::string(name) == "#32768") found.push_back(w);
  }
  return found;
}

// Runs the program's message loop; the steps queued with headless::WhenIdle
// act inside it (and inside the menu's loop), and a last step ends it.
inline void RunProgram() {
  headless::WhenIdle([] { PostQuitMessage(0); });
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// Once the menu is closed: nothing of it is left behind.
inline void ExpectClosed() {
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_TRUE(PopupWindows().empty());
}

inline std::vector<WPARAM> Commands(std::initializer_list<UINT> ids) {
  std::vector<WPARAM> out;
  for (UINT id : ids) out.push_back(WPARAM(id));
  return out;
}

}  // namespace menutest

#endif
