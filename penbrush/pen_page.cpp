// The Pen page: pen style, width and colour, stored as they are edited.
#include "penbrush.h"
#include "app_state.h"
#include "resource.h"

namespace {

const ColorTrio PenTrio = {{IDC_PEN_RED, IDC_PEN_GREEN, IDC_PEN_BLUE}, {&app.penRed, &app.penGreen, &app.penBlue}};

struct PenStyleButton {
  int id;
  DWORD penStyle;
};
const PenStyleButton PenStyleButtons[] = {
    {IDC_PEN_SOLID, PS_SOLID},
    {IDC_PEN_NULL, PS_NULL},
    {IDC_PEN_DOT, PS_DOT},
    {IDC_PEN_DASHDOTDOT, PS_DASHDOTDOT},
    {IDC_PEN_DASHDOT, PS_DASHDOT},
    {IDC_PEN_DASH, PS_DASH},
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
  SetDlgItemInt(page, IDC_PEN_WIDTH, app.penWidth, FALSE);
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
  if (HIWORD(wParam) == EN_CHANGE && LOWORD(wParam) == IDC_PEN_WIDTH)
    app.penWidth = GetDlgItemInt(page, IDC_PEN_WIDTH, nullptr, FALSE);
}

}  // namespace

INT_PTR CALLBACK PenPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG)
    SetUpPenPage(page);
  else if (message == WM_COMMAND)
    PenPageCommand(page, wParam);
  return 0;
}
