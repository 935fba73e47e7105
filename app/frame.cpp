// The frame window: its class, its status bar, its layout and its teardown.
#include "app.h"
#include "app_state.h"
#include "resource.h"

#include <commctrl.h>

namespace {

const int StatusPartCount = 3;
// Right edges of the status parts; -1 lets the last part reach the right edge.
const int StatusPartEdges[StatusPartCount] = {80, 240, -1};

// The status bar places itself along the bottom of the frame whenever it is
// sized, so the canvas takes everything above it.
void LayoutFrame(HWND frame) {
  MoveWindow(app.hwndStatus, 0, 0, 0, 0, TRUE);
  RECT status;
  GetClientRect(app.hwndStatus, &status);
  RECT client;
  GetClientRect(frame, &client);
  if (app.hwndCanvas)
    MoveWindow(app.hwndCanvas, client.left, client.top, client.right, client.bottom - status.bottom, TRUE);
}

// Puts the bitmap kept aside by Open back into the surface, releasing the
// image shown now. With no Open ever made, nothing was kept and nothing goes.
void TearDownFrame() {
  if (app.hbmSurfaceOriginal)
    DeleteObject(SelectObject(app.hdcSurface, app.hbmSurfaceOriginal));
  PostQuitMessage(0);
}

}  // namespace

ATOM RegisterAppClass(WNDPROC windowProc, LPCSTR className, HICON icon, HCURSOR cursor, HBRUSH background) {
  WNDCLASSEXA windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_BYTEALIGNWINDOW | CS_BYTEALIGNCLIENT;
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = app.hInstance;
  windowClass.hIcon = icon;
  windowClass.hIconSm = icon;
  windowClass.hCursor = cursor;
  windowClass.hbrBackground = background;
  windowClass.lpszClassName = className;
  return RegisterClassExA(&windowClass);
}

// Runs inside the frame's WM_CREATE, before hwndFrame is stored, so it works
// on the window the message brings.
void CreateStatusBar(HWND frame) {
  app.hwndStatus = CreateStatusWindowA(WS_CHILD | WS_VISIBLE | 0x10, "", frame, IDC_STATUSBAR);
  SendMessageA(app.hwndStatus, SB_SETPARTS, StatusPartCount, reinterpret_cast<LPARAM>(StatusPartEdges));
}

LRESULT CALLBACK FrameWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    FrameCommand(window, wParam);
  } else if (message == WM_CREATE) {
    CreateStatusBar(window);
  } else if (message == WM_SIZE) {
    LayoutFrame(window);
  } else if (message == WM_DESTROY) {
    TearDownFrame();
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}
