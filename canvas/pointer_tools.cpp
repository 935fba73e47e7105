// The tools that never change the image: the pointer with its crosshair, the
// colour picker, and no tool at all.
#include "canvas.h"
#include "app_state.h"

namespace {

// Across the whole image through the point; LineTo leaves out the end point,
// so the lines stop at the last column and the last row.
void DrawCrosshair(POINT point) {
  HDC surface = app.hdcSurface;
  MoveToEx(surface, 0, point.y, nullptr);
  LineTo(surface, static_cast<int>(app.imageWidth), point.y);
  MoveToEx(surface, point.x, 0, nullptr);
  LineTo(surface, point.x, static_cast<int>(app.imageHeight));
}

}  // namespace

// The crosshair is drawn in xor into the surface, shown, and drawn again,
// which puts every pixel back: the surface never keeps it.
void PointerMove(HWND canvas, POINT point) {
  if (!IsInsideImage(point)) {
    InvalidateRect(canvas, nullptr, FALSE);
    ClearStatus(0);
    return;
  }
  HDC surface = app.hdcSurface;
  HPEN crosshairPen = CreatePen(PS_DOT, 1, ComposeColor(0, 0, 255));
  SetROP2(surface, R2_XORPEN);
  HGDIOBJ currentPen = SelectObject(surface, crosshairPen);
  DrawCrosshair(point);
  ShowView(canvas);
  SetROP2(surface, R2_XORPEN);
  DrawCrosshair(point);
  SetROP2(surface, R2_COPYPEN);
  SelectObject(surface, currentPen);
  DeleteObject(crosshairPen);
  ShowStatusUnsigned(0, point.x, point.y);
  SetCursor(app.hcurCross);
}

// Reads the surface, so it reports the image's own pixel, never a preview.
// Part 1 is written before part 0.
void PickerMove(POINT point) {
  if (IsInsideImage(point)) {
    ShowStatusColor(1, GetPixel(app.hdcSurface, point.x, point.y));
    ShowStatusUnsigned(0, point.x, point.y);
  } else {
    ClearStatus(1);
    ClearStatus(0);
  }
  SetCursor(app.hcurPicker);
}

// The class has no cursor, so with no tool the arrow is set on every move;
// a shared system cursor, never released.
void NoToolMove() {
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
}
