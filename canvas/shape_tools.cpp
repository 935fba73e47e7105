// The pencil, the line, the rectangle, the ellipse and the circle.
//
// A figure's preview is drawn into the surface in the not-xor mix mode, shown,
// and drawn again: drawing the same figure twice in an xor mode puts every
// pixel back, so the surface never keeps a preview. The release draws the
// figure for good in the copy mode.
#include "canvas.h"
#include "app_state.h"

namespace {

POINT Anchor() {
  POINT anchor = {app.anchorX, app.anchorY};
  return anchor;
}

void SetAnchor(POINT point) {
  app.anchorX = point.x;
  app.anchorY = point.y;
}

// Rectangle, ellipse or circle from the anchor to the point. GDI takes the
// corners in any order, so a drag up and to the left draws all the same.
void DrawFigure(POINT anchor, POINT point) {
  HDC surface = app.hdcSurface;
  if (app.tool == ToolRectangle)
    Rectangle(surface, anchor.x, anchor.y, point.x, point.y);
  else if (app.tool == ToolEllipse)
    Ellipse(surface, anchor.x, anchor.y, point.x, point.y);
  else if (app.tool == ToolCircle)
    DrawCircle(surface, anchor.x, anchor.y, point.x, point.y);
}

void PreviewFigure(HWND canvas, POINT point) {
  DrawFigure(Anchor(), point);
  ShowView(canvas);
  DrawFigure(Anchor(), point);
}

// The current position stands at the anchor between messages, so LineTo
// draws from the anchor; MoveToEx hands back where that left it.
void PreviewLine(HWND canvas, POINT point) {
  HDC surface = app.hdcSurface;
  LineTo(surface, point.x, point.y);
  POINT end;
  MoveToEx(surface, app.anchorX, app.anchorY, &end);
  ShowView(canvas);
  LineTo(surface, end.x, end.y);
  MoveToEx(surface, app.anchorX, app.anchorY, nullptr);
}

// The pencil writes unsigned numbers, so a point left of the image shows as
// a large number; it shows the position only inside the image unless dragging.
void PencilMove(HWND canvas, POINT point) {
  if (app.dragging == 1) {
    LineTo(app.hdcSurface, point.x, point.y);
    InvalidateRect(canvas, nullptr, FALSE);
    ShowStatusUnsigned(0, point.x, point.y);
    return;
  }
  if (IsInsideImage(point))
    ShowStatusUnsigned(0, point.x, point.y);
  else
    ClearStatus(0);
  SetCursor(app.hcurPencil);
}

// Signed 32-bit offset of the point from the anchor, wrapping.
LONG Delta(LONG value, LONG anchor) {
  return static_cast<LONG>(static_cast<DWORD>(value) - static_cast<DWORD>(anchor));
}

// The figure tools write signed numbers, inside the image or not. During a
// drag part 1 shows the size; for the circle it shows the point itself.
void FigureMove(HWND canvas, POINT point) {
  if (app.dragging == 1) {
    if (app.tool == ToolLine)
      PreviewLine(canvas, point);
    else
      PreviewFigure(canvas, point);
    ShowStatusSigned(0, app.anchorX, app.anchorY);
    if (app.tool == ToolCircle)
      ShowStatusSigned(1, point.x, point.y);
    else
      ShowStatusSigned(1, Delta(point.x, app.anchorX), Delta(point.y, app.anchorY));
  } else {
    ShowStatusSigned(0, point.x, point.y);
    ClearStatus(1);
  }
  SetCursor(app.hcurCross);
}

}  // namespace

bool IsShapeTool(WORD tool) {
  return tool == ToolPencil || tool == ToolLine || tool == ToolRectangle || tool == ToolEllipse ||
         tool == ToolCircle;
}

void ShapeToolPress(HWND canvas, POINT point) {
  HDC surface = app.hdcSurface;
  if (app.tool == ToolPencil) {
    MoveToEx(surface, point.x, point.y, nullptr);
    InvalidateRect(canvas, nullptr, FALSE);
    return;
  }
  SetAnchor(point);
  if (app.tool == ToolLine)
    MoveToEx(surface, point.x, point.y, nullptr);
  SetROP2(surface, R2_NOTXORPEN);
}

void ShapeToolMove(HWND canvas, POINT point) {
  if (app.tool == ToolPencil)
    PencilMove(canvas, point);
  else
    FigureMove(canvas, point);
}

// The figure is drawn with the release position, which can differ from the
// last preview's. The status bar keeps the texts of the last move.
void ShapeToolRelease(HWND canvas, POINT point) {
  HDC surface = app.hdcSurface;
  if (app.tool != ToolPencil) {
    SetROP2(surface, R2_COPYPEN);
    if (app.tool == ToolLine)
      LineTo(surface, point.x, point.y);
    else
      DrawFigure(Anchor(), point);
  }
  InvalidateRect(canvas, nullptr, FALSE);
}

void DrawCircle(HDC dc, LONG cx, LONG cy, LONG px, LONG py) {
  LONG r = CircleRadius(cx, cy, px, py);
  Ellipse(dc, cx - r, cy - r, cx + r, cy + r);
}
