// The one record of everything Gravolin keeps while it runs, and its codes.
#ifndef GRAVOLIN_APP_STATE_H
#define GRAVOLIN_APP_STATE_H

#include <windows.h>
#include <commdlg.h>

// Tool codes, held in AppState::tool.
enum : WORD {
  ToolNone = 0,
  ToolPointer = 1,
  ToolPencil = 2,
  ToolLine = 3,
  ToolRectangle = 4,
  ToolEllipse = 5,
  ToolCircle = 6,
  ToolPickColor = 7,
};

// Every field starts at its default before any code runs; a run never starts
// from anything else. Pen, brush and hatch codes are the Win32 values.
struct AppState {
  // Colours, three components each; only the low 8 bits reach a colour.
  DWORD bkRed = 255, bkGreen = 255, bkBlue = 255;
  DWORD penRed = 0, penGreen = 0, penBlue = 0;
  DWORD brushRed = 255, brushGreen = 255, brushBlue = 255;
  COLORREF bkColor = 0;
  COLORREF swatchColor = 0;

  // Pen and brush settings.
  DWORD penStyle = PS_SOLID;
  DWORD penWidth = 1;
  DWORD brushStyle = BS_SOLID;
  DWORD hatchStyle = HS_CROSS;
  HBITMAP hbmPattern = nullptr;

  // Backups a dialog's Cancel restores. The first slot serves the New image
  // dialog (background colour) and the pen and brush dialog (pen colour);
  // both are modal, so they never overlap.
  DWORD savedRed = 0, savedGreen = 0, savedBlue = 0;
  DWORD savedBrushRed = 0, savedBrushGreen = 0, savedBrushBlue = 0;
  DWORD savedHatch = 0;
  DWORD savedPenStyle = 0, savedPenWidth = 0, savedBrushStyle = 0;

  // Image and drawing surface.
  DWORD imageWidth = 0, imageHeight = 0;
  HDC hdcSurface = nullptr;
  HBITMAP hbmImage = nullptr;
  HBITMAP hbmSurfaceOriginal = nullptr;
  HPEN hpenOriginal = nullptr;
  HBRUSH hbrOriginal = nullptr;

  // Tool and drag state.
  WORD tool = ToolNone;
  BYTE dragging = 0;
  LONG anchorX = 0, anchorY = 0;

  // View of the canvas.
  DWORD scrollX = 0, scrollY = 0;
  DWORD scrollXMax = 0, scrollYMax = 0;

  // Module, windows, menu and cursors.
  HINSTANCE hInstance = nullptr;
  HICON hIcon = nullptr;
  HMENU hMenu = nullptr;
  int screenWidth = 0, screenHeight = 0;
  HWND hwndFrame = nullptr;
  HWND hwndCanvas = nullptr;
  HWND hwndStatus = nullptr;
  HCURSOR hcurCross = nullptr, hcurPicker = nullptr, hcurPencil = nullptr;
  HWND hwndTab = nullptr;
  HWND hwndPage = nullptr;
  HWND hwndSwatch = nullptr;
  WNDPROC swatchOldProc = nullptr;

  // File dialogs: one path buffer and one dialog record for every caller.
  char fileName[MAX_PATH] = {};
  OPENFILENAMEA fileDialog = {};
};

extern AppState app;

// red | green << 8 | blue << 16 from the low 8 bits of each component.
COLORREF ComposeColor(DWORD red, DWORD green, DWORD blue);

#endif
