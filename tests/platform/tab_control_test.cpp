// The tab control: its messages, the notifications a click or a key sends to
// the parent, and what it shows, with a page window inside it.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "window_test_util.h"
#include "screenshot.h"

using testutil::Pixel;
using Messages = std::vector<std::string>;

namespace {

// The id goes to CreateWindowExA as the menu handle, which for a child window is its control id.
// It comes back as both idFrom and wParam of WM_NOTIFY, so Note can build the expected text from
// it.
const int kTabId = 1000;
// Both labels are bytes of code page 1251, which is why MakeScene asks for a font with
// RUSSIAN_CHARSET.
const char kPen[] = "\xCF\xE5\xF0\xEE";           // "Перо"
const char kBrush[] = "\xCA\xE8\xF1\xF2\xFC";     // "Кисть"

// What the parent hears: "<code> id=<idFrom> from=<tab|?>".
Messages notifications;
// ParentProc compares hwndFrom with this handle. MakeScene replaces it for each scene, so only the
// latest tab control is logged as "from=tab".
HWND loggedTab = nullptr;
// The parent's answer to TCN_SELCHANGING, where true forbids the change. MakeScene does not reset
// it, so a test that raises it has to lower it again.
bool refuseChange = false;

// Codes are negative numbers kept in a UINT. The cast prints one without a name here as that small
// negative number, for example NM_SETFOCUS as -7 and not 4294967289.
std::string CodeName(UINT code) {
  if (code == TCN_SELCHANGING) return "TCN_SELCHANGING";
  if (code == TCN_SELCHANGE) return "TCN_SELCHANGE";
  if (code == NM_CLICK) return "NM_CLICK";
  return std::to_string(int(code));
}

// Logs each WM_NOTIFY in order of arrival and leaves other messages to the default procedure. The
// id is logged from the header and from wParam, so a control that fills only one of them fails the
// comparison.
LRESULT CALLBACK ParentProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_NOTIFY) {
    auto* header = reinterpret_cast<const NMHDR*>(lp);
    notifications.push_back(CodeName(header->code) + " id=" + std::to_string(header->idFrom) +
                            " wParam=" + std::to_string(wp) + (header->hwndFrom == loggedTab ? " from=tab" : " from=?"));
    // Only this notification has an answer that matters: nonzero keeps the old selection.
    if (header->code == TCN_SELCHANGING) return refuseChange;
    return 0;
  }
  return DefWindowProcA(w, m, wp, lp);
}

// Bare handles with no destructor. The tab control uses the font without owning it, so the font
// must live as long as the control draws or measures with it.
struct Scene {
  HWND parent;
  HWND tab;
  HFONT font;
};

// A button-face popup at (100, 100), 400 x 200, holding a 290 x 160 tab
// control at (5, 5) with the two tabs of the pen and brush dialog.
Scene MakeScene(const std::vector<std::string>& labels = {kPen, kBrush}) {
  // A class background may be a system colour index plus one in place of a brush handle, hence the
  // + 1.
  testutil::RegisterLoggingClass("TabHost", 0, HBRUSH(uintptr_t(COLOR_BTNFACE + 1)), ParentProc);
  Scene s;
  s.parent = CreateWindowExA(0, "TabHost", "", WS_POPUP | WS_VISIBLE, 100, 100, 400, 200, nullptr, nullptr, nullptr,
                             nullptr);
  s.tab = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE, 5, 5, 290, 160, s.parent, HMENU(kTabId),
                          nullptr, nullptr);
  // A negative height asks for a character height of 11 pixels; a positive one would set the whole
  // cell height, leading included.
  s.font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, RUSSIAN_CHARSET, 0, 0, 0, 0, "MS Shell Dlg");
  SendMessageA(s.tab, WM_SETFONT, WPARAM(s.font), FALSE);
  // Each index equals the number of tabs so far, so the labels keep their order. An empty list
  // leaves the control without tabs.
  for (size_t i = 0; i < labels.size(); ++i) {
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(labels[i].c_str());
    SendMessageA(s.tab, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
  }
  // The pending messages of creation are run first and the log emptied after, so a test sees only
  // what it causes itself.
  loggedTab = s.tab;
  testutil::RunUntilIdle();
  notifications.clear();
  return s;
}

// The rectangle is in client coordinates of the tab control. For an index with no tab the test is
// marked failed, but it goes on with whatever the rectangle holds, initially zeros.
RECT ItemRect(HWND tab, int index) {
  RECT r = {};
  EXPECT_TRUE(SendMessageA(tab, TCM_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r)));
  return r;
}

// The screen point at the middle of a tab.
POINT TabCenter(HWND tab, int index) {
  RECT r = ItemRect(tab, index);
  POINT p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ClientToScreen(tab, &p);
  return p;
}

// The click is queued as input, and running the loop until idle delivers it. On return the
// selection and the log already show its effect.
void ClickTab(HWND tab, int index) {
  POINT p = TabCenter(tab, index);
  headless::Click(p.x, p.y);
  testutil::RunUntilIdle();
}

LRESULT CurSel(HWND tab) { return SendMessageA(tab, TCM_GETCURSEL, 0, 0); }

// Builds the exact line ParentProc logs for a notification from the tab control. The two formats
// must be changed together.
std::string Note(const char* code) {
  return std::string(code) + " id=" + std::to_string(kTabId) + " wParam=" + std::to_string(kTabId) + " from=tab";
}

}  // namespace

// Walks one control through insert, read, select and delete, each step resting on the state the
// last one left. The log is checked once at the end, so a notification from any of these messages
// fails the test.
TEST(TabControl, ItemsAndSelectionFollowTheMessages) {
  Scene s = MakeScene({});
  EXPECT_EQ(-1, CurSel(s.tab));
  EXPECT_EQ(-1, SendMessageA(s.tab, TCM_GETCURFOCUS, 0, 0));

  TCITEMA item = {};
  item.mask = TCIF_TEXT | TCIF_PARAM;
  const char* labels[] = {"one", "two", "three"};
  for (int i = 0; i < 3; ++i) {
    item.pszText = const_cast<char*>(labels[i]);
    item.lParam = 100 + i;
    EXPECT_EQ(i, SendMessageA(s.tab, TCM_INSERTITEMA, 10, reinterpret_cast<LPARAM>(&item)));  // past the end: appended
  }
  // An index of -1 is refused, unlike one past the end. The count of 3 below shows that neither
  // this call nor the null item added a tab.
  EXPECT_EQ(-1, SendMessageA(s.tab, TCM_INSERTITEMA, WPARAM(-1), reinterpret_cast<LPARAM>(&item)));
  EXPECT_EQ(-1, SendMessageA(s.tab, TCM_INSERTITEMA, 0, 0));
  EXPECT_EQ(3, SendMessageA(s.tab, TCM_GETITEMCOUNT, 0, 0));
  EXPECT_EQ(0, CurSel(s.tab));  // the first tab inserted is selected

  char text[8] = {};
  TCITEMA got = {};
  got.mask = TCIF_TEXT | TCIF_PARAM;
  got.pszText = text;
  got.cchTextMax = 4;  // "thr" and the terminator
  EXPECT_TRUE(SendMessageA(s.tab, TCM_GETITEMA, 2, reinterpret_cast<LPARAM>(&got)));
  EXPECT_STREQ("thr", text);
  // The third tab was given 100 + 2, so the value belongs to the tab even though its text was cut
  // short.
  EXPECT_EQ(102, got.lParam);
  EXPECT_FALSE(SendMessageA(s.tab, TCM_GETITEMA, 3, reinterpret_cast<LPARAM>(&got)));

  // TCM_SETCURSEL answers the previous selection and tells the parent nothing.
  EXPECT_EQ(0, SendMessageA(s.tab, TCM_SETCURSEL, 2, 0));
  EXPECT_EQ(2, CurSel(s.tab));
  EXPECT_EQ(2, SendMessageA(s.tab, TCM_GETCURFOCUS, 0, 0));
  // With three tabs the last index is 2, so 3 is out of range: the answer is -1 and the selection
  // stays.
  EXPECT_EQ(-1, SendMessageA(s.tab, TCM_SETCURSEL, 3, 0));
  EXPECT_EQ(2, CurSel(s.tab));

  // A tab inserted before the selected one moves the selection with its tab.
  item.pszText = const_cast<char*>("zero");
  EXPECT_EQ(0, SendMessageA(s.tab, TCM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
  // The selected tab "three" moves from index 2 to 3, and back to 2 once the new first tab is
  // deleted.
  EXPECT_EQ(3, CurSel(s.tab));
  EXPECT_TRUE(SendMessageA(s.tab, TCM_DELETEITEM, 0, 0));
  EXPECT_EQ(2, CurSel(s.tab));
  EXPECT_FALSE(SendMessageA(s.tab, TCM_DELETEITEM, 5, 0));
  // Deleting the selected tab leaves none selected.
  EXPECT_TRUE(SendMessageA(s.tab, TCM_DELETEITEM, 2, 0));
  EXPECT_EQ(-1, CurSel(s.tab));
  EXPECT_EQ(2, SendMessageA(s.tab, TCM_GETITEMCOUNT, 0, 0));
  EXPECT_TRUE(SendMessageA(s.tab, TCM_DELETEALLITEMS, 0, 0));
  EXPECT_EQ(0, SendMessageA(s.tab, TCM_GETITEMCOUNT, 0, 0));
  EXPECT_EQ(-1, CurSel(s.tab));
  RECT r;
  EXPECT_FALSE(SendMessageA(s.tab, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r)));
  EXPECT_TRUE(notifications.empty()) << testutil::Join(notifications);
}

// Compares tabs with each other and not with fixed pixel sizes, so the test does not depend on the
// exact metrics of the font.
TEST(TabControl, TabsAreSizedToTheirLabelsInOneRow) {
  Scene s = MakeScene({"W", "WWWWWW"});
  RECT a = ItemRect(s.tab, 0), b = ItemRect(s.tab, 1);
  EXPECT_EQ(a.right, b.left);
  EXPECT_EQ(a.top, b.top);
  EXPECT_EQ(a.bottom, b.bottom);
  EXPECT_GT(a.left, 0);
  // The factor is 3 and not 6 because each tab also has padding. With a letter of width w and
  // padding p, 6w + p exceeds 3(w + p) as soon as 3w exceeds 2p.
  EXPECT_GT(b.right - b.left, 3 * (a.right - a.left));
  // A larger font makes taller tabs.
  int height = a.bottom - a.top;
  HFONT big = CreateFontA(-24, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "MS Shell Dlg");
  SendMessageA(s.tab, WM_SETFONT, WPARAM(big), TRUE);
  EXPECT_GT(ItemRect(s.tab, 0).bottom - ItemRect(s.tab, 0).top, height);
  // The window goes first, as the tab control still has the big font selected for its labels.
  DestroyWindow(s.parent);
  DeleteObject(big);
  DeleteObject(s.font);
}

// FALSE turns the control's rectangle into the page area and TRUE does the reverse, both in place.
// The client rectangle is kept apart so that the round trip can be compared with it.
TEST(TabControl, AdjustRectGivesThePageAreaBelowTheTabsAndBack) {
  Scene s = MakeScene();
  RECT client;
  GetClientRect(s.tab, &client);
  RECT page = client;
  SendMessageA(s.tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&page));
  EXPECT_GT(page.top, ItemRect(s.tab, 0).bottom);
  EXPECT_GT(page.left, client.left);
  EXPECT_LT(page.right, client.right);
  EXPECT_LT(page.bottom, client.bottom);
  SendMessageA(s.tab, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&page));
  EXPECT_TRUE(EqualRect(&page, &client));
}

TEST(TabControl, AClickSendsSelChangingThenSelChangeToTheParent) {
  Scene s = MakeScene();
  ClickTab(s.tab, 1);
  EXPECT_EQ(1, CurSel(s.tab));
  Messages expected = {Note("TCN_SELCHANGING"), Note("TCN_SELCHANGE"), Note("NM_CLICK")};
  EXPECT_MESSAGES(expected, notifications);
  EXPECT_EQ(s.tab, GetFocus());  // the click focused the control

  // A click on the selected tab changes nothing.
  notifications.clear();
  ClickTab(s.tab, 1);
  EXPECT_MESSAGES(Messages{Note("NM_CLICK")}, notifications);

  // Beside the tabs and in the page area a click selects nothing.
  notifications.clear();
  RECT last = ItemRect(s.tab, 1);
  // In client coordinates of the 290 x 160 control: one point is 20 pixels right of the last tab,
  // the other well below the row. Neither may even send NM_CLICK.
  POINT beside = {last.right + 20, (last.top + last.bottom) / 2}, below = {20, 100};
  ClientToScreen(s.tab, &beside);
  ClientToScreen(s.tab, &below);
  headless::Click(beside.x, beside.y);
  headless::Click(below.x, below.y);
  testutil::RunUntilIdle();
  EXPECT_EQ(1, CurSel(s.tab));
  EXPECT_TRUE(notifications.empty()) << testutil::Join(notifications);
}

TEST(TabControl, TheParentCanRefuseTheChange) {
  Scene s = MakeScene();
  refuseChange = true;
  ClickTab(s.tab, 1);
  // Lowered only after ClickTab has run the queue, since the parent is asked while the click is
  // being handled. NM_CLICK still arrives, but TCN_SELCHANGE does not.
  refuseChange = false;
  EXPECT_EQ(0, CurSel(s.tab));
  EXPECT_MESSAGES((Messages{Note("TCN_SELCHANGING"), Note("NM_CLICK")}), notifications);
}

TEST(TabControl, ArrowsStepWithoutWrappingAndCtrlTabIsNoneOfItsKeys) {
  Scene s = MakeScene({"a", "b", "c"});
  SetFocus(s.tab);
  struct Step {
    std::function<void()> keys;
    LRESULT selection;
  };
  const Step steps[] = {
      {[] { headless::Key(VK_LEFT); }, 0},
      {[] { headless::Key(VK_RIGHT); }, 1},
      {[] { headless::Key(VK_RIGHT); }, 2},
      {[] { headless::Key(VK_RIGHT); }, 2},
      // A property sheet's key: the tab control leaves it alone.
      {[] { headless::KeyWith(VK_CONTROL, VK_TAB); }, 2},
      {[] { headless::Key(VK_LEFT); }, 1},
  };
  int changes = 0;
  for (const Step& step : steps) {
    LRESULT before = CurSel(s.tab);
    step.keys();
    testutil::RunUntilIdle();
    EXPECT_EQ(step.selection, CurSel(s.tab));
    if (step.selection != before) ++changes;
  }
  // Each change by key is announced as a click's is.
  Messages expected;
  for (int i = 0; i < changes; ++i) {
    expected.push_back(Note("TCN_SELCHANGING"));
    expected.push_back(Note("TCN_SELCHANGE"));
  }
  EXPECT_MESSAGES(expected, notifications);
}

// Unlike TCM_SETCURSEL, this message announces the change to the parent in the way a key does.
TEST(TabControl, SetCurFocusSelectsWithNotifications) {
  Scene s = MakeScene();
  SendMessageA(s.tab, TCM_SETCURFOCUS, 1, 0);
  EXPECT_EQ(1, CurSel(s.tab));
  EXPECT_EQ(1, SendMessageA(s.tab, TCM_GETCURFOCUS, 0, 0));
  EXPECT_MESSAGES((Messages{Note("TCN_SELCHANGING"), Note("TCN_SELCHANGE")}), notifications);
}

TEST(TabControl, APageInsideIsPaintedAboveTheBodyAndTheLabelsFitTheirTabs) {
  Scene s = MakeScene();
  // Selects the second tab, so below "brush" is the selected tab and "pen" the other one.
  ClickTab(s.tab, 1);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  testutil::RegisterLoggingClass("RedPage", 0, red);
  RECT area;
  GetClientRect(s.tab, &area);
  SendMessageA(s.tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  HWND page = CreateWindowExA(0, "RedPage", "", WS_CHILD | WS_VISIBLE, area.left, area.top, area.right - area.left,
                              area.bottom - area.top, s.tab, nullptr, nullptr, nullptr);
  // A repaint of the tab control alone must not paint over its page.
  InvalidateRect(s.tab, nullptr, TRUE);
  testutil::RunUntilIdle();
  testutil::SaveScreenshot("tab_control.bmp");

  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  ASSERT_TRUE(headless::WindowPixels(s.tab, &pixels, &width, &height));
  // Pixels are stored row by row from the top, in client coordinates as the checks below use them.
  auto at = [&](int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; };
  const uint32_t face = Pixel(GetSysColor(COLOR_BTNFACE)), highlight = Pixel(GetSysColor(COLOR_BTNHIGHLIGHT));
  const uint32_t dark = Pixel(GetSysColor(COLOR_3DDKSHADOW));
  EXPECT_EQ(Pixel(RGB(255, 0, 0)), at(area.left, area.top));
  // Right and bottom lie just outside the rectangle, so the last page pixel is one less in each
  // direction.
  EXPECT_EQ(Pixel(RGB(255, 0, 0)), at(area.right - 1, area.bottom - 1));
  // The page area's frame: light on the left, dark on the right and bottom.
  EXPECT_EQ(highlight, at(0, area.top + 10));
  EXPECT_EQ(dark, at(width - 1, area.top + 10));
  EXPECT_EQ(dark, at(width / 2, height - 1));
  // The selected tab joins the body: no frame line below it, unlike below
  // the other tab.
  RECT pen = ItemRect(s.tab, 0), brush = ItemRect(s.tab, 1);
  EXPECT_EQ(face, at((brush.left + brush.right) / 2, brush.bottom + 1));
  EXPECT_EQ(highlight, at((pen.left + pen.right) / 2, pen.bottom));
  // The selected tab stands higher than the other one.
  EXPECT_EQ(highlight, at((brush.left + brush.right) / 2, brush.top - 2));
  EXPECT_EQ(face, at((pen.left + pen.right) / 2, pen.top - 2));

  // Each label is drawn inside its tab, clear of the outline.
  for (int i = 0; i < 2; ++i) {
    RECT r = ItemRect(s.tab, i);
    // The bounds start inside out, so the first ink pixel sets all four. If inkRight is still -1
    // afterwards, no label was found.
    int inkLeft = width, inkRight = -1, inkTop = height, inkBottom = -1;
    // The scan covers all rows above the page and not just the tab's rectangle, so a label drawn
    // too high or too low is also found.
    for (int y = 0; y < area.top; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (at(x, y) == Pixel(GetSysColor(COLOR_BTNTEXT))) {
          inkLeft = std::min(inkLeft, x);
          inkRight = std::max(inkRight, x);
          inkTop = std::min(inkTop, y);
          inkBottom = std::max(inkBottom, y);
        }
    ASSERT_GE(inkRight, 0) << "no label on tab " << i;
    EXPECT_GE(inkLeft, r.left + 3) << i;
    EXPECT_LE(inkRight, r.right - 4) << i;
    EXPECT_GE(inkTop, r.top - 1) << i;
    EXPECT_LE(inkBottom, r.bottom - 2) << i;
  }
  DestroyWindow(page);
  DeleteObject(red);
}
