// Painting: invalidation, WM_PAINT and WM_ERASEBKGND, and what reaches the
// window's pixels (clipped to the update region and around children).
#include <gtest/gtest.h>

#include "temp_folder.h"
#include "window_test_util.h"

using testutil::log;
using testutil::Pixel;
using Messages = std::vector<std::string>;

namespace {

constexpr COLORREF kGreen = RGB(0, 200, 0);
bool fillWholeClient = false;
int paints = 0;

// Paints the whole client green when asked, whatever the update region is;
// the layer's clipping decides what changes.
LRESULT CALLBACK GreenPaintProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  log().Add(w, m, wp, lp);
  if (m == WM_PAINT) {
    ++paints;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w, &ps);
    if (fillWholeClient) {
      RECT r;
      GetClientRect(w, &r);
      HBRUSH green = CreateSolidBrush(kGreen);
      FillRect(dc, &r, green);
      DeleteObject(green);
    }
    EndPaint(w, &ps);
    return 0;
  }
  return DefWindowProcA(w, m, wp, lp);
}

struct Scene {
  HWND frame;
  HWND child;
};

// A captionless popup at (100, 100), 200 x 150, button face; a red child
// with a border at (20, 20), 60 x 40.
Scene MakeScene() {
  testutil::RegisterLoggingClass("Face", 0, HBRUSH(uintptr_t(COLOR_BTNFACE + 1)), GreenPaintProc);
  testutil::RegisterLoggingClass("Red", 0, CreateSolidBrush(RGB(255, 0, 0)));
  Scene s;
  s.frame = CreateWindowExA(0, "Face", "", WS_POPUP | WS_VISIBLE, 100, 100, 200, 150, nullptr, nullptr, nullptr,
                            nullptr);
  s.child = CreateWindowExA(0, "Red", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 20, 20, 60, 40, s.frame, nullptr,
                            nullptr, nullptr);
  log().names = {{s.frame, "frame"}, {s.child, "child"}};
  return s;
}

struct Probe {
  int x, y;
  COLORREF color;
};

void ExpectPixels(HWND w, const std::vector<Probe>& probes) {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  ASSERT_TRUE(headless::WindowPixels(w, &pixels, &width, &height));
  for (const Probe& p : probes) {
    ASSERT_TRUE(p.x < width && p.y < height);
    EXPECT_EQ(Pixel(p.color), pixels[size_t(p.y) * size_t(width) + size_t(p.x)]) << "at " << p.x << ", " << p.y;
  }
}

}  // namespace

TEST(PaintUpdate, ShowingPaintsBackgroundsBordersAndChildren) {
  Scene s = MakeScene();
  testutil::RunUntilIdle();
  ExpectPixels(s.frame, {{0, 0, GetSysColor(COLOR_BTNFACE)},
                         {199, 149, GetSysColor(COLOR_BTNFACE)},
                         {20, 20, RGB(0, 0, 0)},   // the child's border
                         {79, 59, RGB(0, 0, 0)},
                         {21, 21, RGB(255, 0, 0)}, // its background
                         {78, 58, RGB(255, 0, 0)},
                         {80, 60, GetSysColor(COLOR_BTNFACE)}});
  EXPECT_EQ(testutil::Pixel(GetSysColor(COLOR_BTNFACE)), headless::ScreenPixel(100, 100)) << "the screen shows the frame where it is";
  EXPECT_EQ(0x00FF0000u, headless::ScreenPixel(121, 121));
}

TEST(PaintUpdate, OneInvalidationGivesOnePaintAndEraseOnlyWhenAsked) {
  Scene s = MakeScene();
  testutil::RunUntilIdle();
  log().entries.clear();
  log().ignored.erase(WM_PAINT);
  log().ignored.erase(WM_ERASEBKGND);

  InvalidateRect(s.frame, nullptr, FALSE);
  InvalidateRect(s.frame, nullptr, FALSE);
  testutil::RunUntilIdle();
  Messages expected = {"frame WM_PAINT"};
  EXPECT_MESSAGES(expected, log().entries);

  log().entries.clear();
  RECT part = {0, 0, 10, 10};
  InvalidateRect(s.frame, &part, TRUE);
  testutil::RunUntilIdle();
  expected = {"frame WM_PAINT", "frame WM_ERASEBKGND"};
  EXPECT_MESSAGES(expected, log().entries);
}

TEST(PaintUpdate, PaintingIsClippedToTheUpdateRegionAndAroundChildren) {
  Scene s = MakeScene();
  testutil::RunUntilIdle();
  fillWholeClient = true;
  RECT corner = {0, 0, 10, 10};
  InvalidateRect(s.frame, &corner, FALSE);
  testutil::RunUntilIdle();
  ExpectPixels(s.frame, {{0, 0, kGreen}, {9, 9, kGreen}, {10, 10, GetSysColor(COLOR_BTNFACE)},
                         {150, 100, GetSysColor(COLOR_BTNFACE)}});

  InvalidateRect(s.frame, nullptr, FALSE);
  testutil::RunUntilIdle();
  ExpectPixels(s.frame, {{150, 100, kGreen}, {19, 19, kGreen}, {20, 20, RGB(0, 0, 0)}, {40, 40, RGB(255, 0, 0)}});
}

TEST(PaintUpdate, UpdateRectAndValidateRect) {
  Scene s = MakeScene();
  testutil::RunUntilIdle();
  RECT r;
  EXPECT_FALSE(GetUpdateRect(s.frame, &r, FALSE));
  RECT a = {10, 10, 20, 20};
  InvalidateRect(s.frame, &a, FALSE);
  ASSERT_TRUE(GetUpdateRect(s.frame, &r, FALSE));
  EXPECT_TRUE(EqualRect(&a, &r));
  ValidateRect(s.frame, nullptr);
  EXPECT_FALSE(GetUpdateRect(s.frame, &r, FALSE));
  paints = 0;
  testutil::RunUntilIdle();
  EXPECT_EQ(0, paints);
}

TEST(PaintUpdate, MovingAChildRepaintsWhatItUncovered) {
  Scene s = MakeScene();
  testutil::RunUntilIdle();
  MoveWindow(s.child, 100, 80, 60, 40, TRUE);
  testutil::RunUntilIdle();
  ExpectPixels(s.frame, {{40, 40, GetSysColor(COLOR_BTNFACE)},
                         {100, 80, RGB(0, 0, 0)},
                         {120, 100, RGB(255, 0, 0)}});
}

TEST(PaintUpdate, HidingAChildShowsTheParentBelowIt) {
  Scene s = MakeScene();
  testutil::RunUntilIdle();
  ShowWindow(s.child, SW_HIDE);
  testutil::RunUntilIdle();
  ExpectPixels(s.frame, {{40, 40, GetSysColor(COLOR_BTNFACE)}, {20, 20, GetSysColor(COLOR_BTNFACE)}});
}

TEST(PaintUpdate, GetDcDrawsAtOnceAndWindowFromDcKnowsTheWindow) {
  Scene s = MakeScene();
  testutil::RunUntilIdle();
  HDC dc = GetDC(s.child);
  EXPECT_EQ(s.child, WindowFromDC(dc));
  RECT r = {0, 0, 5, 5};
  HBRUSH green = CreateSolidBrush(kGreen);
  FillRect(dc, &r, green);
  DeleteObject(green);
  EXPECT_EQ(1, ReleaseDC(s.child, dc));
  EXPECT_EQ(0, ReleaseDC(s.child, dc)) << "a DC is released once";
  // The client DC starts inside the 1-pixel border.
  ExpectPixels(s.frame, {{20, 20, RGB(0, 0, 0)}, {21, 21, kGreen}, {25, 25, kGreen}, {26, 26, RGB(255, 0, 0)}});
}

TEST(PaintUpdate, ParentsPaintBeforeChildrenAndRedrawWindowReachesChildrenWhenAsked) {
  Scene s = MakeScene();
  testutil::RunUntilIdle();
  log().ignored.erase(WM_PAINT);
  log().ignored.erase(WM_ERASEBKGND);
  log().ignored.erase(WM_NCPAINT);
  log().entries.clear();
  InvalidateRect(s.child, nullptr, FALSE);
  RedrawWindow(s.frame, nullptr, nullptr, RDW_INVALIDATE);
  testutil::RunUntilIdle();
  Messages expected = {"frame WM_PAINT", "child WM_PAINT"};
  EXPECT_MESSAGES(expected, log().entries);

  log().entries.clear();
  RedrawWindow(s.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME | RDW_UPDATENOW);
  expected = {"frame WM_PAINT", "frame WM_ERASEBKGND", "child WM_PAINT", "child WM_NCPAINT", "child WM_ERASEBKGND"};
  EXPECT_MESSAGES(expected, log().entries) << "RDW_UPDATENOW paints before returning";

  log().entries.clear();
  RedrawWindow(s.child, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
  UpdateWindow(s.child);
  expected = {"child WM_PAINT", "child WM_NCPAINT"};
  EXPECT_MESSAGES(expected, log().entries);
}

TEST(PaintUpdate, TheHeadlessScreenSavesAsBmp) {
  Scene s = MakeScene();
  testutil::RunUntilIdle();
  testutil::TempFolder folder;
  std::string path = folder / "window.bmp";
  ASSERT_TRUE(headless::SaveWindowBmp(s.frame, path.c_str()));
  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_TRUE(f);
  unsigned char header[54] = {};
  ASSERT_EQ(54u, std::fread(header, 1, 54, f));
  std::fseek(f, 0, SEEK_END);
  long size = std::ftell(f);
  std::fclose(f);
  EXPECT_EQ('B', header[0]);
  EXPECT_EQ(200, header[18] | header[19] << 8);
  EXPECT_EQ(150, header[22] | header[23] << 8);
  EXPECT_EQ(54 + 600 * 150, size) << "24-bit rows of 200 pixels";
}
