// System metrics, system colours and their brushes, and the rectangle helpers.
#include <gtest/gtest.h>

#include "window_test_util.h"

TEST(SystemMetrics, Win32ValuesAt96DpiAndTheScreenFromTheBackend) {
  headless::SetScreenSize(800, 600);
  struct Case {
    int index;
    int value;
  };
  std::vector<Case> cases = {{SM_CXSCREEN, 800}, {SM_CYSCREEN, 600},  {SM_CXVSCROLL, 17}, {SM_CYHSCROLL, 17},
                             {SM_CYCAPTION, 23}, {SM_CXBORDER, 1},    {SM_CYBORDER, 1},   {SM_CXEDGE, 2},
                             {SM_CYEDGE, 2},     {SM_CXICON, 32},     {SM_CYICON, 32},    {SM_CXSMICON, 16},
                             {SM_CYSMICON, 16},  {SM_CYMENU, 20},     {SM_CXDOUBLECLK, 4}, {SM_CYDOUBLECLK, 4},
                             {SM_CYVTHUMB, 17},  {SM_CXHTHUMB, 17},   {-1, 0},            {9999, 0}};
  for (const Case& c : cases) EXPECT_EQ(c.value, GetSystemMetrics(c.index)) << "index " << c.index;
}

TEST(SystemColors, ClassicColoursAndStockBrushesOfThem) {
  struct Case {
    int index;
    COLORREF color;
  };
  // COLORREF is 0x00BBGGRR: the highlight is navy, RGB(0, 0, 128).
  std::vector<Case> cases = {{COLOR_BTNFACE, 0xC0C0C0},      {COLOR_BTNSHADOW, 0x808080}, {COLOR_WINDOW, 0xFFFFFF},
                             {COLOR_WINDOWTEXT, 0},          {COLOR_HIGHLIGHT, 0x800000}, {COLOR_HIGHLIGHTTEXT, 0xFFFFFF},
                             {COLOR_MENU, 0xC0C0C0},         {COLOR_MENUBAR, 0xC0C0C0},   {COLOR_MENUTEXT, 0},
                             {COLOR_MENUHILIGHT, 0x800000},  {COLOR_GRAYTEXT, 0x808080},  {COLOR_BTNHIGHLIGHT, 0xFFFFFF},
                             {COLOR_3DDKSHADOW, 0x000000},   {COLOR_3DLIGHT, 0xC0C0C0},   {COLOR_APPWORKSPACE, 0x808080}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.color, GetSysColor(c.index)) << "colour " << c.index;
    HBRUSH brush = GetSysColorBrush(c.index);
    ASSERT_TRUE(brush);
    EXPECT_EQ(brush, GetSysColorBrush(c.index)) << "one brush per colour";
    DeleteObject(brush);
    LOGBRUSH record{};
    ASSERT_EQ(GetObjectA(brush, sizeof record, &record), int(sizeof record))
        << "a system colour brush survives DeleteObject";
    EXPECT_EQ(c.color, record.lbColor);
  }
  EXPECT_EQ(nullptr, GetSysColorBrush(-1));
  EXPECT_EQ(nullptr, GetSysColorBrush(200));
}

TEST(Rectangles, HelpersFollowWin32) {
  RECT a, b, r;
  SetRect(&a, 0, 0, 10, 10);
  SetRect(&b, 5, 5, 20, 20);
  EXPECT_TRUE(IntersectRect(&r, &a, &b));
  RECT expected = {5, 5, 10, 10};
  EXPECT_TRUE(EqualRect(&expected, &r));
  RECT far = {30, 30, 40, 40};
  EXPECT_FALSE(IntersectRect(&r, &a, &far));
  EXPECT_TRUE(IsRectEmpty(&r)) << "no intersection leaves an empty rectangle";
  EXPECT_TRUE(UnionRect(&r, &a, &b));
  expected = {0, 0, 20, 20};
  EXPECT_TRUE(EqualRect(&expected, &r));
  RECT empty = {3, 3, 3, 9};
  EXPECT_TRUE(UnionRect(&r, &empty, &a));
  EXPECT_TRUE(EqualRect(&a, &r)) << "an empty rectangle adds nothing";
  EXPECT_TRUE(PtInRect(&a, {0, 0}));
  EXPECT_FALSE(PtInRect(&a, {10, 5})) << "the right edge is outside";
  EXPECT_FALSE(PtInRect(&a, {5, 10})) << "the bottom edge is outside";
  OffsetRect(&a, 2, 3);
  expected = {2, 3, 12, 13};
  EXPECT_TRUE(EqualRect(&expected, &a));
  InflateRect(&a, -1, 2);
  expected = {3, 1, 11, 15};
  EXPECT_TRUE(EqualRect(&expected, &a));
  CopyRect(&r, &a);
  EXPECT_TRUE(EqualRect(&a, &r));
  SetRectEmpty(&r);
  EXPECT_TRUE(IsRectEmpty(&r));
  RECT inverted = {10, 10, 0, 0};
  EXPECT_TRUE(IsRectEmpty(&inverted));
  EXPECT_TRUE(IsRectEmpty(nullptr));
  EXPECT_FALSE(SetRect(nullptr, 0, 0, 1, 1));
  EXPECT_FALSE(EqualRect(nullptr, &a));
}
