// The menu bar in a top-level window's non-client area. The window manager
// asks these for the bar's height, drawing and input; user/menubar.cpp
// provides them.
#ifndef PLATFORM_MENUBAR_H
#define PLATFORM_MENUBAR_H

#include <windows.h>

namespace menubar {

// Height of window's menu bar in pixels, 0 for none.
int Height(HWND window);
// Draws the bar into windowDC (window coordinates), inside barRect.
void Paint(HWND window, HDC windowDC, const RECT& barRect);
// Mouse on the bar (WM_NCLBUTTONDOWN, WM_NCLBUTTONUP, WM_NCMOUSEMOVE with
// HTMENU), in screen coordinates. True when handled.
bool OnMouse(HWND window, UINT message, POINT screen);
// WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSCHAR (F10 arrives as WM_SYSKEYDOWN),
// before the default handling. window is the top-level window. True when handled.
bool OnKey(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// WM_SYSCOMMAND SC_KEYMENU: opens the menu for the character (0 for Alt
// alone or F10, ' ' for Alt+Space, else a title's mnemonic).
void KeyMenu(HWND window, unsigned char ch);

}  // namespace menubar

#endif
