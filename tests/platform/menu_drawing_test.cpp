// What an open menu looks like: the bar item highlighted, item texts inside
// their popup, check marks, submenu triangles, separators, grayed and
// selected items. Pixels are read from the screen as the user sees them.
#include "menu_fixture.h"
#include "screenshot.h"

namespace {

using namespace menutest;

uint32_t Sys(int color) { return testutil::Pixel(GetSysColor(color)); }

// How many pixels of a screen rectangle have the colour.
int Count(const RECT& r, uint32_t color) {
  std::vector<uint32_t> pixels;
  if (!headless::ScreenRect(r, &pixels)) return -1;
  int n = 0;
  for (uint32_t p : pixels) n += p == color;
  return n;
}

// The dark pixels of text and marks (darker than the 3D shadow colour).
int CountInk(const RECT& r) {
  std::vector<uint32_t> pixels;
  if (!headless::ScreenRect(r, &pixels)) return -1;
  int n = 0;
  for (uint32_t p : pixels) n += int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF) < 400;
  return n;
}

RECT Part(const RECT& r, int left, int right) { return {r.left + left, r.top, r.left + right, r.bottom}; }
RECT FromRight(const RECT& r, int width) { return {r.right - width, r.top, r.right, r.bottom}; }

TEST(MenuDrawing, OpenMenuShowsItsItems) {
  Frame f = MakeFrame();
  ClickItem(f, f.bar, kFile);
  headless::WhenIdle([&] { PointAt(f, f.file, 1); });  // "&Open" selected
  headless::WhenIdle([&] {
    testutil::SaveScreenshot("menu_file_open.bmp");
    uint32_t highlight = Sys(COLOR_HIGHLIGHT);
    // The open bar item is highlighted, the others are not.
    RECT file = ItemRect(f, f.bar, kFile), tools = ItemRect(f, f.bar, kTools);
    EXPECT_GT(Count(file, highlight), (file.right - file.left) * (file.bottom - file.top) / 2);
    EXPECT_EQ(Count(tools, highlight), 0);
    // The selected item is highlighted over its width; its neighbours are not.
    RECT open = ItemRect(f, f.file, 1), neu = ItemRect(f, f.file, 0);
    EXPECT_GT(Count(open, highlight), (open.right - open.left) * (open.bottom - open.top) / 2);
    EXPECT_EQ(Count(neu, highlight), 0);
    // Texts are drawn in the text column, and nothing in the check column.
    EXPECT_GT(CountInk(Part(neu, 20, neu.right - neu.left - 20)), 10);
    EXPECT_EQ(CountInk(Part(neu, 0, 18)), 0);
    // Only the item with a submenu has the triangle at its right.
    RECT saveAs = ItemRect(f, f.file, kSaveAs);
    EXPECT_EQ(CountInk(FromRight(saveAs, 14)), 16);  // 1+2+3+4+3+2+1
    EXPECT_EQ(CountInk(FromRight(neu, 14)), 0);
    // The separator is an etched line across the popup.
    RECT separator = ItemRect(f, f.file, 3);
    EXPECT_GT(Count(separator, Sys(COLOR_BTNSHADOW)), separator.right - separator.left - 4);
    EXPECT_EQ(CountInk(separator), 0);
    headless::Key(VK_ESCAPE);
    headless::Key(VK_ESCAPE);
  });
  RunProgram();
  ExpectClosed();
}

TEST(MenuDrawing, CheckMarksAndGrayedItems) {
  Frame f = MakeFrame();
  CheckMenuItem(f.bar, 421, MF_BYCOMMAND | MF_CHECKED);
  ClickItem(f, f.bar, kTools);
  headless::WhenIdle([&] {
    testutil::SaveScreenshot("menu_tools_open.bmp");
    // A check mark is a tick in the check column: 7 rows, 21 pixels.
    RECT pointer = ItemRect(f, f.tools, 0), picker = ItemRect(f, f.tools, 1), checked = ItemRect(f, f.tools, 4);
    EXPECT_EQ(CountInk(Part(pointer, 0, 18)), 21);
    EXPECT_EQ(CountInk(Part(checked, 0, 18)), 21);
    EXPECT_EQ(CountInk(Part(picker, 0, 18)), 0);
    // A grayed item's text is in the gray text colour, with no black in it.
    RECT grayed = ItemRect(f, f.tools, 3);
    EXPECT_GT(Count(grayed, Sys(COLOR_GRAYTEXT)), 5);
    EXPECT_EQ(Count(grayed, Sys(COLOR_MENUTEXT)), 0);
    // An enabled item is black; its anti-aliased edges may pass through the gray.
    EXPECT_GT(Count(picker, Sys(COLOR_MENUTEXT)), 5);
    EXPECT_LE(Count(picker, Sys(COLOR_GRAYTEXT)), 2);
    headless::Key(VK_ESCAPE);
    headless::Key(VK_ESCAPE);
  });
  RunProgram();
  ExpectClosed();
}

// The mnemonic is underlined: the lowest row of ink under "&File" is the
// underline of its F, wider than the letter's stem.
TEST(MenuDrawing, MnemonicsAreUnderlined) {
  Frame f = MakeFrame();
  RunProgram();
  uint32_t bar = Sys(COLOR_MENUBAR);
  RECT file = ItemRect(f, f.bar, kFile);
  std::vector<uint32_t> pixels;
  ASSERT_TRUE(headless::ScreenRect(file, &pixels));
  int width = file.right - file.left, lowest = -1, run = 0;
  for (int y = 0; y < file.bottom - file.top; ++y)
    for (int x = 0; x < width; ++x)
      if (pixels[size_t(y * width + x)] != bar) lowest = y;
  ASSERT_GE(lowest, 0);
  for (int x = 0, current = 0; x < width; ++x) {
    current = pixels[size_t(lowest * width + x)] != bar ? current + 1 : 0;
    run = std::max(run, current);
  }
  EXPECT_GE(run, 4);
}

// A popup that would leave the screen on the right moves back onto it, and a
// submenu that has no room to the right opens to the left of its parent.
TEST(MenuDrawing, PopupsStayOnScreen) {
  Frame f = MakeFrame();
  int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  RECT frame;
  GetWindowRect(f.window, &frame);
  RECT file = ItemRect(f, f.bar, kFile);
  // The File item ends 20 pixels before the right edge of the screen.
  int dx = screenWidth - 20 - file.right;
  MoveWindow(f.window, frame.left + dx, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
  ClickItem(f, f.bar, kFile);
  headless::WhenIdle([&] { ClickItem(f, f.file, kSaveAs); });
  headless::WhenIdle([&] {
    std::vector<HWND> popups = PopupWindows();
    ASSERT_EQ(popups.size(), 2u);
    for (HWND p : popups) {
      RECT r;
      GetWindowRect(p, &r);
      EXPECT_LE(r.right, screenWidth);
      EXPECT_GE(r.left, 0);
    }
    RECT parent = ItemRect(f, f.file, kSaveAs), child = ItemRect(f, f.saveAs, 0);
    EXPECT_LT(child.right, parent.left + 10);
    testutil::SaveScreenshot("menu_at_screen_edge.bmp");
    headless::Key(VK_ESCAPE);
    headless::Key(VK_ESCAPE);
    headless::Key(VK_ESCAPE);
  });
  RunProgram();
  ExpectClosed();
}

}  // namespace
