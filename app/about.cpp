// The About box: OK or the close message ends it; its client area carries an
// etched frame, redrawn at every paint.
#include "app.h"

// Returning 0 from WM_INITDIALOG leaves every control without the focus, and
// the cancel command (Escape) is deliberately not handled.
INT_PTR CALLBACK AboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if ((message == WM_COMMAND && wParam == IDOK) || message == WM_CLOSE) {
    EndDialog(dialog, 0);
    return 1;
  }
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(dialog, &paint);
    RECT client;
    GetClientRect(dialog, &client);
    DrawEdge(dc, &client, EDGE_ETCHED, BF_RECT);
    EndPaint(dialog, &paint);
  }
  return 0;
}
