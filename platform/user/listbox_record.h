// The list box's record and the routines on it that the list box
// (listbox.cpp) and a combo box's drop-down (listbox_dropdown.cpp) share:
// the drop-down is a list box with a few messages of its own.
#ifndef PLATFORM_USER_LISTBOX_RECORD_H
#define PLATFORM_USER_LISTBOX_RECORD_H

#include <windows.h>

#include <vector>

#include "listbox.h"

namespace listbox {

struct ListBox {
  std::vector<Item> items;
  int selected = -1;
  int caret = 0;  // the item that shows the focus rectangle
  int top = 0;
  int itemHeight = 16;
  HFONT font = nullptr;
  bool focused = false;
  bool redraw = true;          // WM_SETREDRAW, LBS_NOREDRAW
  bool scrollBar = false;      // created with WS_VSCROLL
  bool tracking = false;       // the left button is down in the list
  int selectedAtPress = -1;
  int wheelRemainder = 0;

  // A combo box's drop-down only.
  HWND combo = nullptr;         // the box it belongs to
  bool dropped = false;         // shown below the box
  int highlight = -1;           // while shown: the item Enter or a click chooses
  bool trackingScroll = false;  // its scroll bar is being dragged
};

ListBox* Record(HWND list);

// True for a combo box's drop-down while it is shown.
bool IsDropped(const ListBox& box);

int PageRows(HWND list, const ListBox& box);
// The item at a height in the client area, or -1.
int ItemAt(HWND list, const ListBox& box, int y);
// Scrolls as little as needed for the whole item to be seen.
void ShowItem(HWND list, ListBox& box, int index);
void SetTop(HWND list, ListBox& box, int top);
// Keeps the top row in range and the scroll bar in step with it.
void UpdateScrollBar(HWND list, ListBox& box);
// Selects index (-1: nothing); true when the selection changed.
bool Select(HWND list, ListBox& box, int index);
// Moves a shown drop-down's highlight, scrolling it into view.
void Highlight(HWND list, ListBox& box, int index);

// The "ListBox" class's window procedure, which the drop-down's calls for
// every message it does not handle itself.
LRESULT CALLBACK ListBoxProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace listbox

#endif
