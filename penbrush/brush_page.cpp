// The Brush page: brush style, colour, hatch style and the pattern bitmap,
// stored as they are edited.
#include "penbrush.h"
#include "app_state.h"
#include "image.h"
#include "resource.h"

namespace {

const ColorTrio BrushTrio = {{IDC_BRUSH_RED, IDC_BRUSH_GREEN, IDC_BRUSH_BLUE},
                             {&app.brushRed, &app.brushGreen, &app.brushBlue}};

// Each style button and the controls it enables: the hatch list for a hatched
// brush, the "...." button for a pattern.
struct BrushStyleButton {
  int id;
  DWORD brushStyle;
  BOOL hatchListEnabled;
  BOOL patternButtonEnabled;
};
const BrushStyleButton BrushStyleButtons[] = {
    {IDC_BRUSH_SOLID, BS_SOLID, FALSE, FALSE},
    {IDC_BRUSH_NULL, BS_NULL, FALSE, FALSE},
    {IDC_BRUSH_HATCHED, BS_HATCHED, TRUE, FALSE},
    {IDC_BRUSH_PATTERN, BS_PATTERN, FALSE, TRUE},
};

void EnableStyleControls(HWND page, const BrushStyleButton& button) {
  EnableWindow(GetDlgItem(page, IDC_BRUSH_HATCH_LIST), button.hatchListEnabled);
  EnableWindow(GetDlgItem(page, IDC_BRUSH_PATTERN_FILE), button.patternButtonEnabled);
}

// The page opens as a click on the stored style's button would leave it.
// BM_SETCHECK sends no click.
void ShowStoredStyle(HWND page) {
  for (const BrushStyleButton& button : BrushStyleButtons) {
    if (button.brushStyle == app.brushStyle) {
      SendDlgItemMessageA(page, button.id, BM_SETCHECK, BST_CHECKED, 0);
      EnableStyleControls(page, button);
    }
  }
}

bool StyleClicked(HWND page, WPARAM wParam) {
  if (HIWORD(wParam) != BN_CLICKED)
    return false;
  for (const BrushStyleButton& button : BrushStyleButtons) {
    if (LOWORD(wParam) == button.id) {
      app.brushStyle = button.brushStyle;
      EnableStyleControls(page, button);
      return true;
    }
  }
  return false;
}

void FillHatchList(HWND page) {
  for (const char* name : HatchNames)
    SendDlgItemMessageA(page, IDC_BRUSH_HATCH_LIST, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  SendDlgItemMessageA(page, IDC_BRUSH_HATCH_LIST, CB_SETCURSEL, static_cast<WPARAM>(HatchIndexOf(app.hatchStyle)), 0);
}

void SetUpBrushPage(HWND page) {
  ShowStoredStyle(page);
  TrioSetUp(page, BrushTrio);
  SwatchAttach(page);
  FillHatchList(page);
  ShowTrioColor(BrushTrio);
}

// The new bitmap is loaded before the old one is given up, so a file that
// cannot be read keeps the pattern there was. The bitmap belongs to the
// program, not to any brush: it outlives the page and the dialog.
void PickPattern(HWND page) {
  HBITMAP loaded = ChooseBitmapFile(page);
  if (!loaded)
    return;
  if (app.hbmPattern)
    DeleteObject(app.hbmPattern);
  app.hbmPattern = loaded;
}

void HatchChosen(HWND page) {
  LRESULT index = SendDlgItemMessageA(page, IDC_BRUSH_HATCH_LIST, CB_GETCURSEL, 0, 0);
  HatchStyleAt(index, &app.hatchStyle);
}

// The "...." button is tested on the whole wParam: BN_CLICKED is 0.
void BrushPageCommand(HWND page, WPARAM wParam) {
  if (wParam == IDC_BRUSH_PATTERN_FILE) {
    PickPattern(page);
    return;
  }
  if (TrioEditChanged(page, wParam, BrushTrio))
    return;
  if (StyleClicked(page, wParam))
    return;
  if (HIWORD(wParam) == CBN_SELCHANGE && LOWORD(wParam) == IDC_BRUSH_HATCH_LIST)
    HatchChosen(page);
}

}  // namespace

INT_PTR CALLBACK BrushPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG)
    SetUpBrushPage(page);
  else if (message == WM_COMMAND)
    BrushPageCommand(page, wParam);
  return 0;
}
