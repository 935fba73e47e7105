// The application shell: start-up, the frame window, its menu commands and
// the About box.
#ifndef GRAVOLIN_APP_H
#define GRAVOLIN_APP_H

#include <windows.h>

// Start-up, in the order WinMain runs them. Tests call the same three to run
// the program's windows inside their own process.
void InitApplication();     // common controls, module, icon, screen size
void CreateMainWindows();   // classes, menu, frame (shown), canvas
int RunMessageLoop();       // until the quit message; returns its code

ATOM RegisterAppClass(WNDPROC windowProc, LPCSTR className, HICON icon, HCURSOR cursor, HBRUSH background);
void CreateStatusBar(HWND frame);
LRESULT CALLBACK FrameWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Frame geometry.
int PercentOf(int value, int percent);
DWORD CenterOffset(DWORD size, DWORD total);

// The frame's WM_COMMAND ladder; wParam is compared as a whole.
void FrameCommand(HWND frame, WPARAM command);
void ChooseTool(UINT menuItem, WORD tool);

INT_PTR CALLBACK AboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

#endif
