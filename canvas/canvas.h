// The canvas: the drawing surface, the scrollable view of it, and the tools.
#ifndef GRAVOLIN_CANVAS_H
#define GRAVOLIN_CANVAS_H

#include <windows.h>

LRESULT CALLBACK CanvasWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void CanvasPaint(HWND canvas);

// The view is the client area inside this margin on all four sides.
const int ViewMargin = 10;

// The view size of a client rectangle; zero or negative when the client area
// is smaller than the margins.
SIZE ViewSize(const RECT& client);

// One block copy of the view from the surface at these offsets, whatever the
// size of the image. A client area narrower or lower than the margins has no
// view, and nothing is copied.
void CopyView(HDC dc, SIZE view, DWORD scrollX, DWORD scrollY);
// Copies the view from the surface to the screen at once, at the current
// offsets, without waiting for a paint.
void ShowView(HWND canvas);

// After New or Open has put a new image into the surface: the whole canvas
// invalidated for the next paint, erased first where the image leaves part of
// the view uncovered, so nothing of the image before stays there.
void ShowNewImage(HWND canvas);

// Image coordinates of a mouse message's position word.
POINT MapMousePoint(LPARAM position);
// Compared unsigned, so a negative coordinate is outside.
bool IsInsideImage(POINT point);

// The scroll table: the position after a scroll code, one pixel per line step.
DWORD ScrollStep(WORD code, WORD thumbPosition, DWORD position, DWORD maximum);

// The range a paint gives one scroll bar.
struct ScrollBarRange {
  DWORD maximum;  // image size minus view size, wrapping below 0
  bool shown;     // the image is larger than the view; else the bar gets 0..0
};
ScrollBarRange ComputeScrollRange(DWORD imageSize, int viewSize);
// A view never stays beyond the image: the position brought into the range.
DWORD ClampScrollPosition(DWORD position, ScrollBarRange range);
// Whether the image, from the offsets a paint of this view shows it at,
// reaches the view's right and bottom edges.
bool ImageCoversView(SIZE view);
// Whether a paint would hide the one bar shown and show the one hidden.
bool SwapsScrollBars(bool horizontalShown, bool verticalShown, ScrollBarRange horizontal,
                     ScrollBarRange vertical);

// The radius of the circle around (cx, cy) through the point nearest (px, py).
LONG CircleRadius(LONG cx, LONG cy, LONG px, LONG py);
void DrawCircle(HDC dc, LONG cx, LONG cy, LONG px, LONG py);

// Mouse messages, routed to the tool that `tool` holds when they arrive.
void ToolPress(HWND canvas, POINT point);
void ToolMove(HWND canvas, POINT point);
void ToolRelease(HWND canvas, POINT point);
void ToolCaptureLost(HWND canvas);

// The tools of each kind (shape_tools.cpp, pointer_tools.cpp).
bool IsShapeTool(WORD tool);
void ShapeToolPress(HWND canvas, POINT point);
void ShapeToolMove(HWND canvas, POINT point);
void ShapeToolRelease(HWND canvas, POINT point);
void PointerMove(HWND canvas, POINT point);
void PickerMove(POINT point);
void NoToolMove();

// Status bar texts, each formatted into a 32-byte buffer.
void ShowStatusText(int part, LPCSTR text);
void ShowStatusUnsigned(int part, LONG x, LONG y);  // "%u, %u"
void ShowStatusSigned(int part, LONG x, LONG y);    // "%i, %i"
void ShowStatusColor(int part, COLORREF color);     // "RGB (%u, %u, %u)"
void ClearStatus(int part);

#endif
