// The view: its size, copying it to the screen, mapping mouse points,
// scrolling and scroll ranges.
#include "canvas.h"
#include "app_state.h"

SIZE ViewSize(const RECT& client) {
  SIZE view;
  view.cx = client.right - 2 * ViewMargin;
  view.cy = client.bottom - 2 * ViewMargin;
  return view;
}

void CopyView(HDC dc, SIZE view, DWORD scrollX, DWORD scrollY) {
  if (view.cx <= 0 || view.cy <= 0)
    return;
  BitBlt(dc, ViewMargin, ViewMargin, view.cx, view.cy, app.hdcSurface, static_cast<int>(scrollX),
         static_cast<int>(scrollY), SRCCOPY);
}

// The tools call this only while they handle a mouse move, so the client
// area is the one the move arrived in.
void ShowView(HWND canvas) {
  RECT client;
  GetClientRect(canvas, &client);
  HDC dc = GetDC(canvas);
  CopyView(dc, ViewSize(client), app.scrollX, app.scrollY);
  ReleaseDC(canvas, dc);
}

// Positions left of or above the client area arrive while the mouse is
// captured, so each half of the word is read as a signed 16-bit number, as
// GET_X_LPARAM and GET_Y_LPARAM read it. The sums wrap as 32-bit numbers.
POINT MapMousePoint(LPARAM position) {
  LONG windowX = static_cast<SHORT>(LOWORD(position));
  LONG windowY = static_cast<SHORT>(HIWORD(position));
  POINT point;
  point.x = static_cast<LONG>(static_cast<DWORD>(windowX) - ViewMargin + app.scrollX);
  point.y = static_cast<LONG>(static_cast<DWORD>(windowY) - ViewMargin + app.scrollY);
  return point;
}

bool IsInsideImage(POINT point) {
  return static_cast<DWORD>(point.x) < app.imageWidth && static_cast<DWORD>(point.y) < app.imageHeight;
}

DWORD ScrollStep(WORD code, WORD thumbPosition, DWORD position, DWORD maximum) {
  if (code == SB_LINELEFT)
    return position > 0 ? position - 1 : position;
  if (code == SB_LINERIGHT)
    return position < maximum ? position + 1 : position;
  if (code == SB_THUMBTRACK)
    return thumbPosition;
  return position;
}

ScrollBarRange ComputeScrollRange(DWORD imageSize, int viewSize) {
  ScrollBarRange range;
  range.maximum = imageSize - static_cast<DWORD>(viewSize);
  range.shown = imageSize > static_cast<DWORD>(viewSize);
  return range;
}

DWORD ClampScrollPosition(DWORD position, ScrollBarRange range) {
  DWORD limit = range.shown ? range.maximum : 0;
  return position > limit ? limit : position;
}

// The paint brings an offset beyond the image back into its range, so only
// an image smaller than the view leaves part of it uncovered.
bool ImageCoversView(SIZE view) {
  DWORD shownX = ClampScrollPosition(app.scrollX, ComputeScrollRange(app.imageWidth, view.cx));
  DWORD shownY = ClampScrollPosition(app.scrollY, ComputeScrollRange(app.imageHeight, view.cy));
  return static_cast<long long>(app.imageWidth) - shownX >= view.cx &&
         static_cast<long long>(app.imageHeight) - shownY >= view.cy;
}

bool SwapsScrollBars(bool horizontalShown, bool verticalShown, ScrollBarRange horizontal,
                     ScrollBarRange vertical) {
  return (horizontalShown && !verticalShown && !horizontal.shown && vertical.shown) ||
         (verticalShown && !horizontalShown && !vertical.shown && horizontal.shown);
}
