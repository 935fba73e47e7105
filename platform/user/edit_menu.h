// The edit control's context menu.
#ifndef PLATFORM_USER_EDIT_MENU_H
#define PLATFORM_USER_EDIT_MENU_H

#include <windows.h>

namespace editmenu {

// Shows the menu at a screen point (-1, -1: from the keyboard, at the edit's
// centre) and carries out the command chosen.
void Show(HWND edit, int x, int y);

}  // namespace editmenu

#endif
