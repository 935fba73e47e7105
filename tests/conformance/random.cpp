// Random drawing: 1,500 cases of one to three drawing calls on a 48x36
// surface, each call with a pen of any style and a width of 0 to 17, a
// solid, null, hatch or pattern brush, any of the 16 mix modes and either
// background mode, and boxes and points reversed, inside and off the
// surface. The surface is printed before the first call and after each, so
// a difference is traced to the call that made it. Every case draws from a
// seed of its own number, so it draws the same whatever the others do:
//   conformance_random           every case
//   conformance_random 17 412    just these
// Only integer arithmetic decides a case, so the layer's build and the
// MinGW build draw the same cases. Text is left out (the faces differ), and
// so are DrawEdge and DrawFocusRect, which draw in system colours, the
// second in Wine with a dotted pen along the path where Windows xors a
// checkerboard brush.
#include "conformance.h"
#include "pictures.h"

#include <stdlib.h>

#include <string>

namespace {

const int kCases = 1500;
const int kWidth = 48, kHeight = 36;

// splitmix64: the same numbers from every compiler. The seed goes through
// the mixing once, so neighbouring cases do not share a sequence.
struct Random {
  unsigned long long state;
  explicit Random(unsigned long long seed) : state(Mix(seed)) {}
  static unsigned long long Mix(unsigned long long z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  unsigned Next() { return unsigned(Mix(state += 0x9E3779B97F4A7C15ull) >> 32); }
  int Below(int n) { return int(Next() % unsigned(n)); }
  int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
  bool OneIn(int n) { return Below(n) == 0; }
};

// Channel values with few and many bits set, so every mix mode gives a colour of its own.
COLORREF RandomColor(Random& r) {
  static const int kLevels[] = {0x00, 0x0F, 0x33, 0x55, 0x80, 0xAA, 0xCC, 0xF0, 0xFF};
  int c[3];
  for (int i = 0; i < 3; i++) c[i] = r.OneIn(3) ? r.Below(256) : kLevels[r.Below(9)];
  return RGB(c[0], c[1], c[2]);
}

// A point on or about the surface mostly, sometimes just off one side,
// now and then far away.
POINT RandomPoint(Random& r) {
  POINT p;
  p.x = r.Between(-4, kWidth + 4);
  p.y = r.Between(-4, kHeight + 4);
  switch (r.Below(10)) {
    case 0:
      p.x = r.Between(-400, 400);
      p.y = r.Between(-400, 400);
      break;
    case 1:
      if (r.OneIn(2))
        p.x = r.OneIn(2) ? r.Between(-40, -1) : r.Between(kWidth, kWidth + 40);
      else
        p.y = r.OneIn(2) ? r.Between(-40, -1) : r.Between(kHeight, kHeight + 40);
      break;
  }
  return p;
}

// A point near another, for short segments and narrow boxes.
POINT Near(Random& r, POINT from, int reach) {
  POINT p = from;
  p.x += r.Between(-reach, reach);
  p.y += r.Between(-reach, reach);
  return p;
}

// Two corners in any order: anywhere, or a small box (flat, empty or one pixel).
RECT RandomBox(Random& r) {
  POINT a = RandomPoint(r);
  POINT b = r.OneIn(2) ? RandomPoint(r) : Near(r, a, r.OneIn(2) ? 3 : 14);
  RECT box = {a.x, a.y, b.x, b.y};
  return box;
}

// What to draw with, chosen afresh for each call, and said in its description.
struct Setting {
  int rop2, bkMode;
  COLORREF bkColor;
  int penStyle, penWidth;
  COLORREF penColor;
  int brushKind, hatch;
  COLORREF brushColor;
  int tileWidth, tileHeight;
};

const char* const kBrushKinds[] = {"solid", "null", "hatch", "pattern"};

Setting RandomSetting(Random& r) {
  Setting s;
  s.rop2 = r.OneIn(4) ? R2_COPYPEN : r.Between(R2_BLACK, R2_WHITE);
  s.bkMode = r.OneIn(2) ? OPAQUE : TRANSPARENT;
  s.bkColor = RandomColor(r);
  s.penStyle = r.Between(PS_SOLID, PS_INSIDEFRAME);
  switch (r.Below(10)) {
    case 0: case 1: case 2: case 3: s.penWidth = r.Between(0, 1); break;
    case 4: case 5: case 6: s.penWidth = r.Between(2, 5); break;
    default: s.penWidth = r.Between(6, 17); break;
  }
  s.penColor = RandomColor(r);
  s.brushKind = r.Below(4);
  s.hatch = r.Between(HS_HORIZONTAL, HS_DIAGCROSS);
  s.brushColor = RandomColor(r);
  s.tileWidth = r.OneIn(2) ? 8 : r.Between(1, 9);
  s.tileHeight = r.OneIn(2) ? 8 : r.Between(1, 9);
  return s;
}

bool Wide(const Setting& s) { return s.penWidth > 1 && s.penStyle != PS_NULL; }

// The brush a setting names. A pattern's bitmap is drawn by SetPixel in the
// copy mode from the case's own numbers and kept until the brush is gone.
struct Brush {
  HBRUSH brush;
  Surface* tile;
  Brush(Random& r, const Setting& s) : brush(NULL), tile(NULL) {
    switch (s.brushKind) {
      case 0: brush = CreateSolidBrush(s.brushColor); break;
      case 1: brush = (HBRUSH)GetStockObject(NULL_BRUSH); break;
      case 2: brush = CreateHatchBrush(s.hatch, s.brushColor); break;
      default: {
        tile = new Surface(s.tileWidth, s.tileHeight);
        COLORREF colors[3] = {s.brushColor, RandomColor(r), RandomColor(r)};
        for (int y = 0; y < s.tileHeight; y++)
          for (int x = 0; x < s.tileWidth; x++) SetPixel(tile->dc, x, y, colors[r.Below(3)]);
        brush = CreatePatternBrush(tile->bitmap);
      }
    }
  }
  ~Brush() {
    DeleteObject(brush);
    delete tile;
  }

 private:
  Brush(const Brush&);
  Brush& operator=(const Brush&);
};

std::string Describe(const Setting& s, bool pen, bool brush, bool rop2) {
  char text[160];
  std::string out;
  if (pen) {
    sprintf(text, " pen %s %d %06lx", StyleName(s.penStyle), s.penWidth, (unsigned long)s.penColor);
    out += text;
  }
  if (brush) {
    sprintf(text, " brush %s", kBrushKinds[s.brushKind]);
    out += text;
    if (s.brushKind == 2) sprintf(text, " %d %06lx", s.hatch, (unsigned long)s.brushColor), out += text;
    if (s.brushKind == 3) sprintf(text, " %dx%d", s.tileWidth, s.tileHeight), out += text;
  }
  if (rop2) sprintf(text, " rop2 %d", s.rop2), out += text;
  sprintf(text, " bk %s %06lx", s.bkMode == OPAQUE ? "opaque" : "transparent", (unsigned long)s.bkColor);
  return out + text;
}

std::string Points(const POINT* points, int count) {
  std::string out;
  char text[32];
  for (int i = 0; i < count; i++) {
    sprintf(text, "%s%ld,%ld", i ? " " : "", (long)points[i].x, (long)points[i].y);
    out += text;
  }
  return out;
}

// The ways to fill a rectangle or copy a block, as the random calls use them.
struct Rop {
  DWORD code;
  const char* name;
};
const Rop kPatternRops[] = {{PATCOPY, "PATCOPY"},     {PATCOPY, "PATCOPY"},     {PATINVERT, "PATINVERT"},
                            {DSTINVERT, "DSTINVERT"}, {BLACKNESS, "BLACKNESS"}, {WHITENESS, "WHITENESS"}};
const Rop kSourceRops[] = {{SRCCOPY, "SRCCOPY"},     {SRCCOPY, "SRCCOPY"},   {SRCPAINT, "SRCPAINT"},
                           {SRCAND, "SRCAND"},       {SRCINVERT, "SRCINVERT"}, {PATCOPY, "PATCOPY"},
                           {PATINVERT, "PATINVERT"}, {DSTINVERT, "DSTINVERT"}, {BLACKNESS, "BLACKNESS"}};

// A source for BitBlt: blocks of colours, so a shifted copy shows.
void DrawQuilt(Surface& s, Random& r, int block) {
  for (int y = 0; y < s.height; y += block)
    for (int x = 0; x < s.width; x += block) {
      HBRUSH brush = CreateSolidBrush(RandomColor(r));
      HGDIOBJ old = SelectObject(s.dc, brush);
      PatBlt(s.dc, x, y, block, block, PATCOPY);
      SelectObject(s.dc, old);
      DeleteObject(brush);
    }
}

enum Kind { kRectangle, kEllipse, kLineTo, kPolyline, kPolygon, kPatBlt, kBitBlt, kSetPixel, kFillRect, kFrameRect };
const char* const kKindNames[] = {"Rectangle", "Ellipse",  "LineTo",  "Polyline", "Polygon",
                                  "PatBlt",    "BitBlt",   "SetPixel", "FillRect", "FrameRect"};
const int kKindWeights[] = {14, 14, 14, 10, 12, 8, 8, 8, 5, 5};

Kind RandomKind(Random& r) {
  int total = 0;
  for (int weight : kKindWeights) total += weight;
  int pick = r.Below(total);
  int kind = 0;
  while (pick >= kKindWeights[kind]) pick -= kKindWeights[kind++];
  return Kind(kind);
}

// Draws one random call on s and says what it was: "kind: call and arguments, setting".
std::string DrawCall(Surface& s, Random& r) {
  Kind kind = RandomKind(r);
  Setting set = RandomSetting(r);
  Brush brush(r, set);
  HPEN pen = CreatePen(set.penStyle, set.penWidth, set.penColor);
  HGDIOBJ oldPen = SelectObject(s.dc, pen);
  HGDIOBJ oldBrush = SelectObject(s.dc, brush.brush);
  SetROP2(s.dc, set.rop2);
  SetBkMode(s.dc, set.bkMode);
  SetBkColor(s.dc, set.bkColor);

  bool usesPen = kind <= kPolygon;
  std::string call = kKindNames[kind];
  if (usesPen && Wide(set)) call += " wide";
  call += ": ";
  char text[160];
  POINT points[8];
  switch (kind) {
    case kRectangle:
    case kEllipse:
    case kFillRect:
    case kFrameRect: {
      RECT b = RandomBox(r);
      sprintf(text, "%s %ld,%ld,%ld,%ld", kKindNames[kind], (long)b.left, (long)b.top, (long)b.right, (long)b.bottom);
      if (kind == kRectangle) Rectangle(s.dc, b.left, b.top, b.right, b.bottom);
      if (kind == kEllipse) Ellipse(s.dc, b.left, b.top, b.right, b.bottom);
      if (kind == kFillRect) FillRect(s.dc, &b, brush.brush);
      if (kind == kFrameRect) FrameRect(s.dc, &b, brush.brush);
      call += text + Describe(set, usesPen, true, usesPen);
      break;
    }
    case kLineTo: {
      // Now and then the chain goes on from where the last one left the
      // current position, without a MoveToEx of its own.
      bool move = !r.OneIn(6);
      int count = r.Between(1, 5);
      points[0] = RandomPoint(r);
      for (int i = 1; i <= count; i++) points[i] = r.OneIn(2) ? Near(r, points[i - 1], 6) : RandomPoint(r);
      if (move) MoveToEx(s.dc, points[0].x, points[0].y, NULL);
      for (int i = 1; i <= count; i++) LineTo(s.dc, points[i].x, points[i].y);
      call += std::string(move ? "MoveToEx " : "LineTo from the current position, not ") + Points(points, 1) +
              ", LineTo " + Points(points + 1, count) + Describe(set, true, false, true);
      break;
    }
    case kPolyline:
    case kPolygon: {
      int count = kind == kPolyline ? r.Between(1, 6) : r.Between(2, 7);
      points[0] = RandomPoint(r);
      for (int i = 1; i < count; i++) points[i] = r.OneIn(2) ? Near(r, points[i - 1], 8) : RandomPoint(r);
      if (kind == kPolyline)
        Polyline(s.dc, points, count);
      else
        Polygon(s.dc, points, count);
      call += std::string(kKindNames[kind]) + " " + Points(points, count) +
              Describe(set, true, kind == kPolygon, true);
      break;
    }
    case kPatBlt: {
      POINT at = RandomPoint(r);
      int w = r.Between(-30, 30), h = r.Between(-30, 30);
      const Rop& rop = kPatternRops[r.Below(6)];
      PatBlt(s.dc, at.x, at.y, w, h, rop.code);
      sprintf(text, "PatBlt %ld,%ld extent %d,%d %s", (long)at.x, (long)at.y, w, h, rop.name);
      call += text + Describe(set, false, true, false);
      break;
    }
    case kBitBlt: {
      bool self = r.OneIn(3);
      Surface source(20, 16);
      DrawQuilt(source, r, r.Between(2, 5));
      POINT at = RandomPoint(r);
      int w = r.Between(-10, 40), h = r.Between(-8, 30);
      int sx = r.Between(-10, 30), sy = r.Between(-10, 30);
      const Rop& rop = kSourceRops[r.Below(9)];
      BitBlt(s.dc, at.x, at.y, w, h, self ? s.dc : source.dc, sx, sy, rop.code);
      sprintf(text, "BitBlt %ld,%ld extent %d,%d from %s %d,%d %s", (long)at.x, (long)at.y, w, h,
              self ? "itself" : "a quilt", sx, sy, rop.name);
      call += text + Describe(set, false, true, false);
      break;
    }
    case kSetPixel: {
      // Some pixels are set twice, which a mix mode shows.
      int count = r.Between(1, 6);
      call += "SetPixel";
      for (int i = 0; i < count; i++) {
        if (i && r.OneIn(4))
          points[i] = points[r.Below(i)];
        else if (r.OneIn(5))
          points[i] = RandomPoint(r);
        else
          points[i].x = r.Between(0, kWidth - 1), points[i].y = r.Between(0, kHeight - 1);
        COLORREF color = RandomColor(r);
        SetPixel(s.dc, points[i].x, points[i].y, color);
        sprintf(text, " %ld,%ld %06lx", (long)points[i].x, (long)points[i].y, (unsigned long)color);
        call += text;
      }
      sprintf(text, " rop2 %d", set.rop2);
      call += text;
      break;
    }
  }
  SelectObject(s.dc, oldPen);
  SelectObject(s.dc, oldBrush);
  DeleteObject(pen);
  return call;
}

void Background(Surface& s, Random& r) {
  switch (r.Below(6)) {
    case 0: s.Clear(kWhite); return;
    case 1: s.Clear(kBlack); return;
    case 2: s.Clear(RandomColor(r)); return;
    case 3: DrawQuilt(s, r, r.Between(5, 12)); return;
    default: s.Clear(kMarker); return;
  }
}

void Case(int number) {
  Random r(unsigned(number) + 1);
  Surface s(kWidth, kHeight);
  Background(s, r);
  std::vector<Picture> pictures(1, Snapshot(s));
  std::vector<std::string> calls;
  int count = r.Between(1, 3);
  for (int i = 0; i < count; i++) {
    calls.push_back(DrawCall(s, r));
    pictures.push_back(Snapshot(s));
  }
  Colors colors;
  for (size_t i = 0; i < pictures.size(); i++) colors.Add(pictures[i]);
  printf("== %04d\n", number);
  for (size_t i = 0; i < calls.size(); i++) printf("call %s\n", calls[i].c_str());
  printf("%s\n", colors.Line().c_str());
  for (size_t i = 0; i < pictures.size(); i++)
    printf("%s\n", PictureLine(colors, pictures[i], i ? pictures[i - 1] : Picture(), kWidth).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1)
    for (int i = 1; i < argc; i++) Case(atoi(argv[i]));
  else
    for (int number = 0; number < kCases; number++) Case(number);
  return 0;
}
