// List box input and looks: keys and typed letters as a table, clicks and
// double clicks with their notifications, dragging, the wheel and the
// scroll bar, and the colours of selection, focus and a disabled list.
#include "listbox_fixture.h"

#include "listbox.h"

#include <algorithm>

using listtest::MakeList;
using listtest::notifications;
using listtest::RowPoint;
using listtest::RunUntilIdle;

namespace {

using Strings = std::vector<std::string>;

// Twenty items "item 00" .. "item 19", five rows shown.
listtest::Fixture MakeLongList(DWORD style) {
  listtest::Fixture f = MakeList(style);
  for (int i = 0; i < 20; ++i) {
    char text[16];
    wsprintfA(text, "item %02d", i);
    SendMessageA(f.list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  return f;
}

int Selected(HWND list) { return int(SendMessageA(list, LB_GETCURSEL, 0, 0)); }
int Top(HWND list) { return int(SendMessageA(list, LB_GETTOPINDEX, 0, 0)); }

uint32_t Pixel(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// The list's pixels as the screen shows them, client coordinates.
struct Shot {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  uint32_t At(int x, int y) const { return pixels[size_t(y + 1) * size_t(width) + size_t(x + 1)]; }  // border 1
  int Count(int top, int bottom, uint32_t color) const {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < width - 2; ++x) n += At(x, y) == color;
    return n;
  }
  // The darkest and the brightest channel level in some rows: text is drawn
  // smoothed, so its colour shows at the cores of the strokes only.
  int Darkest(int top, int bottom) const {
    int level = 255;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < width - 2; ++x) level = std::min(level, Level(At(x, y), true));
    return level;
  }
  int Brightest(int top, int bottom) const {
    int level = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < width - 2; ++x) level = std::max(level, Level(At(x, y), false));
    return level;
  }
  static int Level(uint32_t p, bool darkest) {
    int r = int(p >> 16) & 255, g = int(p >> 8) & 255, b = int(p) & 255;
    return darkest ? std::max({r, g, b}) : std::min({r, g, b});
  }
};

Shot Capture(HWND list) {
  RunUntilIdle();
  Shot s;
  EXPECT_TRUE(headless::WindowPixels(list, &s.pixels, &s.width, &s.height));
  return s;
}

}  // namespace

TEST(ListBoxInput, KeysMoveTheSelectionAndScrollItIntoView) {
  struct Case {
    int selected, top;  // before
    unsigned key;
    int expectedSelected, expectedTop;
    bool notified;
  };
  const Case cases[] = {
      {-1, 0, VK_DOWN, 0, 0, true},    // nothing selected: the caret item
      {0, 0, VK_DOWN, 1, 0, true},
      {4, 0, VK_DOWN, 5, 1, true},     // past the last row: scrolls one
      {5, 1, VK_UP, 4, 1, true},
      {1, 1, VK_UP, 0, 0, true},
      {0, 0, VK_UP, 0, 0, false},      // at the top already
      {19, 15, VK_DOWN, 19, 15, false},
      {10, 6, VK_HOME, 0, 0, true},
      {3, 0, VK_END, 19, 15, true},
      {0, 0, VK_NEXT, 4, 0, true},     // a page is one row less than shown
      {4, 0, VK_NEXT, 8, 4, true},
      {8, 4, VK_PRIOR, 4, 4, true},
      {2, 0, VK_PRIOR, 0, 0, true},
      {17, 15, VK_NEXT, 19, 15, true},
      {7, 3, VK_LEFT, 7, 3, false},    // not a list key
  };
  for (const Case& c : cases) {
    listtest::Fixture f = MakeLongList(WS_VSCROLL | LBS_NOTIFY);
    SetFocus(f.list);
    SendMessageA(f.list, LB_SETTOPINDEX, WPARAM(c.top), 0);
    SendMessageA(f.list, LB_SETCURSEL, WPARAM(c.selected), 0);
    ASSERT_EQ(c.top, Top(f.list));
    RunUntilIdle();
    notifications().clear();
    headless::Key(c.key);
    RunUntilIdle();
    SCOPED_TRACE("from " + std::to_string(c.selected) + " key " + std::to_string(c.key));
    EXPECT_EQ(c.expectedSelected, Selected(f.list));
    EXPECT_EQ(c.expectedTop, Top(f.list));
    EXPECT_EQ(c.expectedTop, GetScrollPos(f.list, SB_VERT));
    EXPECT_EQ(c.notified ? Strings{"SELCHANGE"} : Strings{}, notifications());
    DestroyWindow(f.parent);
  }
}

TEST(ListBoxInput, ATypedLetterJumpsToTheNextItemStartingWithIt) {
  listtest::Fixture f = MakeList(LBS_NOTIFY | LBS_SORT);
  listtest::Add(f.list, {"apple", "Banana", "blueberry", "cherry", "bilberry", "\xC4\xFB\xED\xFF"});
  // banana bilberry blueberry cherry apple... sorted: apple Banana bilberry blueberry cherry [dynya]
  SetFocus(f.list);
  struct Step {
    const char* typed;
    int expected;
  };
  const Step steps[] = {
      {"b", 1}, {"b", 2}, {"B", 3}, {"b", 1},  // wraps back to the first b
      {"c", 4}, {"x", 4},                      // no item starts with x
      {"\xE4", 5},                             // a Cyrillic letter, either case
      {"a", 0},
  };
  for (const Step& s : steps) {
    headless::Type(s.typed);
    RunUntilIdle();
    EXPECT_EQ(s.expected, Selected(f.list)) << "typed " << s.typed;
  }
}

TEST(ListBoxInput, ClickSelectsAndDoubleClickReportsBoth) {
  listtest::Fixture f = MakeLongList(WS_VSCROLL | LBS_NOTIFY);
  POINT row2 = RowPoint(f, 2);
  headless::Click(row2.x, row2.y);
  RunUntilIdle();
  EXPECT_EQ(f.list, GetFocus());
  EXPECT_EQ(2, Selected(f.list));
  EXPECT_EQ((Strings{"SETFOCUS", "SELCHANGE"}), notifications());

  notifications().clear();
  headless::AdvanceTime(2000);      // long enough not to make a double click
  headless::Click(row2.x, row2.y);  // the same item again: no change to report
  RunUntilIdle();
  EXPECT_TRUE(notifications().empty()) << listtest::Join(notifications());

  notifications().clear();
  headless::AdvanceTime(2000);
  POINT row3 = RowPoint(f, 3);
  headless::DoubleClick(row3.x, row3.y);
  RunUntilIdle();
  EXPECT_EQ(3, Selected(f.list));
  EXPECT_EQ((Strings{"SELCHANGE", "DBLCLK"}), notifications());

  notifications().clear();
  SetFocus(f.other);
  EXPECT_EQ((Strings{"KILLFOCUS"}), notifications());
}

TEST(ListBoxInput, WithoutNotifyOnlyFocusIsReported) {
  listtest::Fixture f = MakeLongList(WS_VSCROLL);
  POINT row1 = RowPoint(f, 1);
  headless::DoubleClick(row1.x, row1.y);
  headless::Key(VK_DOWN);
  RunUntilIdle();
  EXPECT_EQ(2, Selected(f.list));
  EXPECT_EQ((Strings{"SETFOCUS"}), notifications());
}

TEST(ListBoxInput, ClickBelowTheLastItemSelectsNothing) {
  listtest::Fixture f = MakeList(LBS_NOTIFY);
  listtest::Add(f.list, {"one", "two"});
  POINT row4 = RowPoint(f, 4);
  headless::Click(row4.x, row4.y);
  RunUntilIdle();
  EXPECT_EQ(LB_ERR, Selected(f.list));
  EXPECT_EQ((Strings{"SETFOCUS"}), notifications());
}

TEST(ListBoxInput, DraggingFollowsThePointerAndScrollsPastTheEdge) {
  listtest::Fixture f = MakeLongList(WS_VSCROLL | LBS_NOTIFY);
  POINT row0 = RowPoint(f, 0);
  POINT row3 = RowPoint(f, 3);
  POINT below = RowPoint(f, 7);
  headless::MouseMove(row0.x, row0.y);
  headless::MouseDown(row0.x, row0.y);
  headless::MouseMove(row3.x, row3.y);
  RunUntilIdle();
  EXPECT_EQ(3, Selected(f.list));
  EXPECT_EQ(f.list, GetCapture());
  headless::MouseMove(below.x, below.y);
  headless::MouseMove(below.x, below.y + 1);
  headless::MouseUp(below.x, below.y + 1);
  RunUntilIdle();
  EXPECT_EQ(6, Selected(f.list)) << "one item past the rows shown at each move";
  EXPECT_EQ(2, Top(f.list));
  EXPECT_EQ(nullptr, GetCapture());
  EXPECT_EQ((Strings{"SETFOCUS", "SELCHANGE"}), notifications()) << "one change reported per press";
}

TEST(ListBoxInput, WheelAndScrollBarMoveTheRowsNotTheSelection) {
  listtest::Fixture f = MakeLongList(WS_VSCROLL | LBS_NOTIFY);
  SendMessageA(f.list, LB_SETCURSEL, 1, 0);
  SetFocus(f.list);
  notifications().clear();
  SendMessageA(f.list, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(short(-WHEEL_DELTA))), 0);
  EXPECT_EQ(3, Top(f.list)) << "a notch down scrolls three rows";
  SendMessageA(f.list, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(short(60))), 0);
  EXPECT_EQ(3, Top(f.list)) << "half a notch waits for the other half";
  SendMessageA(f.list, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(short(60))), 0);
  EXPECT_EQ(0, Top(f.list));
  SendMessageA(f.list, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(short(-10 * WHEEL_DELTA))), 0);
  EXPECT_EQ(15, Top(f.list)) << "never past the last page";

  // The down arrow at the bottom of the list's own scroll bar, then a
  // press in the trough above the thumb.
  RECT window;
  GetWindowRect(f.list, &window);
  int arrowX = window.right - 1 - GetSystemMetrics(SM_CXVSCROLL) / 2;
  SendMessageA(f.list, LB_SETTOPINDEX, 5, 0);
  RunUntilIdle();
  headless::Click(arrowX, window.bottom - 1 - GetSystemMetrics(SM_CYVSCROLL) / 2);
  RunUntilIdle();
  EXPECT_EQ(6, Top(f.list));
  headless::Click(arrowX, window.top + 1 + GetSystemMetrics(SM_CYVSCROLL) + 2);
  RunUntilIdle();
  EXPECT_EQ(1, Top(f.list)) << "a page up";
  EXPECT_EQ(1, Selected(f.list));
  EXPECT_TRUE(notifications().empty()) << listtest::Join(notifications());
}

TEST(ListBoxLooks, SelectionFocusAndDisabledColours) {
  listtest::Fixture f = MakeList(LBS_NOTIFY);
  listtest::Add(f.list, {"one", "two", "three"});
  SendMessageA(f.list, LB_SETCURSEL, 1, 0);
  int h = f.itemHeight;
  uint32_t highlight = Pixel(GetSysColor(COLOR_HIGHLIGHT));
  uint32_t window = Pixel(GetSysColor(COLOR_WINDOW));

  Shot unfocused = Capture(f.list);
  EXPECT_EQ(window, unfocused.At(1, 0)) << "row 0";
  EXPECT_EQ(highlight, unfocused.At(1, h)) << "row 1 top-left corner";
  EXPECT_EQ(highlight, unfocused.At(100, 2 * h - 1)) << "row 1 bottom";
  EXPECT_EQ(window, unfocused.At(1, 2 * h)) << "row 2";
  EXPECT_EQ(window, unfocused.At(1, 4 * h)) << "below the items";
  EXPECT_GT(unfocused.Brightest(h, 2 * h), 0xC0) << "white text on the highlight";
  EXPECT_LT(unfocused.Darkest(0, h), 0x40) << "black text on white";

  SetFocus(f.list);
  Shot focused = Capture(f.list);
  // The dots fall on every other pixel, counted from the window's origin.
  int dot = h % 2;
  EXPECT_EQ(highlight ^ 0xFFFFFF, focused.At(dot, h)) << "the dotted focus rectangle, inverted";
  EXPECT_EQ(highlight, focused.At(1 - dot, h));
  EXPECT_EQ(highlight ^ 0xFFFFFF, focused.At(0, h + 2 - dot));
  EXPECT_EQ(highlight, focused.At(2, h + 2)) << "only its edge";

  EnableWindow(f.list, FALSE);
  Shot disabled = Capture(f.list);
  EXPECT_EQ(0, disabled.Count(0, 3 * h, highlight)) << "no highlight in a disabled list";
  int darkest = disabled.Darkest(0, 3 * h);
  EXPECT_GE(darkest, Shot::Level(Pixel(GetSysColor(COLOR_GRAYTEXT)), true)) << "gray text, nothing darker";
  EXPECT_LT(darkest, 0xC0) << "but text there is";
}

TEST(ListBoxLooks, DrawItemsPaintsRowsFromTheTopItemAndFillsTheRestOfItsArea) {
  // The drawing the combo box's list shares, into a bitmap prefilled black
  // so that a write outside the area shows.
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 60, 50);
  ReleaseDC(nullptr, screen);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  RECT all = {0, 0, 60, 50};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));

  std::vector<listbox::Item> items(5);
  for (int i = 0; i < 5; ++i) items[size_t(i)].text = "W" + std::to_string(i);
  listbox::Look look;
  look.top = 1;
  look.itemHeight = 10;
  look.selected = 2;
  look.focus = 3;
  look.background = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  look.text = RGB(255, 0, 0);
  RECT area = {5, 5, 55, 42};  // rows of items 1, 2, 3 and part of 4; item 0 is scrolled away
  listbox::DrawItems(dc, area, items, look);

  auto at = [&](int x, int y) { return Pixel(GetPixel(dc, x, y)); };
  struct Probe {
    int x, y;
    uint32_t expected;
    const char* what;
  };
  uint32_t highlight = Pixel(GetSysColor(COLOR_HIGHLIGHT));
  const Probe probes[] = {
      {4, 5, 0, "left of the area"},       {55, 20, 0, "right of the area"},
      {30, 4, 0, "above"},                 {30, 42, 0, "below"},
      {54, 10, 0xFFFFFF, "row of item 1"}, {54, 15, highlight, "item 2 selected"},
      {54, 24, highlight, "its last line"}, {53, 25, 0x000000, "item 3: a focus dot"},
      {54, 25, 0xFFFFFF, "between the dots"}, {54, 41, 0xFFFFFF, "item 4, cut at the bottom"},
  };
  for (const Probe& p : probes) EXPECT_EQ(p.expected, at(p.x, p.y)) << p.what;
  int reddish = 0;
  for (int y = 5; y < 15; ++y)
    for (int x = 5; x < 55; ++x) reddish += at(x, y) != 0xFFFFFF && (at(x, y) & 0xFF0000) == 0xFF0000;
  EXPECT_GT(reddish, 5) << "text in the given colour";

  SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

// The wheel goes to the list under the pointer even while another window
// has the focus, as Windows 10 and later send it; it scrolls and leaves the
// focus and the selection alone. Away from the list it does nothing to it.
TEST(ListBoxInput, TheWheelScrollsTheListUnderThePointerWithoutTheFocus) {
  listtest::Fixture f = MakeLongList(WS_VSCROLL | LBS_NOTIFY);
  SendMessageA(f.list, LB_SETCURSEL, 1, 0);
  SetFocus(f.other);
  RunUntilIdle();
  RECT list;
  GetWindowRect(f.list, &list);
  headless::Wheel(list.left + 20, list.top + 10, -1);
  RunUntilIdle();
  EXPECT_EQ(3, Top(f.list));
  EXPECT_EQ(f.other, GetFocus());
  EXPECT_EQ(1, Selected(f.list));
  RECT other;
  GetWindowRect(f.other, &other);
  headless::Wheel(other.left + 5, other.top + 5, -1);
  RunUntilIdle();
  EXPECT_EQ(3, Top(f.list)) << "a turn over another window";
  DestroyWindow(f.parent);
}
