// Polygon: which pixels the alternate rule fills, where the outline goes, and
// which pixels a thin outline writes twice (over its own fill, and where two
// of its segments meet), shown by xor over black: a pixel of both the pen and
// the brush prints 'm', one the pen wrote twice '0'.
#include "conformance.h"

namespace {

struct Shape {
  const char* name;
  int count;
  POINT points[6];
};

const Shape kShapes[] = {
    {"square", 4, {{1, 1}, {6, 1}, {6, 6}, {1, 6}}},
    {"right triangle", 3, {{1, 1}, {5, 5}, {1, 5}}},
    {"bow tie", 4, {{1, 1}, {7, 5}, {7, 1}, {1, 5}}},
    {"slanted triangle", 3, {{2, 1}, {11, 4}, {5, 9}}},
    {"star", 5, {{7, 0}, {11, 11}, {1, 4}, {13, 4}, {3, 11}}},
    {"two points", 2, {{1, 2}, {9, 6}}},
    {"thin spike", 3, {{1, 1}, {10, 3}, {1, 2}}},
};

void Case(const Shape& shape, const char* how, int style, HBRUSH brush, int rop2, COLORREF background) {
  Surface s(15, 13);
  s.Clear(background);
  Tools tools(s.dc, CreatePen(style, 1, kPen), brush);
  SetBkColor(s.dc, kGap);
  SetROP2(s.dc, rop2);
  Polygon(s.dc, shape.points, shape.count);
  char name[96];
  sprintf(name, "%s %s", shape.name, how);
  s.Print(name);
}

}  // namespace

int main() {
  for (const Shape& shape : kShapes) {
    Case(shape, "solid pen, solid brush", PS_SOLID, CreateSolidBrush(kBrush), R2_COPYPEN, kMarker);
    Case(shape, "null pen", PS_NULL, CreateSolidBrush(kBrush), R2_COPYPEN, kMarker);
    Case(shape, "dotted pen, null brush", PS_DOT, (HBRUSH)GetStockObject(NULL_BRUSH), R2_COPYPEN, kMarker);
    Case(shape, "xor over black", PS_SOLID, CreateSolidBrush(kBrush), R2_XORPEN, kBlack);
  }
  POINT one[1] = {{3, 3}};
  Surface s(6, 6);
  Tools tools(s.dc, CreatePen(PS_SOLID, 1, kPen), CreateSolidBrush(kBrush));
  printf("== one point returns %d\n", Polygon(s.dc, one, 1) ? 1 : 0);
  s.Print("one point");
  return 0;
}
