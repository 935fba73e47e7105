// The system menu of a top-level window (internal to user/).
#ifndef PLATFORM_USER_SYSTEM_MENU_H
#define PLATFORM_USER_SYSTEM_MENU_H

#include <windows.h>

namespace sysmenu {

// Whether window has a system menu: a top-level window with a caption and
// WS_SYSMENU.
bool Has(HWND window);
// The menu the loop tracks in place of the bar for it: one popup item, the
// system menu itself; null for a window without one. Made on first use.
HMENU Holder(HWND window);
// Greys the items the window's style and state rule out, as Win32 does
// before the menu opens.
void Prepare(HWND window, HMENU menu);
// The screen point where the system menu opens.
POINT Anchor(HWND window);

}  // namespace sysmenu

#endif
