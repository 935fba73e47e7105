// The combo box's pieces its drop-down list (listbox_dropdown.cpp) calls on:
// the list is a list box that holds the box's items and tells the box when
// the user chooses or cancels.
#ifndef PLATFORM_USER_COMBOBOX_H
#define PLATFORM_USER_COMBOBOX_H

#include <windows.h>

namespace combo {

// Closes the open list, making its highlighted item the selection when
// choose is true; sends CBN_SELENDOK or CBN_SELENDCANCEL, CBN_CLOSEUP and,
// when the selection changed, CBN_SELCHANGE.
void CloseList(HWND combo, bool choose);

// The mouse button that opened the list is up: the arrow button rises.
void EndOpeningPress(HWND combo);

}  // namespace combo

#endif
