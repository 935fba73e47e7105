// The colour editor shared by three dialogs, and the pen and brush dialog
// with its two pages.
#ifndef GRAVOLIN_PENBRUSH_H
#define GRAVOLIN_PENBRUSH_H

#include <windows.h>

// Three number edits for red, green and blue and the components they edit.
struct ColorTrio {
  int editIds[3];
  DWORD* components[3];
};

// At WM_INITDIALOG: a spin button for each edit, whose position text reaches
// the dialog as EN_CHANGE of its edit; then the swatch is attached.
void TrioSetUp(HWND dialog, const ColorTrio& trio);
void SwatchAttach(HWND dialog);
// The EN_CHANGE rule: true when wParam is EN_CHANGE from one of the edits,
// whose number is then stored and shown in the swatch.
bool TrioEditChanged(HWND dialog, WPARAM wParam, const ColorTrio& trio);
void ShowTrioColor(const ColorTrio& trio);
LRESULT CALLBACK SwatchWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

INT_PTR CALLBACK PenBrushDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK PenPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK BrushPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// The hatch list of the brush page: the list index of each hatch style and
// back. The texts go in in this order, already sorted, so the list's sort
// style keeps each at its index.
const int HatchCount = 6;
extern const char* const HatchNames[HatchCount];
int HatchIndexOf(DWORD hatchStyle);                    // -1 for no such style
bool HatchStyleAt(LRESULT index, DWORD* hatchStyle);  // false for CB_ERR or beyond the list

#endif
