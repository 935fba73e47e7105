// The canvas window: it owns the drawing surface and shows its view, scrolled
// by the window's own scroll bars, inside a 10-pixel margin.
#include "canvas.h"
#include "app_state.h"
#include "resource.h"

namespace {

// The surface lives until the process ends. The pen and brush that the first
// ones displace are kept, to be put back at teardown.
void CreateCanvas(HWND canvas) {
  HDC screen = GetDC(canvas);
  app.hdcSurface = CreateCompatibleDC(screen);
  ReleaseDC(canvas, screen);

  app.hcurCross = LoadCursorA(app.hInstance, MAKEINTRESOURCEA(IDC_CROSSHAIR));
  app.hcurPicker = LoadCursorA(app.hInstance, MAKEINTRESOURCEA(IDC_PICKER));
  app.hcurPencil = LoadCursorA(app.hInstance, MAKEINTRESOURCEA(IDC_PENCIL));

  HPEN pen = CreatePen(static_cast<int>(app.penStyle), static_cast<int>(app.penWidth),
                       ComposeColor(app.penRed, app.penGreen, app.penBlue));
  app.hpenOriginal = static_cast<HPEN>(SelectObject(app.hdcSurface, pen));
  // Solid whatever brushStyle holds: the first brush is always the brush colour.
  HBRUSH brush = CreateSolidBrush(ComposeColor(app.brushRed, app.brushGreen, app.brushBlue));
  app.hbrOriginal = static_cast<HBRUSH>(SelectObject(app.hdcSurface, brush));
}

void TearDownCanvas() {
  DeleteObject(SelectObject(app.hdcSurface, app.hbrOriginal));
  DeleteObject(SelectObject(app.hdcSurface, app.hpenOriginal));
}

// Sets one bar's range from the paint's view size, and brings back a position
// that the new range leaves behind. A range of 0..0 hides a window scroll bar.
void SetViewScrollBar(HWND canvas, int bar, ScrollBarRange range, DWORD* position) {
  SetScrollRange(canvas, bar, 0, range.shown ? static_cast<int>(range.maximum) : 0, TRUE);
  DWORD clamped = ClampScrollPosition(*position, range);
  if (clamped != *position) {
    *position = clamped;
    SetScrollPos(canvas, bar, static_cast<int>(clamped), TRUE);
  }
}

void Scroll(HWND canvas, int bar, WPARAM wParam) {
  DWORD* position = bar == SB_HORZ ? &app.scrollX : &app.scrollY;
  DWORD maximum = bar == SB_HORZ ? app.scrollXMax : app.scrollYMax;
  *position = ScrollStep(LOWORD(wParam), HIWORD(wParam), *position, maximum);
  SetScrollPos(canvas, bar, static_cast<int>(*position), TRUE);
  InvalidateRect(canvas, nullptr, FALSE);
}

}  // namespace

// The ranges are set from this paint's view size; a position that they leave
// behind is clamped before the copy, so the view never shows past the image.
void CanvasPaint(HWND canvas) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(canvas, &paint);
  RECT client;
  GetClientRect(canvas, &client);
  SIZE view = ViewSize(client);

  ScrollBarRange horizontal = ComputeScrollRange(app.imageWidth, view.cx);
  ScrollBarRange vertical = ComputeScrollRange(app.imageHeight, view.cy);
  app.scrollXMax = horizontal.maximum;
  app.scrollYMax = vertical.maximum;
  // Each bar shown or hidden resizes the client area, and the paint that
  // follows decides again. An image that fits without bars, but not beside
  // either one, would have every paint swap the two bars, for ever. Such a
  // paint hides both, and the next one decides from the whole client area.
  // A window scroll bar is shown while its WS_HSCROLL or WS_VSCROLL bit is set.
  LONG style = GetWindowLongA(canvas, GWL_STYLE);
  if (SwapsScrollBars((style & WS_HSCROLL) != 0, (style & WS_VSCROLL) != 0, horizontal, vertical))
    horizontal.shown = vertical.shown = false;
  DWORD scrollX = ClampScrollPosition(app.scrollX, horizontal);
  DWORD scrollY = ClampScrollPosition(app.scrollY, vertical);

  // BeginPaint clips the copy to the part of the window that needs painting.
  CopyView(dc, view, scrollX, scrollY);

  SetViewScrollBar(canvas, SB_HORZ, horizontal, &app.scrollX);
  SetViewScrollBar(canvas, SB_VERT, vertical, &app.scrollY);
  EndPaint(canvas, &paint);
}

// The one invalidation that asks for an erase: the block copy leaves the
// screen alone past the bitmap, where the image shown before would stay.
void ShowNewImage(HWND canvas) {
  RECT client;
  GetClientRect(canvas, &client);
  InvalidateRect(canvas, nullptr, !ImageCoversView(ViewSize(client)));
}

// Every other invalidation covers the whole client area and asks for no
// erase: the margin shows the class background only when the system erases
// on its own.
LRESULT CALLBACK CanvasWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    CreateCanvas(window);
  } else if (message == WM_DESTROY) {
    TearDownCanvas();
    return 0;
  } else if (message == WM_SIZE) {
    InvalidateRect(window, nullptr, FALSE);
  } else if (message == WM_PAINT) {
    CanvasPaint(window);
    return 0;
  } else if (message == WM_HSCROLL) {
    Scroll(window, SB_HORZ, wParam);
  } else if (message == WM_VSCROLL) {
    Scroll(window, SB_VERT, wParam);
  } else if (message == WM_LBUTTONDOWN) {
    ToolPress(window, MapMousePoint(lParam));
  } else if (message == WM_LBUTTONUP) {
    ToolRelease(window, MapMousePoint(lParam));
  } else if (message == WM_MOUSEMOVE) {
    ToolMove(window, MapMousePoint(lParam));
  } else if (message == WM_CAPTURECHANGED) {
    ToolCaptureLost(window);
  }
  return DefWindowProcA(window, message, wParam, lParam);
}
