// Defaults for the menu bar hooks until the menu module provides them: a
// plain bar of the menu colour and no interaction.
#include "menubar.h"

namespace menubar {

__attribute__((weak)) int Height(HWND window) { return GetMenu(window) ? GetSystemMetrics(SM_CYMENU) : 0; }

__attribute__((weak)) void Paint(HWND window, HDC windowDC, const RECT& barRect) {
  FillRect(windowDC, &barRect, GetSysColorBrush(COLOR_MENU));
}

__attribute__((weak)) bool OnMouse(HWND, UINT, POINT) { return false; }

__attribute__((weak)) bool OnKey(HWND, UINT, WPARAM, LPARAM) { return false; }

}  // namespace menubar
