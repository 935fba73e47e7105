// Press, move and release over the canvas, shared by every tool. A drag lasts
// from a press to its release, and never outlives its button.
#include "canvas.h"
#include "app_state.h"

// Every press takes the capture, whatever the tool, so its release always
// reaches the canvas, also outside the window.
void ToolPress(HWND canvas, POINT point) {
  if (app.dragging != 0)
    return;
  app.dragging = 1;
  SetCapture(canvas);
  if (IsShapeTool(app.tool))
    ShapeToolPress(canvas, point);
}

// The move rows in their order: the pointer, the shape tools, the picker,
// and the arrow for no tool.
void ToolMove(HWND canvas, POINT point) {
  if (app.tool == ToolPointer)
    PointerMove(canvas, point);
  else if (IsShapeTool(app.tool))
    ShapeToolMove(canvas, point);
  else if (app.tool == ToolPickColor)
    PickerMove(point);
  else
    NoToolMove();
}

// The drag ends before the capture goes: ReleaseCapture sends this window
// WM_CAPTURECHANGED, which must not cancel the drag being completed.
void ToolRelease(HWND canvas, POINT point) {
  bool wasDragging = app.dragging == 1;
  app.dragging = 0;
  ReleaseCapture();
  if (wasDragging && IsShapeTool(app.tool))
    ShapeToolRelease(canvas, point);
}

// A menu, a dialog or another window took the capture in the middle of a
// drag: the drag ends with nothing committed, and the screen drops any
// preview still shown.
void ToolCaptureLost(HWND canvas) {
  if (app.dragging != 1)
    return;
  app.dragging = 0;
  SetROP2(app.hdcSurface, R2_COPYPEN);
  InvalidateRect(canvas, nullptr, FALSE);
}
