// BitBlt, PatBlt, GetPixel and SetPixel: what a copy does where its source
// bitmap does not reach, and the values the pixel calls return, SetPixel
// under each mix mode too.
#include "conformance.h"

namespace {

struct Blit {
  const char* name;
  int x, y, w, h, sx, sy;
};

void Blits() {
  const Blit blits[] = {
      {"whole", 0, 0, 6, 6, 0, 0},
      {"block", 1, 1, 3, 2, 2, 1},
      {"past the source's right and bottom", 0, 0, 10, 8, 3, 2},
      {"source left of and above its bitmap", 1, 1, 8, 6, -3, -2},
      {"source entirely outside", 0, 0, 4, 4, 100, -100},
      {"destination partly outside", 7, 5, 6, 6, 0, 0},
  };
  for (const Blit& b : blits) {
    Surface src(6, 6), dst(10, 8);
    // A source of pen, brush and white stripes, so a shifted copy shows.
    for (int y = 0; y < 6; y++)
      for (int x = 0; x < 6; x++) SetPixel(src.dc, x, y, (x + y) % 3 == 0 ? kPen : (x + y) % 3 == 1 ? kBrush : kWhite);
    BOOL done = BitBlt(dst.dc, b.x, b.y, b.w, b.h, src.dc, b.sx, b.sy, SRCCOPY);
    char name[96];
    sprintf(name, "bitblt %s returns %d", b.name, done ? 1 : 0);
    dst.Print(name);
  }
}

void PatBlts() {
  const RECT blocks[] = {{1, 1, 4, 3}, {-2, -2, 3, 3}, {5, 4, 9, 9}, {3, 3, -2, -2}};
  for (const RECT& r : blocks) {
    Surface s(7, 6);
    HBRUSH brush = CreateSolidBrush(kBrush);
    HGDIOBJ old = SelectObject(s.dc, brush);
    BOOL done = PatBlt(s.dc, r.left, r.top, r.right, r.bottom, PATCOPY);
    SelectObject(s.dc, old);
    DeleteObject(brush);
    char name[96];
    sprintf(name, "patblt %d,%d extent %d,%d returns %d", int(r.left), int(r.top), int(r.right), int(r.bottom), done ? 1 : 0);
    s.Print(name);
  }
}

void Pixels() {
  Surface s(4, 3);
  const POINT inside[] = {{0, 0}, {3, 2}};
  const POINT outside[] = {{4, 0}, {0, 3}, {-1, 1}};
  printf("== pixels inside\n");
  for (const POINT& p : inside) {
    COLORREF set = SetPixel(s.dc, p.x, p.y, RGB(10, 20, 30));
    printf("%d,%d set %08lx get %08lx\n", int(p.x), int(p.y), (unsigned long)set, (unsigned long)GetPixel(s.dc, p.x, p.y));
  }
  printf("== GetPixel outside\n");
  for (const POINT& p : outside) printf("%d,%d get %08lx\n", int(p.x), int(p.y), (unsigned long)GetPixel(s.dc, p.x, p.y));
  printf("== SetPixel outside\n");
  for (const POINT& p : outside) printf("%d,%d set %08lx\n", int(p.x), int(p.y), (unsigned long)SetPixel(s.dc, p.x, p.y, RGB(10, 20, 30)));
  s.Print("pixels after SetPixel outside");
  // SetPixel writes under the mix mode; what does it return?
  printf("== SetPixel under every mix mode\n");
  for (int rop2 = R2_BLACK; rop2 <= R2_WHITE; rop2++) {
    SetROP2(s.dc, R2_COPYPEN);
    SetPixel(s.dc, 0, 0, kMarker);
    SetROP2(s.dc, rop2);
    COLORREF set = SetPixel(s.dc, 0, 0, RGB(0x0F, 0x33, 0xF0));
    printf("rop2 %d set %08lx get %08lx\n", rop2, (unsigned long)set, (unsigned long)GetPixel(s.dc, 0, 0));
  }
}

}  // namespace

int main() {
  Blits();
  PatBlts();
  Pixels();
  return 0;
}
