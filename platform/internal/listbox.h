// The list box's pieces that other controls reuse: its item order, search
// and drawing, and the drop-down list of a combo box, which is a list box.
#ifndef PLATFORM_USER_LISTBOX_H
#define PLATFORM_USER_LISTBOX_H

#include <windows.h>

#include <string>
#include <vector>

namespace listbox {

struct Item {
  std::string text;  // code page 1251
  ULONG_PTR data = 0;
};

// Orders two 1251 texts as a sorted list does: letter case ignored, Latin
// before Cyrillic, Cyrillic "yo" right after "ye". <0, 0 or >0.
int CompareText(const std::string& a, const std::string& b);

// Where a sorted list puts a new text: after every item that compares equal.
int SortedPosition(const std::vector<Item>& items, const std::string& text);

// The first item after start (wrapping round, start itself last) whose text
// begins with prefix, letter case ignored; start -1 searches from the first
// item. -1 when none does.
int FindPrefix(const std::vector<Item>& items, int start, const std::string& prefix);

// The height of one item drawn with the font selected into dc.
int ItemHeight(HDC dc);

// How DrawItems draws.
struct Look {
  int top = 0;          // the item shown in the first row
  int itemHeight = 16;
  int selected = -1;    // drawn highlighted
  int focus = -1;       // gets the dotted focus rectangle
  bool enabled = true;  // a disabled list shows gray text
  HBRUSH background = nullptr;  // null: COLOR_WINDOW
  COLORREF text = 0;            // text of unselected items
};

// Draws the items from look.top down into area with the font selected into
// dc, and fills what is left of area with the background.
void DrawItems(HDC dc, const RECT& area, const std::vector<Item>& items, const Look& look);

// A combo box's drop-down ("ComboLBox"): a list box owned by the box that
// keeps the box's items, hidden while the box is closed. While shown it
// holds the mouse capture and highlights the item a click or Enter chooses;
// the selection changes only when the box closes it choosing.
HWND CreateDropDown(HWND combo, bool sorted);
bool IsDroppedDown(HWND list);
// Shows it at a screen rectangle, highlighting the selection at the top row
// when it would be out of sight, without taking activation.
void DropDown(HWND list, const RECT& screen);
// Hides it; answers the highlighted item, -1 for none.
int CloseUp(HWND list);

}  // namespace listbox

#endif
