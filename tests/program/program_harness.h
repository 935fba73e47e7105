// Runs Gravolin's own windows inside a test process and acts as its user:
// start-up as WinMain does it, scripted steps that run whenever the program
// is idle, mouse and keys in screen coordinates, menus chosen by mouse or
// keyboard, and what the user would read back (surface pixels, screen
// pixels, status texts, check marks).
//
// A test queues its steps in order, then runs the program's own message loop
// until the frame is closed; every step runs inside that loop, or inside the
// menu's loop while a menu is open.
#ifndef TESTS_PROGRAM_PROGRAM_HARNESS_H
#define TESTS_PROGRAM_PROGRAM_HARNESS_H

#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>
#include <headless.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app.h"
#include "screenshot.h"
#include "app_state.h"
#include "canvas.h"
#include "resource.h"

namespace program {

// The three bar popups of menu 600.
constexpr int FileMenu = 0, ToolsMenu = 1, HelpMenu = 2;

// Start-up as WinMain runs it, without its exit.
inline void StartProgram() {
  InitApplication();
  CreateMainWindows();
}

// The next step of the script, run when the program has nothing left to do.
inline void Then(std::function<void()> step) { headless::WhenIdle(std::move(step)); }

// Runs the program's message loop until the quit message and returns its code.
inline int RunProgram() { return RunMessageLoop(); }

// Closes the frame with its close box after the steps queued so far, and
// runs the program to its end. A step left unrun means the program ended
// before the script did, and the checks in that step were never made.
inline int RunUntilClosed() {
  Then([] {
    if (IsWindow(app.hwndFrame)) headless::CloseButton(app.hwndFrame);
  });
  int code = RunProgram();
  EXPECT_EQ(headless::PendingSteps(), 0u) << "the program ended before its script";
  return code;
}

// ---- Where things are on screen

inline POINT ScreenPoint(HWND window, int clientX, int clientY) {
  POINT p = {clientX, clientY};
  ClientToScreen(window, &p);
  return p;
}

// The screen point that shows image pixel (x, y) with the current offsets;
// also for points outside the image, which land in the margin or beyond.
inline POINT ImageOnScreen(int x, int y) {
  return ScreenPoint(app.hwndCanvas, ViewMargin + x - int(app.scrollX), ViewMargin + y - int(app.scrollY));
}

inline RECT WindowRect(HWND window) {
  RECT r = {0, 0, 0, 0};
  GetWindowRect(window, &r);
  return r;
}

// A child's rectangle in its parent's client coordinates.
inline RECT RectInParent(HWND child) {
  RECT r = WindowRect(child);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

inline RECT ClientRect(HWND window) {
  RECT r = {0, 0, 0, 0};
  GetClientRect(window, &r);
  return r;
}

inline POINT Center(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// ---- The mouse over the canvas, in image coordinates

inline void MoveOverImage(int x, int y) {
  POINT p = ImageOnScreen(x, y);
  headless::MouseMove(p.x, p.y);
}

inline void PressOverImage(int x, int y) {
  POINT p = ImageOnScreen(x, y);
  headless::MouseMove(p.x, p.y);
  headless::MouseDown(p.x, p.y);
}

inline void ReleaseOverImage(int x, int y) {
  POINT p = ImageOnScreen(x, y);
  headless::MouseUp(p.x, p.y);
}

// ---- An image to draw on

// Makes a white image of the given size as the New image command's OK does:
// a bitmap compatible with the canvas, selected into the surface in place of
// the one there, and the canvas invalidated. The pen and brush stay.
inline void MakeImage(int width, int height) {
  HDC screen = GetDC(app.hwndCanvas);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  ReleaseDC(app.hwndCanvas, screen);
  DeleteObject(SelectObject(app.hdcSurface, bitmap));
  PatBlt(app.hdcSurface, 0, 0, width, height, WHITENESS);
  app.imageWidth = DWORD(width);
  app.imageHeight = DWORD(height);
  app.hbmImage = bitmap;
  InvalidateRect(app.hwndCanvas, nullptr, FALSE);
}

// ---- Pixels

// One COLORREF per image pixel, row by row.
using Pixels = std::vector<COLORREF>;

constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Black = RGB(0, 0, 0);

inline COLORREF SurfacePixel(int x, int y) { return GetPixel(app.hdcSurface, x, y); }

inline Pixels SurfacePixels() {
  Pixels pixels;
  for (int y = 0; y < int(app.imageHeight); ++y)
    for (int x = 0; x < int(app.imageWidth); ++x) pixels.push_back(SurfacePixel(x, y));
  return pixels;
}

// An image of the current size drawn by GDI itself, to compare the surface
// with: ground covers the whole image, then draw runs with pen and brush
// selected (deleted afterwards), in the copy mode.
inline Pixels DrawnByGdi(const std::function<void(HDC, int width, int height)>& ground, HPEN pen, HBRUSH brush,
                         const std::function<void(HDC)>& draw) {
  int width = int(app.imageWidth), height = int(app.imageHeight);
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(app.hdcSurface, width, height);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  ground(dc, width, height);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  if (draw) draw(dc);
  Pixels pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels.push_back(GetPixel(dc, x, y));
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldBitmap);
  DeleteObject(pen);
  DeleteObject(brush);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return pixels;
}

// What the surface should hold: a white image with a drawing made with the
// surface's first pen and brush (solid black, 1 pixel; solid white).
inline Pixels ExpectedImage(const std::function<void(HDC)>& draw) {
  return DrawnByGdi([](HDC dc, int width, int height) { PatBlt(dc, 0, 0, width, height, WHITENESS); },
                    CreatePen(PS_SOLID, 1, Black), CreateSolidBrush(White), draw);
}

inline Pixels WhiteImage() { return ExpectedImage(nullptr); }

// Empty when both agree; else how many pixels differ and the first few.
inline std::string ImageDifference(const Pixels& expected, const Pixels& actual) {
  if (expected.size() != actual.size()) return "sizes differ";
  int width = int(app.imageWidth);
  int count = 0;
  std::string first;
  for (size_t i = 0; i < expected.size(); ++i) {
    if (expected[i] == actual[i]) continue;
    if (++count <= 6) {
      char text[64];
      std::snprintf(text, sizeof text, " (%d, %d) %06lX not %06lX", int(i) % width, int(i) / width,
                    (unsigned long)actual[i], (unsigned long)expected[i]);
      first += text;
    }
  }
  if (count == 0) return "";
  return std::to_string(count) + " pixels differ:" + first;
}

// Screen colour (0x00RRGGBB) of a COLORREF.
inline uint32_t OnScreen(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// The screen pixel that shows image pixel (x, y).
inline uint32_t ScreenPixelOfImage(int x, int y) {
  POINT p = ImageOnScreen(x, y);
  return headless::ScreenPixel(p.x, p.y);
}

// Empty when the screen shows the surface's image as it is, pixel for pixel.
inline std::string ScreenDifference() {
  Pixels shown;
  for (int y = 0; y < int(app.imageHeight); ++y)
    for (int x = 0; x < int(app.imageWidth); ++x) {
      uint32_t p = ScreenPixelOfImage(x, y);
      shown.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
    }
  return ImageDifference(SurfacePixels(), shown);
}

// Saves the screen as <name>.bmp for a person to look at (screenshot.h).
inline void SaveScreenshot(const std::string& name) { testutil::SaveScreenshot(name + ".bmp"); }

// ---- The status bar

inline std::string StatusText(int part) {
  char text[64] = "";
  SendMessageA(app.hwndStatus, SB_GETTEXTA, WPARAM(part), reinterpret_cast<LPARAM>(text));
  return text;
}

// ---- Menus, chosen as a user does

// Where a command is: its bar popup and its position there.
struct MenuPlace {
  int bar = -1;
  int position = -1;
};

inline MenuPlace FindCommand(UINT command) {
  HMENU bar = GetMenu(app.hwndFrame);
  for (int b = 0; b < GetMenuItemCount(bar); ++b) {
    HMENU popup = GetSubMenu(bar, b);
    for (int i = 0; i < GetMenuItemCount(popup); ++i)
      if (GetMenuItemID(popup, i) == command) return {b, i};
  }
  ADD_FAILURE() << "no item " << command << " in the frame's menu";
  return {};
}

// The centre of an item of the bar, or of an open popup.
inline POINT MenuItemCenter(HMENU menu, int position) {
  RECT r = {0, 0, 0, 0};
  HWND owner = menu == GetMenu(app.hwndFrame) ? app.hwndFrame : nullptr;
  EXPECT_TRUE(GetMenuItemRect(owner, menu, UINT(position), &r)) << "item " << position << " is not on screen";
  return Center(r);
}

// Two steps: a click on the bar opens the popup, a click on the item chooses it.
inline void ChooseByMouse(UINT command) {
  MenuPlace place = FindCommand(command);
  Then([place] {
    POINT p = MenuItemCenter(GetMenu(app.hwndFrame), place.bar);
    headless::Click(p.x, p.y);
  });
  Then([place] {
    POINT p = MenuItemCenter(GetSubMenu(GetMenu(app.hwndFrame), place.bar), place.position);
    headless::Click(p.x, p.y);
  });
}

// How the keyboard reaches a menu.
enum class MenuKeys {
  Alt,       // Alt pressed and released selects the bar; Right moves along it
  F10,       // the same with F10
  Mnemonic,  // Alt with the popup's underlined letter opens it
};

inline const char* MenuKeysName(MenuKeys keys) {
  return keys == MenuKeys::Alt ? "Alt" : keys == MenuKeys::F10 ? "F10" : "Mnemonic";
}

// The underlined letter of a bar popup's text ("&Инструменты": И).
inline char BarMnemonic(int bar) {
  char text[64] = "";
  GetMenuStringA(GetMenu(app.hwndFrame), UINT(bar), text, sizeof text, MF_BYPOSITION);
  const char* amp = std::strchr(text, '&');
  return amp ? amp[1] : 0;
}

// For a popup item GetMenuState gives the submenu's item count in its high
// byte, which can hold the separator bit.
inline bool IsSeparator(HMENU menu, int position) {
  return !GetSubMenu(menu, position) && (GetMenuState(menu, UINT(position), MF_BYPOSITION) & MF_SEPARATOR);
}

// One step: open the item's popup at its first item, go Down to it past the
// separators, and press Enter.
inline void ChooseByKeys(UINT command, MenuKeys keys) {
  MenuPlace place = FindCommand(command);
  Then([place, keys] {
    if (keys == MenuKeys::Mnemonic) {
      char letter[2] = {BarMnemonic(place.bar), 0};
      headless::KeyDown(VK_MENU);
      headless::Type(letter);
      headless::KeyUp(VK_MENU);
    } else {
      headless::Key(keys == MenuKeys::Alt ? VK_MENU : VK_F10);
      for (int i = 0; i < place.bar; ++i) headless::Key(VK_RIGHT);
      headless::Key(VK_DOWN);
    }
    HMENU popup = GetSubMenu(GetMenu(app.hwndFrame), place.bar);
    for (int i = 1; i <= place.position; ++i)
      if (!IsSeparator(popup, i)) headless::Key(VK_DOWN);
    headless::Key(VK_RETURN);
  });
}

inline bool IsChecked(UINT command) { return (GetMenuState(app.hMenu, command, MF_BYCOMMAND) & MF_CHECKED) != 0; }

// The seven tool items in menu order, with the code each sets.
struct ToolItem {
  UINT command;
  WORD tool;
  const char* name;
};

inline const std::vector<ToolItem>& ToolItems() {
  static const std::vector<ToolItem> items = {
      {IDM_POINTER, ToolPointer, "Pointer"},   {IDM_PICKCOLOR, ToolPickColor, "PickColor"},
      {IDM_PENCIL, ToolPencil, "Pencil"},      {IDM_LINE, ToolLine, "Line"},
      {IDM_RECTANGLE, ToolRectangle, "Rectangle"}, {IDM_ELLIPSE, ToolEllipse, "Ellipse"},
      {IDM_CIRCLE, ToolCircle, "Circle"},
  };
  return items;
}

// The tool items that carry the check mark now.
inline std::vector<UINT> CheckedToolItems() {
  std::vector<UINT> checked;
  for (const ToolItem& item : ToolItems())
    if (IsChecked(item.command)) checked.push_back(item.command);
  return checked;
}

}  // namespace program

#endif
