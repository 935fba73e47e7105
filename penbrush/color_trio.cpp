// The colour editor: three number edits with spin buttons, and the swatch
// that shows the colour they compose.
#include "penbrush.h"
#include "app_state.h"
#include "resource.h"

#include <commctrl.h>

namespace {

const int SpinIds[3] = {IDC_RED_SPIN, IDC_GREEN_SPIN, IDC_BLUE_SPIN};
const int ComponentMaximum = 255;

}  // namespace

// hwndSwatch names no window until this dialog attaches its own, so the
// notifications the spin buttons cause here never touch an earlier swatch.
// UDS_ALIGNRIGHT moves each spin button against its edit, whatever the
// creation rectangle; UDS_SETBUDDYINT writes its position into the edit.
void TrioSetUp(HWND dialog, const ColorTrio& trio) {
  app.hwndSwatch = nullptr;
  for (int i = 0; i < 3; ++i)
    CreateUpDownControl(WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS | UDS_ALIGNRIGHT | UDS_SETBUDDYINT, 10, 10, 11, 11,
                        dialog, SpinIds[i], app.hInstance, GetDlgItem(dialog, trio.editIds[i]),
                        ComponentMaximum, 0, static_cast<int>(*trio.components[i]));
}

void SwatchAttach(HWND dialog) {
  app.hwndSwatch = GetDlgItem(dialog, IDC_SWATCH);
  app.swatchOldProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(app.hwndSwatch, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SwatchWndProc)));
}

void ShowTrioColor(const ColorTrio& trio) {
  app.swatchColor = ComposeColor(*trio.components[0], *trio.components[1], *trio.components[2]);
  if (app.hwndSwatch)
    InvalidateRect(app.hwndSwatch, nullptr, FALSE);
}

// Typed digits and spin-button steps both arrive as EN_CHANGE. An empty edit,
// or one that holds no 32-bit number, reads as 0.
bool TrioEditChanged(HWND dialog, WPARAM wParam, const ColorTrio& trio) {
  if (HIWORD(wParam) != EN_CHANGE)
    return false;
  for (int i = 0; i < 3; ++i) {
    if (LOWORD(wParam) == trio.editIds[i]) {
      *trio.components[i] = GetDlgItemInt(dialog, trio.editIds[i], nullptr, FALSE);
      ShowTrioColor(trio);
      return true;
    }
  }
  return false;
}

// Paints swatchColor from the control's corner to the bottom-right corner of
// the update rectangle; BeginPaint clips it to the update region. Every
// message, this one included, then goes on to the static control's own
// procedure.
LRESULT CALLBACK SwatchWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    HBRUSH brush = CreateSolidBrush(app.swatchColor);
    HGDIOBJ previous = SelectObject(dc, brush);
    PatBlt(dc, 0, 0, paint.rcPaint.right, paint.rcPaint.bottom, PATCOPY);
    DeleteObject(SelectObject(dc, previous));
    EndPaint(window, &paint);
  }
  return CallWindowProcA(app.swatchOldProc, window, message, wParam, lParam);
}
