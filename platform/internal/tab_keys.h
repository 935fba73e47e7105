// The tab control's part in the dialog keyboard.
#ifndef PLATFORM_TAB_KEYS_H
#define PLATFORM_TAB_KEYS_H

#include <windows.h>

namespace comctl {

// Ctrl+Tab and Ctrl+Shift+Tab anywhere in a dialog select the next or the
// previous tab (wrapping around) of the tab control that holds the focus,
// or else of the dialog's first tab control, with the notifications of a
// click. The dialog manager calls it for WM_KEYDOWN VK_TAB before moving the
// focus; true when a tab control took the key.
bool TabControlDialogKey(HWND dialog, const MSG* msg);

}  // namespace comctl

#endif
