// The pen and brush dialog: a tab control whose pages edit the settings, and
// OK that turns them into the surface's pen and fill brush.
#include "penbrush.h"
#include "app_state.h"
#include "resource.h"

#include <commctrl.h>

namespace {

// Each page is a modeless child of the tab control, placed below its strip
// by its template, so its controls notify the page, not this dialog.
HWND CreatePage(LPCSTR templateName, DLGPROC pageProc) {
  return CreateDialogParamA(app.hInstance, templateName, app.hwndTab, pageProc, 0);
}

void InsertTab(int index, const char* label) {
  char text[16];
  lstrcpynA(text, label, sizeof text);
  TCITEMA item = {};
  item.mask = TCIF_TEXT;
  item.pszText = text;
  SendMessageA(app.hwndTab, TCM_INSERTITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

// The backups are taken once, here, before any page exists: rebuilding a
// page at a tab switch never touches them.
void BackUpSettings() {
  app.savedPenStyle = app.penStyle;
  app.savedPenWidth = app.penWidth;
  app.savedRed = app.penRed;
  app.savedGreen = app.penGreen;
  app.savedBlue = app.penBlue;
  app.savedBrushStyle = app.brushStyle;
  app.savedBrushRed = app.brushRed;
  app.savedBrushGreen = app.brushGreen;
  app.savedBrushBlue = app.brushBlue;
  app.savedHatch = app.hatchStyle;
}

void RestoreSettings() {
  app.penStyle = app.savedPenStyle;
  app.penWidth = app.savedPenWidth;
  app.penRed = app.savedRed;
  app.penGreen = app.savedGreen;
  app.penBlue = app.savedBlue;
  app.brushStyle = app.savedBrushStyle;
  app.brushRed = app.savedBrushRed;
  app.brushGreen = app.savedBrushGreen;
  app.brushBlue = app.savedBrushBlue;
  app.hatchStyle = app.savedHatch;
}

void OpenPenBrush(HWND dialog) {
  BackUpSettings();
  app.hwndTab = GetDlgItem(dialog, IDC_PENBRUSH_TAB);
  InsertTab(0, "\xcf\xe5\xf0\xee");      // "Перо", pen
  InsertTab(1, "\xca\xe8\xf1\xf2\xfc");  // "Кисть", brush
  app.hwndPage = CreatePage("IDD_PEN", PenPageDlgProc);
}

// The old page goes before the new one is made: at most one page, and one
// swatch, exist at any time.
void SwitchPage() {
  if (app.hwndPage)
    DestroyWindow(app.hwndPage);
  LRESULT selection = SendMessageA(app.hwndTab, TCM_GETCURSEL, 0, 0);
  if (selection == 0)
    app.hwndPage = CreatePage("IDD_PEN", PenPageDlgProc);
  else if (selection == 1)
    app.hwndPage = CreatePage("IDD_BRUSH", BrushPageDlgProc);
}

HBRUSH CreateFillBrush(HWND dialog) {
  COLORREF color = ComposeColor(app.brushRed, app.brushGreen, app.brushBlue);
  if (app.brushStyle == BS_SOLID)
    return CreateSolidBrush(color);
  if (app.brushStyle == BS_HATCHED)
    return CreateHatchBrush(static_cast<int>(app.hatchStyle), color);
  // A pattern brush keeps its own copy of the bitmap.
  if (app.brushStyle == BS_PATTERN && app.hbmPattern)
    return CreatePatternBrush(app.hbmPattern);
  if (app.brushStyle == BS_PATTERN)
    MessageBoxA(dialog, "Not BMP file is loaded (create null brush)", "Error", MB_OK);
  return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

// A new pen and brush at every OK, whichever pages were visited. The ones
// displaced are released; DeleteObject ignores the stock null brush. The
// canvas is not redrawn: they show in the next shape drawn.
void ConfirmPenBrush(HWND dialog) {
  HPEN pen = CreatePen(static_cast<int>(app.penStyle), static_cast<int>(app.penWidth),
                       ComposeColor(app.penRed, app.penGreen, app.penBlue));
  DeleteObject(SelectObject(app.hdcSurface, pen));
  DeleteObject(SelectObject(app.hdcSurface, CreateFillBrush(dialog)));
  EndDialog(dialog, 0);
}

// Every setting goes back as it was when the dialog opened; a pattern bitmap
// loaded meanwhile stays loaded.
void CancelPenBrush(HWND dialog) {
  RestoreSettings();
  EndDialog(dialog, 0);
}

}  // namespace

// Returns 0 for every message, WM_INITDIALOG included, so no control gets the
// focus until the user gives it.
INT_PTR CALLBACK PenBrushDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG)
    OpenPenBrush(dialog);
  else if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == TCN_SELCHANGE)
    SwitchPage();
  else if (message == WM_COMMAND && wParam == IDOK)
    ConfirmPenBrush(dialog);
  else if (message == WM_COMMAND && wParam == IDCANCEL)
    CancelPenBrush(dialog);
  else if (message == WM_CLOSE)
    CancelPenBrush(dialog);
  return 0;
}
