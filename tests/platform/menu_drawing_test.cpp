// What an open menu looks like: the bar item highlighted, item texts inside
// their popup, check marks, submenu triangles, separators, grayed and
// selected items. Pixels are read from the screen as the user sees them.
#include <algorithm>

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

// The classic scheme's colours, as 0x00RRGGBB.
constexpr uint32_t kFace = 0xC0C0C0, kWhite = 0xFFFFFF, kShadow = 0x808080, kBlack = 0x000000, kNavy = 0x000080;

// A screen rectangle is all one colour.
void ExpectFilled(const RECT& r, uint32_t color, const char* what) {
  EXPECT_EQ(Count(r, color), (r.right - r.left) * (r.bottom - r.top)) << what;
}

// Where the pixels of a rectangle that pass a test lie; empty when none do.
RECT Bounds(const RECT& r, bool (*test)(uint32_t)) {
  std::vector<uint32_t> pixels;
  RECT found = {0, 0, 0, 0};
  if (!headless::ScreenRect(r, &pixels)) return found;
  int width = r.right - r.left;
  bool any = false;
  for (size_t i = 0; i < pixels.size(); ++i) {
    if (!test(pixels[i])) continue;
    LONG x = r.left + LONG(i % size_t(width)), y = r.top + LONG(i / size_t(width));
    found = any ? RECT{std::min(found.left, x), std::min(found.top, y), std::max(found.right, x + 1),
                       std::max(found.bottom, y + 1)}
                : RECT{x, y, x + 1, y + 1};
    any = true;
  }
  return found;
}

// Grey pixels lighter or darker than the menu face; black ink is darker than the shadow.
bool Light(uint32_t p) { return (p & 0xFF) > 0xC0 && ((p >> 8) & 0xFF) > 0xC0 && (p >> 16) > 0xC0; }
bool Dark(uint32_t p) { return (p & 0xFF) < 0xC0 && ((p >> 8) & 0xFF) < 0xC0 && (p >> 16) < 0xC0; }
bool Black(uint32_t p) { return (p & 0xFF) < 0x80 || ((p >> 8) & 0xFF) < 0x80 || (p >> 16) < 0x80; }
bool IsEmpty(const RECT& r) { return r.right <= r.left; }

// A grayed text is embossed: a white copy one pixel down and right under a shadow-coloured one.
void ExpectEmbossed(const RECT& r, const char* what) {
  RECT dark = Bounds(r, Dark), light = Bounds(r, Light);
  ASSERT_FALSE(IsEmpty(dark)) << what;
  // The shadow copy covers the light one where they overlap, so only the
  // light copy's right and bottom ends are sure to show.
  EXPECT_GT(light.left, dark.left) << what;
  EXPECT_GT(light.top, dark.top) << what;
  // The shadow copy's last column or row can be so faintly inked that it
  // reads lighter than the dark threshold: then the light copy ends two past.
  EXPECT_GE(light.right, dark.right + 1) << what;
  EXPECT_LE(light.right, dark.right + 2) << what;
  EXPECT_GE(light.bottom, dark.bottom + 1) << what;
  EXPECT_LE(light.bottom, dark.bottom + 2) << what;
  EXPECT_TRUE(IsEmpty(Bounds(r, Black))) << what << ": no black ink";
}

// The bar item in a one-pixel sunken edge, one pixel below the bar's top.
void ExpectSunken(const RECT& item, const char* what) {
  RECT r = {item.left, item.top + 1, item.right, item.bottom};
  ExpectFilled({r.left, r.top, r.right - 1, r.top + 1}, kShadow, what);
  ExpectFilled({r.left, r.top, r.left + 1, r.bottom - 1}, kShadow, what);
  ExpectFilled({r.left, r.bottom - 1, r.right, r.bottom}, kWhite, what);
  ExpectFilled({r.right - 1, r.top, r.right, r.bottom}, kWhite, what);
  EXPECT_EQ(Count(item, kNavy), 0) << what << ": no highlight colour";
  EXPECT_GT(CountInk({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}), 10) << what << ": black text";
}

void ExpectFlat(const RECT& item, const char* what) {
  ExpectFilled({item.left, item.top, item.right, item.top + 2}, kFace, what);
  ExpectFilled({item.left, item.top, item.left + 1, item.bottom}, kFace, what);
}

TEST(MenuDrawing, SystemColoursAreTheClassicScheme) {
  const struct {
    int index;
    uint32_t color;
  } cases[] = {{COLOR_MENU, kFace},      {COLOR_MENUBAR, kFace},        {COLOR_MENUTEXT, kBlack},
               {COLOR_HIGHLIGHT, kNavy}, {COLOR_HIGHLIGHTTEXT, kWhite}, {COLOR_GRAYTEXT, kShadow},
               {COLOR_BTNFACE, kFace},   {COLOR_BTNSHADOW, kShadow},    {COLOR_BTNHIGHLIGHT, kWhite},
               {COLOR_3DLIGHT, kFace},   {COLOR_3DDKSHADOW, kBlack}};
  for (const auto& c : cases) EXPECT_EQ(Sys(c.index), c.color) << "colour " << c.index;
}

// The popup's frame is the classic raised edge: a light (face-coloured) and a
// white line on the top and left, a black and a shadow line on the bottom and
// right (which own the corners), then a pixel of the menu colour.
TEST(MenuDrawing, PopupHasTheClassicRaisedEdge) {
  Frame f = MakeFrame();
  ClickItem(f, f.bar, kFile);
  headless::WhenIdle([&] {
    std::vector<HWND> popups = PopupWindows();
    ASSERT_EQ(popups.size(), 1u);
    RECT p;
    GetWindowRect(popups[0], &p);
    LONG l = p.left, t = p.top, r = p.right, b = p.bottom;
    const struct {
      RECT line;
      uint32_t color;
      const char* what;
    } lines[] = {
        {{l, t, r - 1, t + 1}, kFace, "outer top"},           {{l, t, l + 1, b - 1}, kFace, "outer left"},
        {{l, b - 1, r, b}, kBlack, "outer bottom"},           {{r - 1, t, r, b}, kBlack, "outer right"},
        {{l + 1, t + 1, r - 2, t + 2}, kWhite, "inner top"},  {{l + 1, t + 1, l + 2, b - 2}, kWhite, "inner left"},
        {{l + 1, b - 2, r - 1, b - 1}, kShadow, "inner bottom"}, {{r - 2, t + 1, r - 1, b - 1}, kShadow, "inner right"},
        {{l + 2, t + 2, r - 2, t + 3}, kFace, "space at the top"}, {{l + 2, t + 2, l + 3, b - 2}, kFace, "space at the left"},
        {{l + 2, b - 3, r - 2, b - 2}, kFace, "space at the bottom"}, {{r - 3, t + 2, r - 2, b - 2}, kFace, "space at the right"},
    };
    for (const auto& line : lines) ExpectFilled(line.line, line.color, line.what);
    headless::Key(VK_ESCAPE);
    headless::Key(VK_ESCAPE);
  });
  RunProgram();
  ExpectClosed();
}

TEST(MenuDrawing, OpenMenuShowsItsItems) {
  Frame f = MakeFrame();
  ClickItem(f, f.bar, kFile);
  headless::WhenIdle([&] { PointAt(f, f.file, 1); });  // "&Open" selected
  headless::WhenIdle([&] {
    testutil::SaveScreenshot("menu_file_open.bmp");
    // The open bar item is pressed in; the others stay flat.
    ExpectSunken(ItemRect(f, f.bar, kFile), "the open bar item");
    ExpectFlat(ItemRect(f, f.bar, kTools), "another bar item");
    // The selected item is navy over its whole rectangle, with white text;
    // every other pixel of it is a blend of the two.
    RECT open = ItemRect(f, f.file, 1), neu = ItemRect(f, f.file, 0);
    int area = (open.right - open.left) * (open.bottom - open.top);
    EXPECT_GT(Count(open, kNavy), area / 2);
    EXPECT_GT(Count(open, kWhite), 5);
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(headless::ScreenRect(open, &pixels));
    for (uint32_t p : pixels) {
      uint32_t red = p >> 16, green = (p >> 8) & 0xFF, blue = p & 0xFF;
      ASSERT_TRUE(red == green && blue >= red && blue >= 0x80) << std::hex << p;
    }
    EXPECT_EQ(Count(neu, kNavy), 0);
    // Texts are drawn in the text column, and nothing in the check column.
    EXPECT_GT(CountInk(Part(neu, 20, neu.right - neu.left - 20)), 10);
    EXPECT_EQ(CountInk(Part(neu, 0, 18)), 0);
    // Only the item with a submenu has the triangle at its right: 5 wide, 9 high.
    RECT saveAs = ItemRect(f, f.file, kSaveAs);
    EXPECT_EQ(CountInk(FromRight(saveAs, 14)), 25);  // 1+2+3+4+5+4+3+2+1
    EXPECT_EQ(CountInk(FromRight(neu, 14)), 0);
    // The separator is an etched line across the popup.
    RECT separator = ItemRect(f, f.file, 3);
    EXPECT_GT(Count(separator, Sys(COLOR_BTNSHADOW)), separator.right - separator.left - 4);
    EXPECT_GT(Count(separator, Sys(COLOR_BTNHIGHLIGHT)), separator.right - separator.left - 4);
    EXPECT_EQ(Count(separator, kBlack), 0);
    headless::Key(VK_ESCAPE);
    headless::Key(VK_ESCAPE);
  });
  RunProgram();
  ExpectClosed();
}

// Alt alone selects the first bar item: it is pressed in as an open one is.
TEST(MenuDrawing, BarItemSelectedFromTheKeyboardIsSunken) {
  Frame f = MakeFrame();
  headless::WhenIdle([&] { headless::Key(VK_MENU); });
  headless::WhenIdle([&] {
    EXPECT_TRUE(PopupWindows().empty());
    ExpectSunken(ItemRect(f, f.bar, kFile), "the selected bar item");
    ExpectFlat(ItemRect(f, f.bar, kTools), "another bar item");
    headless::Key(VK_RIGHT);
  });
  headless::WhenIdle([&] {
    ExpectFlat(ItemRect(f, f.bar, kFile), "the item left");
    ExpectSunken(ItemRect(f, f.bar, kTools), "the item selected next");
    headless::Key(VK_ESCAPE);
  });
  RunProgram();
  ExpectClosed();
  ExpectFlat(ItemRect(f, f.bar, kTools), "the bar once the menu is closed");
}

TEST(MenuDrawing, CheckMarksAndGrayedItems) {
  Frame f = MakeFrame();
  CheckMenuItem(f.bar, 421, MF_BYCOMMAND | MF_CHECKED);
  EnableMenuItem(f.bar, kRun, MF_BYPOSITION | MF_GRAYED);
  DrawMenuBar(f.window);
  ClickItem(f, f.bar, kTools);
  headless::WhenIdle([&] {
    testutil::SaveScreenshot("menu_tools_open.bmp");
    // A check mark is a tick in the check column: 7 rows, 21 pixels.
    RECT pointer = ItemRect(f, f.tools, 0), picker = ItemRect(f, f.tools, 1), checked = ItemRect(f, f.tools, 4);
    EXPECT_EQ(CountInk(Part(pointer, 0, 18)), 21);
    EXPECT_EQ(CountInk(Part(checked, 0, 18)), 21);
    EXPECT_EQ(CountInk(Part(picker, 0, 18)), 0);
    // Grayed items are embossed, in the popup and on the bar; enabled ones
    // have no light copy.
    ExpectEmbossed(ItemRect(f, f.tools, 3), "the grayed popup item");
    ExpectEmbossed(ItemRect(f, f.bar, kRun), "the grayed bar item");
    EXPECT_TRUE(IsEmpty(Bounds(picker, Light)));
    EXPECT_FALSE(IsEmpty(Bounds(picker, Black)));
    headless::Key(VK_ESCAPE);
    headless::Key(VK_ESCAPE);
  });
  RunProgram();
  ExpectClosed();
}

// A grayed item can be selected: the highlight with its text in the gray text colour.
TEST(MenuDrawing, SelectedGrayedItemKeepsItsGrayText) {
  Frame f = MakeFrame();
  ClickItem(f, f.bar, kTools);
  headless::WhenIdle([&] { PointAt(f, f.tools, 3); });
  headless::WhenIdle([&] {
    RECT grayed = ItemRect(f, f.tools, 3);
    EXPECT_GT(Count(grayed, kNavy), (grayed.right - grayed.left) * (grayed.bottom - grayed.top) / 2);
    EXPECT_GT(Count(grayed, kShadow), 5);
    EXPECT_EQ(Count(grayed, kWhite), 0);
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
