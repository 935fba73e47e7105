// Rectangle and Ellipse with every pen kind and brush kind the program
// offers: thin, styled, wide and inside-frame pens, the null pen, solid,
// null, hatch and pattern brushes, and the figure sizes the canvas meets.
#include "conformance.h"

namespace {

enum Figure { kRectangle, kEllipse };

const char* FigureName(Figure figure) { return figure == kRectangle ? "rectangle" : "ellipse"; }

void Draw(HDC dc, Figure figure, const RECT& box) {
  if (figure == kRectangle)
    Rectangle(dc, box.left, box.top, box.right, box.bottom);
  else
    Ellipse(dc, box.left, box.top, box.right, box.bottom);
}

// One figure in a surface with a margin round its box, so wide pens that
// reach outside the box show.
void Case(const char* name, Figure figure, int style, int width, HBRUSH brush, int boxWidth, int boxHeight) {
  const int margin = 4;
  Surface s(boxWidth + 2 * margin + 1, boxHeight + 2 * margin + 1);
  Tools tools(s.dc, CreatePen(style, width, kPen), brush);
  SetBkColor(s.dc, kGap);
  RECT box = {margin, margin, margin + boxWidth, margin + boxHeight};
  Draw(s.dc, figure, box);
  char title[128];
  sprintf(title, "%s %s %s %d %dx%d", FigureName(figure), name, StyleName(style), width, boxWidth, boxHeight);
  s.Print(title);
}

// One figure in a surface with room for its pen, drawn under mode: xor
// shows a pixel drawn twice.
void DrawnCase(const char* name, Figure figure, int style, int width, HBRUSH brush, int mode, int boxWidth,
               int boxHeight) {
  const int margin = width / 2 + 2;
  Surface s(boxWidth + 2 * margin + 1, boxHeight + 2 * margin + 1);
  Tools tools(s.dc, CreatePen(style, width, kPen), brush);
  SetBkColor(s.dc, kGap);
  SetROP2(s.dc, mode);
  RECT box = {margin, margin, margin + boxWidth, margin + boxHeight};
  Draw(s.dc, figure, box);
  char title[128];
  sprintf(title, "%s %s %s %d %dx%d mode %d", FigureName(figure), name, StyleName(style), width, boxWidth,
          boxHeight, mode);
  s.Print(title);
}

HBRUSH Solid() { return CreateSolidBrush(kBrush); }
HBRUSH NoFill() { return (HBRUSH)GetStockObject(NULL_BRUSH); }

void Sizes() {
  const int sizes[][2] = {{1, 1}, {1, 5}, {6, 1}, {2, 2}, {3, 3}, {4, 3}, {5, 5}, {6, 4}, {7, 5}, {8, 8}, {9, 6},
                          {10, 3}, {12, 12}, {13, 7}, {16, 9}, {21, 21}, {50, 50}, {70, 45}};
  for (Figure figure : {kRectangle, kEllipse})
    for (const auto& size : sizes) {
      Case("solid", figure, PS_SOLID, 1, Solid(), size[0], size[1]);
      Case("null pen", figure, PS_NULL, 1, Solid(), size[0], size[1]);
    }
}

void Pens() {
  const int styles[] = {PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};
  const int sizes[][2] = {{8, 4}, {17, 11}, {30, 20}, {70, 45}, {50, 50}};
  for (Figure figure : {kRectangle, kEllipse})
    for (int style : styles)
      for (const auto& size : sizes) Case("styled", figure, style, 1, Solid(), size[0], size[1]);
  for (int style : styles) {
    Case("styled one wide", kRectangle, style, 1, Solid(), 1, 11);
    Case("styled one high", kRectangle, style, 1, Solid(), 13, 1);
  }
  const int wideStyles[] = {PS_SOLID, PS_DOT, PS_INSIDEFRAME};
  const int wideSizes[][2] = {{3, 3}, {6, 5}, {11, 8}, {20, 14}, {70, 45}, {50, 50}};
  for (Figure figure : {kRectangle, kEllipse})
    for (int style : wideStyles)
      for (int width = 2; width <= 5; width++)
        for (const auto& size : wideSizes) Case("wide", figure, style, width, Solid(), size[0], size[1]);
  for (Figure figure : {kRectangle, kEllipse}) {
    Case("null brush", figure, PS_SOLID, 1, NoFill(), 9, 7);
    Case("null brush", figure, PS_SOLID, 3, NoFill(), 12, 9);
  }
}

// Flat and narrow ellipses, and boxes one pixel thin, xor-drawn: the pixels
// a thin path passes twice are put back. Narrow ones have no brush: Wine
// leaves the rows of their cut tips unset in the brush's region and fills
// them with whatever memory held.
void Flat() {
  for (int length : {3, 4, 5, 6, 7, 9, 12, 30})
    for (int thickness = 1; thickness <= 5; thickness++) {
      DrawnCase("flat", kEllipse, PS_SOLID, 1, Solid(), R2_XORPEN, length, thickness);
      DrawnCase("flat dotted", kEllipse, PS_DOT, 1, Solid(), R2_XORPEN, length, thickness);
      DrawnCase("narrow", kEllipse, PS_SOLID, 1, NoFill(), R2_XORPEN, thickness, length);
      DrawnCase("narrow dotted", kEllipse, PS_DASHDOT, 1, NoFill(), R2_NOTXORPEN, thickness, length);
    }
  for (int length : {2, 5, 8}) {
    DrawnCase("one wide", kRectangle, PS_SOLID, 1, NoFill(), R2_XORPEN, 1, length);
    DrawnCase("one high", kRectangle, PS_DOT, 1, NoFill(), R2_XORPEN, length, 1);
  }
}

// Wide pens of more widths, round dots on one-pixel boxes, and inside-frame
// pens too wide for their boxes.
void WidePens() {
  const int sizes[][2] = {{9, 7}, {12, 9}, {25, 17}, {33, 33}};
  for (int width : {6, 7, 9, 16, 17})
    for (const auto& size : sizes) {
      DrawnCase("wide", kEllipse, PS_SOLID, width, Solid(), R2_XORPEN, size[0], size[1]);
      DrawnCase("wide", kEllipse, PS_INSIDEFRAME, width, Solid(), R2_COPYPEN, size[0], size[1]);
    }
  for (int width : {2, 3, 6, 9, 16}) DrawnCase("dot", kRectangle, PS_SOLID, width, NoFill(), R2_COPYPEN, 1, 1);
  for (int width : {4, 5, 8})
    for (int side : {3, 5, 7, 9}) DrawnCase("small", kEllipse, PS_INSIDEFRAME, width, Solid(), R2_COPYPEN, side, side + 1);
}

// Hatch and pattern brushes are aligned to the surface origin, whatever the figure.
void Brushes() {
  for (int hatch = HS_HORIZONTAL; hatch <= HS_DIAGCROSS; hatch++) {
    char name[32];
    sprintf(name, "hatch %d", hatch);
    for (Figure figure : {kRectangle, kEllipse}) {
      Case(name, figure, PS_SOLID, 1, CreateHatchBrush(hatch, kBrush), 19, 13);
      Case(name, figure, PS_NULL, 1, CreateHatchBrush(hatch, kBrush), 19, 13);
    }
  }
  Surface tile(3, 2);
  SetPixel(tile.dc, 0, 0, kBrush);
  SetPixel(tile.dc, 2, 1, kWhite);
  SetPixel(tile.dc, 1, 1, kBlack);
  HBRUSH pattern = CreatePatternBrush(tile.bitmap);
  for (Figure figure : {kRectangle, kEllipse}) {
    HBRUSH brush = CreatePatternBrush(tile.bitmap);
    Case("pattern", figure, PS_SOLID, 1, brush, 14, 9);
  }
  Surface s(11, 7);
  HGDIOBJ old = SelectObject(s.dc, pattern);
  PatBlt(s.dc, 1, 1, 9, 5, PATCOPY);
  SelectObject(s.dc, old);
  DeleteObject(pattern);
  s.Print("patblt pattern 9x5 at 1,1");
}

// Drawing a figure twice in an xor mode puts every pixel back.
void XorTwice() {
  for (Figure figure : {kRectangle, kEllipse})
    for (int width : {1, 3}) {
      Surface s(24, 18);
      Tools tools(s.dc, CreatePen(width == 1 ? PS_DOT : PS_SOLID, width, kPen), CreateSolidBrush(kBrush));
      SetROP2(s.dc, R2_NOTXORPEN);
      RECT box = {3, 3, 20, 15};
      Draw(s.dc, figure, box);
      char name[64];
      sprintf(name, "%s notxor once pen %d", FigureName(figure), width);
      s.Print(name);
      Draw(s.dc, figure, box);
      sprintf(name, "%s notxor twice pen %d", FigureName(figure), width);
      s.Print(name);
    }
}

// Whether the brush reaches under the pen: a dotted pen with transparent
// gaps shows what is under them, and xor over black shows each pixel that
// both the pen and the brush changed as a third colour.
void UnderThePen() {
  for (Figure figure : {kRectangle, kEllipse}) {
    Surface s(24, 18);
    Tools tools(s.dc, CreatePen(PS_DOT, 1, kPen), CreateSolidBrush(kBrush));
    SetBkMode(s.dc, TRANSPARENT);
    RECT box = {3, 3, 20, 15};
    Draw(s.dc, figure, box);
    char name[64];
    sprintf(name, "%s dot transparent gaps", FigureName(figure));
    s.Print(name);
  }
  // A box one pixel wide or high: does the outline write its pixels twice?
  const RECT thin[] = {{3, 2, 4, 12}, {2, 3, 14, 4}};
  for (const RECT& box : thin)
    for (int style : {PS_SOLID, PS_DOT}) {
      Surface s(16, 14);
      s.Clear(kBlack);
      Tools tools(s.dc, CreatePen(style, 1, kPen), CreateSolidBrush(kBrush));
      SetBkColor(s.dc, kGap);
      SetROP2(s.dc, R2_XORPEN);
      Rectangle(s.dc, box.left, box.top, box.right, box.bottom);
      char name[64];
      sprintf(name, "rectangle %dx%d xor over black %s", int(box.right - box.left), int(box.bottom - box.top),
              StyleName(style));
      s.Print(name);
    }
  for (Figure figure : {kRectangle, kEllipse})
    for (int width : {1, 3}) {
      Surface s(24, 18);
      s.Clear(kBlack);
      Tools tools(s.dc, CreatePen(PS_SOLID, width, kPen), CreateSolidBrush(kBrush));
      SetROP2(s.dc, R2_XORPEN);
      RECT box = {3, 3, 20, 15};
      Draw(s.dc, figure, box);
      char name[64];
      sprintf(name, "%s xor over black pen %d", FigureName(figure), width);
      s.Print(name);
    }
}

}  // namespace

int main() {
  Sizes();
  Pens();
  Brushes();
  XorTwice();
  UnderThePen();
  Flat();
  WidePens();
  return 0;
}
