// The New image dialog: the size of a blank image and its background colour.
#include "image.h"
#include "app_state.h"
#include "canvas.h"
#include "penbrush.h"
#include "resource.h"

#include <commctrl.h>

namespace {

const int SizeMaximum = 999;
const int SizeAtOpening = 400;

const ColorTrio BackgroundTrio = {{IDC_NEWIMAGE_RED, IDC_NEWIMAGE_GREEN, IDC_NEWIMAGE_BLUE},
                                  {&app.bkRed, &app.bkGreen, &app.bkBlue}};

void CreateSizeSpin(HWND dialog, int editId) {
  CreateUpDownControl(WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS | UDS_ALIGNRIGHT | UDS_SETBUDDYINT, 10, 10, 11, 11,
                      dialog, IDC_SIZE_SPIN, app.hInstance, GetDlgItem(dialog, editId), SizeMaximum, 0,
                      SizeAtOpening);
}

// The size fields open at 400 x 400 every time; the colour is what the last
// use of the dialog left. The trio's notifications set swatchColor before the
// first paint.
void OpenNewImage(HWND dialog) {
  app.savedRed = app.bkRed;
  app.savedGreen = app.bkGreen;
  app.savedBlue = app.bkBlue;
  CreateSizeSpin(dialog, IDC_NEWIMAGE_HEIGHT);
  CreateSizeSpin(dialog, IDC_NEWIMAGE_WIDTH);
  TrioSetUp(dialog, BackgroundTrio);
  SwatchAttach(dialog);
}

// GDI takes the size as signed numbers: beyond them no bitmap can be made.
HBITMAP CreateImageBitmap(DWORD width, DWORD height) {
  const DWORD largest = 0x7FFFFFFF;
  if (width == 0 || height == 0 || width > largest || height > largest)
    return nullptr;
  HDC screen = GetDC(app.hwndCanvas);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, static_cast<int>(width), static_cast<int>(height));
  ReleaseDC(app.hwndCanvas, screen);
  return bitmap;
}

// The new bitmap replaces the image, the background colour becomes the
// surface's gap colour for styled lines and hatches, and a solid brush of it
// becomes the fill brush until the pen and brush dialog's OK. A size that
// cannot be made changes nothing, and the dialog stays open to correct it.
void ConfirmNewImage(HWND dialog) {
  app.bkRed = GetDlgItemInt(dialog, IDC_NEWIMAGE_RED, nullptr, FALSE);
  app.bkGreen = GetDlgItemInt(dialog, IDC_NEWIMAGE_GREEN, nullptr, FALSE);
  app.bkBlue = GetDlgItemInt(dialog, IDC_NEWIMAGE_BLUE, nullptr, FALSE);
  DWORD height = GetDlgItemInt(dialog, IDC_NEWIMAGE_HEIGHT, nullptr, FALSE);
  DWORD width = GetDlgItemInt(dialog, IDC_NEWIMAGE_WIDTH, nullptr, FALSE);
  HBITMAP bitmap = CreateImageBitmap(width, height);
  if (!bitmap) {
    char text[64];
    wsprintfA(text, "Cannot create an image of %u x %u pixels", static_cast<unsigned>(width),
              static_cast<unsigned>(height));
    MessageBoxA(dialog, text, "Error", MB_OK);
    return;
  }

  app.bkColor = ComposeColor(app.bkRed, app.bkGreen, app.bkBlue);
  app.imageWidth = width;
  app.imageHeight = height;
  app.hbmImage = bitmap;
  DeleteObject(SelectObject(app.hdcSurface, bitmap));
  SetBkColor(app.hdcSurface, app.bkColor);
  DeleteObject(SelectObject(app.hdcSurface, CreateSolidBrush(app.bkColor)));
  PatBlt(app.hdcSurface, 0, 0, static_cast<int>(width), static_cast<int>(height), PATCOPY);
  ShowNewImage(app.hwndCanvas);
  EndDialog(dialog, 0);
}

void CancelNewImage(HWND dialog) {
  app.bkRed = app.savedRed;
  app.bkGreen = app.savedGreen;
  app.bkBlue = app.savedBlue;
  EndDialog(dialog, 0);
}

}  // namespace

// OK and Cancel compare the whole wParam. The close box and Alt+F4 cancel,
// so closing never keeps half-made edits.
INT_PTR CALLBACK NewImageDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG)
    OpenNewImage(dialog);
  else if (message == WM_COMMAND && wParam == IDOK)
    ConfirmNewImage(dialog);
  else if (message == WM_COMMAND && wParam == IDCANCEL)
    CancelNewImage(dialog);
  else if (message == WM_COMMAND)
    TrioEditChanged(dialog, wParam, BackgroundTrio);
  else if (message == WM_CLOSE)
    CancelNewImage(dialog);
  return 0;
}
