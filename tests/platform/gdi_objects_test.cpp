// Conformance of GDI objects and DCs: handles, selection, deletion, queries.
#include <gtest/gtest.h>

#include "gdi_internal.h"  // the bitmap limits, lowered to reach them
#include "gdi_surface.h"

#include <functional>

namespace {

struct Handles {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  HDC staleDC;
  HBITMAP staleBitmap;
  HPEN stalePen;
  HBRUSH staleBrush;
  Handles() {
    staleDC = CreateCompatibleDC(nullptr);
    DeleteDC(staleDC);
    staleBitmap = CreateCompatibleBitmap(dc, 2, 2);
    DeleteObject(staleBitmap);
    stalePen = CreatePen(PS_SOLID, 1, 0);
    DeleteObject(stalePen);
    staleBrush = CreateSolidBrush(0);
    DeleteObject(staleBrush);
  }
  ~Handles() {
    DeleteDC(dc);
    DeleteObject(bitmap);
    DeleteObject(pen);
    DeleteObject(brush);
  }
  // A handle of one kind passed where another is expected.
  HDC PenAsDC() const { return reinterpret_cast<HDC>(pen); }
  HBITMAP BrushAsBitmap() const { return reinterpret_cast<HBITMAP>(brush); }
};

struct BadHandleCase {
  const char* name;
  std::function<bool(Handles&)> failsAsWin32Does;
};

TEST(GdiObjects, BadStaleAndWrongKindHandlesFailTheCall) {
  const BadHandleCase cases[] = {
      {"SelectObject into a stale DC", [](Handles& h) { return SelectObject(h.staleDC, h.pen) == nullptr; }},
      {"SelectObject into a pen", [](Handles& h) { return SelectObject(h.PenAsDC(), h.brush) == nullptr; }},
      {"SelectObject of a stale pen", [](Handles& h) { return SelectObject(h.dc, h.stalePen) == nullptr; }},
      {"SelectObject of a stale bitmap", [](Handles& h) { return SelectObject(h.dc, h.staleBitmap) == nullptr; }},
      {"SelectObject of a DC", [](Handles& h) { return SelectObject(h.dc, h.dc) == nullptr; }},
      {"SelectObject of garbage", [](Handles& h) { return SelectObject(h.dc, (HGDIOBJ)0x12345) == nullptr; }},
      {"DeleteObject of null", [](Handles&) { return DeleteObject(nullptr) == FALSE; }},
      {"DeleteObject twice", [](Handles& h) { return DeleteObject(h.staleBrush) == FALSE; }},
      {"DeleteObject of a DC", [](Handles& h) { return DeleteObject(h.dc) == FALSE; }},
      {"DeleteDC of a stale DC", [](Handles& h) { return DeleteDC(h.staleDC) == FALSE; }},
      {"DeleteDC of a pen", [](Handles& h) { return DeleteDC(h.PenAsDC()) == FALSE; }},
      {"GetObjectA of a stale bitmap",
       [](Handles& h) { BITMAP bm; return GetObjectA(h.staleBitmap, sizeof bm, &bm) == 0; }},
      {"GetObjectA of a DC", [](Handles& h) { BITMAP bm; return GetObjectA(h.dc, sizeof bm, &bm) == 0; }},
      {"GetObjectType of a stale pen", [](Handles& h) { return GetObjectType(h.stalePen) == 0; }},
      {"GetCurrentObject of a stale DC", [](Handles& h) { return GetCurrentObject(h.staleDC, OBJ_PEN) == nullptr; }},
      {"CreateCompatibleDC from a stale DC", [](Handles& h) { return CreateCompatibleDC(h.staleDC) == nullptr; }},
      {"CreateCompatibleBitmap on a pen", [](Handles& h) { return CreateCompatibleBitmap(h.PenAsDC(), 2, 2) == nullptr; }},
      {"CreatePatternBrush of a stale bitmap", [](Handles& h) { return CreatePatternBrush(h.staleBitmap) == nullptr; }},
      {"CreatePatternBrush of a brush", [](Handles& h) { return CreatePatternBrush(h.BrushAsBitmap()) == nullptr; }},
      {"SetROP2 on a stale DC", [](Handles& h) { return SetROP2(h.staleDC, R2_XORPEN) == 0; }},
      {"GetROP2 on a pen", [](Handles& h) { return GetROP2(h.PenAsDC()) == 0; }},
      {"SetBkColor on a stale DC", [](Handles& h) { return SetBkColor(h.staleDC, 0) == CLR_INVALID; }},
      {"SetBkMode on a stale DC", [](Handles& h) { return SetBkMode(h.staleDC, OPAQUE) == 0; }},
      {"MoveToEx on a stale DC", [](Handles& h) { return MoveToEx(h.staleDC, 1, 1, nullptr) == FALSE; }},
      {"GetDeviceCaps on a stale DC", [](Handles& h) { return GetDeviceCaps(h.staleDC, BITSPIXEL) == 0; }},
      {"BitBlt from a stale DC", [](Handles& h) { return BitBlt(h.dc, 0, 0, 1, 1, h.staleDC, 0, 0, SRCCOPY) == FALSE; }},
      {"BitBlt into a pen", [](Handles& h) { return BitBlt(h.PenAsDC(), 0, 0, 1, 1, h.dc, 0, 0, SRCCOPY) == FALSE; }},
      {"BitBlt with an unknown rop", [](Handles& h) { return BitBlt(h.dc, 0, 0, 1, 1, h.dc, 0, 0, 0x00123456) == FALSE; }},
      {"PatBlt on a stale DC", [](Handles& h) { return PatBlt(h.staleDC, 0, 0, 1, 1, PATCOPY) == FALSE; }},
      {"PatBlt with a source rop", [](Handles& h) { return PatBlt(h.dc, 0, 0, 1, 1, SRCCOPY) == FALSE; }},
      {"GetPixel on a stale DC", [](Handles& h) { return GetPixel(h.staleDC, 0, 0) == CLR_INVALID; }},
      {"SetPixel on a pen", [](Handles& h) { return SetPixel(h.PenAsDC(), 0, 0, 0) == CLR_INVALID; }},
      {"CreatePen with an unknown style", [](Handles&) { return CreatePen(42, 1, 0) == nullptr; }},
      {"CreateHatchBrush with an unknown hatch", [](Handles&) { return CreateHatchBrush(6, 0) == nullptr; }},
  };
  for (const BadHandleCase& c : cases) {
    Handles h;
    EXPECT_TRUE(c.failsAsWin32Does(h)) << c.name;
  }
}

TEST(GdiObjects, NewMemoryDCStartsWithWin32Defaults) {
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetObjectType(dc), DWORD(OBJ_MEMDC));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
  BITMAP placeholder{};
  EXPECT_EQ(GetObjectA(GetCurrentObject(dc, OBJ_BITMAP), sizeof placeholder, &placeholder), int(sizeof(BITMAP)));
  EXPECT_EQ(placeholder.bmWidth, 1);
  EXPECT_EQ(placeholder.bmHeight, 1);
  EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
  EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
  POINT position{-1, -1};
  EXPECT_TRUE(GetCurrentPositionEx(dc, &position));
  EXPECT_EQ(position.x, 0);
  EXPECT_EQ(position.y, 0);
  EXPECT_TRUE(DeleteDC(dc));
}

TEST(GdiObjects, SelectObjectReturnsTheDisplacedObjectOfItsKind) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 2, 2);
  HPEN pen = CreatePen(PS_DASH, 1, RGB(1, 2, 3));
  HBRUSH brush = CreateHatchBrush(HS_CROSS, RGB(4, 5, 6));
  HGDIOBJ stockPen = GetStockObject(BLACK_PEN), stockBrush = GetStockObject(WHITE_BRUSH);
  HGDIOBJ placeholder = GetCurrentObject(dc, OBJ_BITMAP);

  EXPECT_EQ(SelectObject(dc, pen), stockPen);
  EXPECT_EQ(SelectObject(dc, brush), stockBrush);
  EXPECT_EQ(SelectObject(dc, bitmap), placeholder);
  // Null in: nothing changes, null out.
  EXPECT_EQ(SelectObject(dc, nullptr), nullptr);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), bitmap);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2);
  // Putting the same object in again displaces itself.
  EXPECT_EQ(SelectObject(dc, pen), pen);

  EXPECT_EQ(SelectObject(dc, stockPen), pen);
  EXPECT_EQ(SelectObject(dc, stockBrush), brush);
  EXPECT_EQ(SelectObject(dc, placeholder), bitmap);
  DeleteObject(pen);
  DeleteObject(brush);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

TEST(GdiObjects, DeleteObjectRefusesWhatIsSelectedAndIgnoresStock) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 2, 2);
  HPEN pen = CreatePen(PS_SOLID, 3, 0);
  HBRUSH brush = CreateSolidBrush(0);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  for (HGDIOBJ selected : {HGDIOBJ(bitmap), HGDIOBJ(pen), HGDIOBJ(brush)}) {
    EXPECT_FALSE(DeleteObject(selected));
    EXPECT_NE(GetObjectType(selected), 0u) << "a refused delete keeps the object";
  }
  SelectObject(dc, oldBitmap);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  for (HGDIOBJ released : {HGDIOBJ(bitmap), HGDIOBJ(pen), HGDIOBJ(brush)}) {
    EXPECT_TRUE(DeleteObject(released));
    EXPECT_EQ(GetObjectType(released), 0u);
  }
  for (int index : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN, BLACK_PEN,
                    NULL_PEN, DC_BRUSH, DC_PEN}) {
    HGDIOBJ stock = GetStockObject(index);
    ASSERT_NE(stock, nullptr) << index;
    EXPECT_TRUE(DeleteObject(stock)) << index;
    EXPECT_EQ(GetStockObject(index), stock) << "stock objects outlive DeleteObject";
    EXPECT_NE(GetObjectType(stock), 0u) << index;
  }
  // The placeholder is stock too.
  EXPECT_TRUE(DeleteObject(oldBitmap));
  EXPECT_NE(GetObjectType(oldBitmap), 0u);
  DeleteDC(dc);
}

TEST(GdiObjects, ABitmapGoesIntoOneDCAtATime) {
  HDC first = CreateCompatibleDC(nullptr), second = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(first, 2, 2);
  HGDIOBJ old = SelectObject(first, bitmap);
  EXPECT_EQ(SelectObject(second, bitmap), nullptr);
  // DeleteDC releases its bitmap.
  DeleteDC(first);
  EXPECT_NE(SelectObject(second, bitmap), nullptr);
  SelectObject(second, old);
  EXPECT_TRUE(DeleteObject(bitmap));
  DeleteDC(second);
}

TEST(GdiObjects, GetObjectFillsTheRecordOfEachKind) {
  HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 5, 3);
  BITMAP bm{};
  EXPECT_EQ(GetObjectA(bitmap, sizeof bm, &bm), int(sizeof(BITMAP)));
  EXPECT_EQ(bm.bmType, 0);
  EXPECT_EQ(bm.bmWidth, 5);
  EXPECT_EQ(bm.bmHeight, 3);
  EXPECT_EQ(bm.bmWidthBytes, 20);
  EXPECT_EQ(bm.bmPlanes, 1);
  EXPECT_EQ(bm.bmBitsPixel, 32);
  EXPECT_EQ(GetObjectA(bitmap, 0, nullptr), int(sizeof(BITMAP))) << "null buffer asks for the size";
  EXPECT_EQ(GetObjectA(bitmap, 0, &bm), 0);
  // The 32-bit program asks for 24 bytes: it gets what fits, width and height included.
  BITMAP partial{};
  EXPECT_EQ(GetObjectA(bitmap, 24, &partial), 24);
  EXPECT_EQ(partial.bmWidth, 5);
  EXPECT_EQ(partial.bmHeight, 3);
  EXPECT_EQ(GetObjectType(bitmap), DWORD(OBJ_BITMAP));
  DeleteObject(bitmap);

  HPEN pen = CreatePen(PS_DASHDOT, 1, RGB(1, 2, 3));
  LOGPEN lp{};
  EXPECT_EQ(GetObjectA(pen, sizeof lp, &lp), int(sizeof(LOGPEN)));
  EXPECT_EQ(lp.lopnStyle, UINT(PS_DASHDOT));
  EXPECT_EQ(lp.lopnWidth.x, 1);
  EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
  EXPECT_EQ(GetObjectType(pen), DWORD(OBJ_PEN));
  DeleteObject(pen);

  HBRUSH brush = CreateHatchBrush(HS_BDIAGONAL, RGB(7, 8, 9));
  LOGBRUSH lb{};
  EXPECT_EQ(GetObjectA(brush, sizeof lb, &lb), int(sizeof(LOGBRUSH)));
  EXPECT_EQ(lb.lbStyle, UINT(BS_HATCHED));
  EXPECT_EQ(lb.lbColor, RGB(7, 8, 9));
  EXPECT_EQ(lb.lbHatch, ULONG_PTR(HS_BDIAGONAL));
  EXPECT_EQ(GetObjectType(brush), DWORD(OBJ_BRUSH));
  DeleteObject(brush);
  LOGBRUSH nullBrush{};
  GetObjectA(GetStockObject(NULL_BRUSH), sizeof nullBrush, &nullBrush);
  EXPECT_EQ(nullBrush.lbStyle, UINT(BS_NULL));
}

TEST(GdiObjects, CreateCompatibleBitmapHonoursTheLimits) {
  struct Case {
    int width, height;
    bool made;
  };
  const Case defaults[] = {
      {1, 1, true},       {3, 2, true},         {65535, 1, true},  {1, 65535, true}, {0, 1, false},
      {1, 0, false},      {-1, 4, false},       {4, -1, false},    {65536, 1, false}, {1, 65536, false},
      {40000, 40000, false},  // 6.4 GB: refused before anything is allocated
      {0x7FFFFFFF, 0x7FFFFFFF, false},
  };
  for (const Case& c : defaults) {
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, c.width, c.height);
    EXPECT_EQ(bitmap != nullptr, c.made) << c.width << "x" << c.height;
    DeleteObject(bitmap);
  }
  gdi::BitmapLimits small;
  small.maxDimension = 100;
  small.maxPixelBytes = 32 * 32 * 4;
  gdi::SetBitmapLimits(small);
  const Case lowered[] = {{32, 32, true}, {33, 32, false}, {100, 10, true}, {101, 1, false}, {1, 101, false}};
  for (const Case& c : lowered) {
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, c.width, c.height);
    EXPECT_EQ(bitmap != nullptr, c.made) << c.width << "x" << c.height << " under lowered limits";
    DeleteObject(bitmap);
  }
  gdi::SetBitmapLimits(gdi::BitmapLimits{});
}

TEST(GdiObjects, NewBitmapsAreZeroFilledAndFreedOnDelete) {
  size_t before = platform_test::LiveHandles(platform_test::HandleKind::Bitmap);
  HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 7, 5);
  EXPECT_EQ(platform_test::LiveHandles(platform_test::HandleKind::Bitmap), before + 1);
  int width = 0, height = 0;
  const uint32_t* pixels = platform_test::BitmapPixels(bitmap, &width, &height);
  ASSERT_TRUE(pixels);
  ASSERT_EQ(width * height, 35);
  for (int i = 0; i < 35; ++i) EXPECT_EQ(pixels[i], 0u);
  DeleteObject(bitmap);
  EXPECT_EQ(platform_test::LiveHandles(platform_test::HandleKind::Bitmap), before);
}

TEST(GdiObjects, AttributesKeepWhatIsSetAndRejectUnknownModes) {
  TestSurface s(3, 2);
  for (int mode = R2_BLACK; mode <= R2_WHITE; mode++) {
    int old = SetROP2(s.dc, mode);
    EXPECT_NE(old, 0);
    EXPECT_EQ(GetROP2(s.dc), mode);
  }
  EXPECT_EQ(SetROP2(s.dc, 0), 0);
  EXPECT_EQ(SetROP2(s.dc, 17), 0);
  EXPECT_EQ(GetROP2(s.dc), R2_WHITE);
  EXPECT_EQ(SetBkColor(s.dc, RGB(1, 2, 3)), RGB(255, 255, 255));
  EXPECT_EQ(GetBkColor(s.dc), RGB(1, 2, 3));
  EXPECT_EQ(SetBkMode(s.dc, TRANSPARENT), OPAQUE);
  EXPECT_EQ(SetBkMode(s.dc, 3), 0);
  EXPECT_EQ(GetBkMode(s.dc), TRANSPARENT);
  EXPECT_EQ(SetTextColor(s.dc, RGB(9, 9, 9)), RGB(0, 0, 0));
  EXPECT_EQ(GetTextColor(s.dc), RGB(9, 9, 9));
  POINT old{};
  EXPECT_TRUE(MoveToEx(s.dc, 5, -7, nullptr));
  EXPECT_TRUE(MoveToEx(s.dc, 1, 2, &old));
  EXPECT_EQ(old.x, 5);
  EXPECT_EQ(old.y, -7);

  const struct {
    int index, value;
  } caps[] = {{BITSPIXEL, 32}, {PLANES, 1}, {LOGPIXELSX, 96}, {LOGPIXELSY, 96}, {HORZRES, 3}, {VERTRES, 2}};
  for (const auto& c : caps) EXPECT_EQ(GetDeviceCaps(s.dc, c.index), c.value) << c.index;
}

}  // namespace
