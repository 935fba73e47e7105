// Menus behind HMENU (handles::Kind::Menu): the data the menu calls keep and
// the menu bar and popup windows draw and track.
#ifndef PLATFORM_MENU_H
#define PLATFORM_MENU_H

#include <windows.h>

#include <string>
#include <vector>

namespace menus {

struct Item {
  // MF_POPUP, MF_SEPARATOR, MF_CHECKED, MF_GRAYED, MF_DISABLED and the
  // break/help bits; MF_STRING, MF_ENABLED and MF_UNCHECKED are 0.
  UINT flags = 0;
  UINT id = 0;           // the command; 0 for a separator, unused for a popup
  std::string text;      // 1251, with "&" before the mnemonic
  HMENU submenu = nullptr;
};

struct Menu {
  bool popup = false;    // CreatePopupMenu, or a submenu of a loaded menu
  std::vector<Item> items;
};

// The menu behind a handle, or null for a null, stale or non-menu handle.
Menu* Get(HMENU menu);

// Finds an item as the menu calls address it: by position in menu itself
// (MF_BYPOSITION), or by command anywhere in menu and its submenus
// (MF_BYCOMMAND, depth first, the first match wins). Returns the item, and
// the menu that holds it in *owner when owner is not null.
Item* FindItem(HMENU menu, UINT item, UINT flags, Menu** owner = nullptr);

// The mnemonic of a text: the 1251 character after the first single "&"
// ("&&" is a literal ampersand), 0 when there is none.
unsigned char Mnemonic(const std::string& text);

}  // namespace menus

#endif
