// The combo box's record, shared by the box (combobox.cpp) and its drop-down
// list (combo_list.cpp), a popup window that only shows the box's items. The
// items are kept, ordered, searched and drawn as a list box's are.
#ifndef PLATFORM_USER_COMBOBOX_H
#define PLATFORM_USER_COMBOBOX_H

#include <windows.h>

#include <vector>

#include "listbox.h"

namespace combo {

struct Combo {
  std::vector<listbox::Item> items;
  int selected = -1;
  HFONT font = nullptr;
  int fullHeight = 0;  // the height asked for at creation: the box and its list
  bool hasFocus = false;

  // While the list is open.
  HWND list = nullptr;
  int highlight = -1;         // the item the list shows highlighted, chosen by Enter or a click
  int top = 0;                // the first item the list shows
  int rows = 0;               // how many items the list shows at once
  bool openingPress = false;  // the button press that opened the list is still held
  bool trackingScroll = false;  // the list's scroll bar is being dragged
};

Combo* StateOf(HWND combo);

// Heights for the box's font: one item of the list, and the closed box.
int ItemHeight(HWND combo);
int BoxHeight(HWND combo);

// How many items the list shows at once.
int ListRows(HWND combo, const Combo* c);
// The list: made at its final place below the box (above it when the screen
// ends first) and shown without taking activation; destroyed on close.
HWND OpenList(HWND combo, Combo* c);
void DestroyList(Combo* c);
// Moves the list's highlight, scrolling it into view.
void HighlightInList(HWND combo, Combo* c, int index);

// Closes the open list, making its highlighted item the selection when
// choose is true; sends CBN_SELENDOK or CBN_SELENDCANCEL, CBN_CLOSEUP and,
// when the selection changed, CBN_SELCHANGE.
void CloseList(HWND combo, bool choose);

}  // namespace combo

#endif
