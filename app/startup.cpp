// Start-up in its fixed order, and the message loop.
#include "app.h"
#include "app_state.h"
#include "canvas.h"
#include "resource.h"

#include <commctrl.h>

namespace {

// Until the frame's first WM_SIZE lays it out, the canvas leaves this much
// room for the status bar, whatever the bar's real height.
const int StatusBarAllowance = 22;

HBRUSH SystemColorBackground(int colorIndex) {
  return reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(colorIndex + 1));
}

}  // namespace

void InitApplication() {
  InitCommonControls();
  app.hInstance = GetModuleHandleA(nullptr);
  app.hIcon = LoadIconA(app.hInstance, MAKEINTRESOURCEA(IDI_GRAVOLIN));
  app.screenWidth = GetSystemMetrics(SM_CXSCREEN);
  app.screenHeight = GetSystemMetrics(SM_CYSCREEN);
}

// The frame is shown and painted before the canvas exists; no result is
// looked at, as nothing could be done without the windows anyway.
void CreateMainWindows() {
  RegisterAppClass(FrameWndProc, "Davavoze32", app.hIcon, nullptr, SystemColorBackground(COLOR_BTNFACE));
  int width = PercentOf(app.screenWidth, 75);
  int height = PercentOf(app.screenHeight, 70);
  int x = static_cast<int>(CenterOffset(width, app.screenWidth));
  int y = static_cast<int>(CenterOffset(height, app.screenHeight));
  app.hMenu = LoadMenuA(app.hInstance, MAKEINTRESOURCEA(IDR_MAINMENU));
  app.hwndFrame = CreateWindowExA(0, "Davavoze32", "Gravolin", WS_OVERLAPPEDWINDOW, x, y, width, height, nullptr,
                                  app.hMenu, app.hInstance, nullptr);
  ShowWindow(app.hwndFrame, SW_SHOWNORMAL);
  UpdateWindow(app.hwndFrame);

  RegisterAppClass(CanvasWndProc, "Rover32", app.hIcon, nullptr, SystemColorBackground(COLOR_BTNSHADOW));
  RECT client;
  GetClientRect(app.hwndFrame, &client);
  app.hwndCanvas = CreateWindowExA(0, "Rover32", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL,
                                   client.left, client.top, client.right, client.bottom - StatusBarAllowance,
                                   app.hwndFrame, nullptr, app.hInstance, nullptr);
}

int RunMessageLoop() {
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) != 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return static_cast<int>(msg.wParam);
}
