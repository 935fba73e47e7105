// The Pen page: pen style, width and colour, stored as they are edited.
#include "penbrush.h"
#include "app_state.h"

namespace {

const int WidthEdit = 3001;

const ColorTrio PenTrio = {{1000, 1001, 1009}, {&app.penRed, &app.penGreen, &app.penBlue}};

struct PenStyleButton {
  int id;
  DWORD penStyle;
};
const PenStyleButton PenStyleButtons[] = {
    {1002, PS_SOLID}, {1003, PS_NULL}, {1004, PS_DOT}, {1005, PS_DASHDOTDOT}, {1006, PS_DASHDOT}, {1007, PS_DASH},
};

// The radio buttons of the page share one group, so a click on one unchecks
// the others; BM_SETCHECK sends no click and leaves penStyle alone.
void CheckStoredStyle(HWND page) {
  for (const PenStyleButton& button : PenStyleButtons)
    if (button.penStyle == app.penStyle)
      SendDlgItemMessageA(page, button.id, BM_SETCHECK, BST_CHECKED, 0);
}

bool StyleClicked(WPARAM wParam) {
  if (HIWORD(wParam) != BN_CLICKED)
    return false;
  for (const PenStyleButton& button : PenStyleButtons) {
    if (LOWORD(wParam) == button.id) {
      app.penStyle = button.penStyle;
      return true;
    }
  }
  return false;
}

// SetDlgItemInt makes the width edit report EN_CHANGE, which reads the same
// number back.
void SetUpPenPage(HWND page) {
  CheckStoredStyle(page);
  SetDlgItemInt(page, WidthEdit, app.penWidth, FALSE);
  TrioSetUp(page, PenTrio);
  SwatchAttach(page);
  ShowTrioColor(PenTrio);
}

// The width is stored at each change without a range test; an empty edit
// stores 0.
void PenPageCommand(HWND page, WPARAM wParam) {
  if (TrioEditChanged(page, wParam, PenTrio))
    return;
  if (StyleClicked(wParam))
    return;
  if (HIWORD(wParam) == EN_CHANGE && LOWORD(wParam) == WidthEdit)
    app.penWidth = GetDlgItemInt(page, WidthEdit, nullptr, FALSE);
}

}  // namespace

INT_PTR CALLBACK PenPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG)
    SetUpPenPage(page);
  else if (message == WM_COMMAND)
    PenPageCommand(page, wParam);
  return 0;
}
