// Menus on screen: the bar's layout, the popup windows (class "#32768") and
// the modal loop that tracks both while a menu is open.
#ifndef PLATFORM_USER_MENU_TRACK_H
#define PLATFORM_USER_MENU_TRACK_H

#include <windows.h>

#include <vector>

namespace menus {

// How a menu loop starts.
enum class Start {
  Keyboard,  // Alt or F10: the bar item is selected, nothing is open
  Mouse,     // a press on the bar item: its popup opens with nothing selected
  Mnemonic   // Alt+letter: its popup opens at its first item
};

// Runs the modal menu loop of window's menu bar from bar item barItem (or
// from the system menu, kSystemMenu) and returns when the menu has closed.
// Does nothing while a loop runs already.
constexpr int kSystemMenu = -1;
void TrackMenuBar(HWND window, int barItem, Start start);

// The bar item the running loop highlights in window's bar, -1 for none.
int HighlightedBarItem(HWND window);
// The menu and the selected item a popup window of the running loop shows;
// false for any other window.
bool PopupState(HWND popup, HMENU* menu, int* selected);
// Forgets a popup window that is destroyed by anyone but the loop.
void PopupDestroyed(HWND popup);

// The bar items of window, in window coordinates (its non-client area).
std::vector<RECT> BarItemRects(HWND window);
// The bar item of window under a screen point, -1 for none.
int BarItemAt(HWND window, POINT screen);
// Draws window's bar again at once, with the highlight the loop gives.
void RedrawBar(HWND window);

// Popup windows. Their border, inside the client area, is kPopupBorder wide.
constexpr int kPopupBorder = 3;
void RegisterPopupClass();
extern const char kPopupClassName[];
// The item rectangles of a popup in its client coordinates, and its size.
std::vector<RECT> LayoutPopup(HMENU menu, SIZE* size);

// The items whose mnemonic is ch, compared without regard to case in code
// page 1251.
std::vector<int> MatchMnemonic(HMENU menu, unsigned char ch);

}  // namespace menus

#endif
