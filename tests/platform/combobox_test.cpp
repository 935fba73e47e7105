// The drop-down list combo box: its item messages, sorting, and the user's
// ways of opening, choosing and cancelling, by mouse and keys, with the
// notifications the parent hears.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "window_test_util.h"
#include "screenshot.h"

using testutil::Pixel;
using Messages = std::vector<std::string>;

namespace {

const int kComboId = 1007;
const char* const kHatches[] = {"HS_BDIAGONAL", "HS_CROSS", "HS_DIAGCROSS", "HS_FDIAGONAL", "HS_HORIZONTAL",
                                "HS_VERTICAL"};

Messages heard;  // what the parent hears: notification names, and clicks that reach it

std::string CodeName(WORD code) {
  switch (code) {
    case CBN_SELCHANGE: return "CBN_SELCHANGE";
    case CBN_SETFOCUS: return "CBN_SETFOCUS";
    case CBN_KILLFOCUS: return "CBN_KILLFOCUS";
    case CBN_DROPDOWN: return "CBN_DROPDOWN";
    case CBN_CLOSEUP: return "CBN_CLOSEUP";
    case CBN_SELENDOK: return "CBN_SELENDOK";
    case CBN_SELENDCANCEL: return "CBN_SELENDCANCEL";
    default: return std::to_string(code);
  }
}

HWND loggedCombo = nullptr;

LRESULT CALLBACK ParentProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_COMMAND && LOWORD(wp) == kComboId) {
    heard.push_back(CodeName(HIWORD(wp)) + (HWND(lp) == loggedCombo ? "" : " from=?"));
    return 0;
  }
  if (m == WM_LBUTTONDOWN) heard.push_back("parent WM_LBUTTONDOWN");
  return DefWindowProcA(w, m, wp, lp);
}

struct Scene {
  HWND parent;
  HWND combo;
  HFONT font;
};

// A button-face popup at (100, 100), 300 x 220, with the brush page's combo
// box at (20, 20): 110 wide and 117 high with its list (72 dialog units),
// holding the six hatch names added in the program's order.
Scene MakeScene(DWORD extraStyle = CBS_SORT, bool fill = true) {
  testutil::RegisterLoggingClass("ComboHost", 0, HBRUSH(uintptr_t(COLOR_BTNFACE + 1)), ParentProc);
  Scene s;
  s.parent = CreateWindowExA(0, "ComboHost", "", WS_POPUP | WS_VISIBLE, 100, 100, 300, 220, nullptr, nullptr,
                             nullptr, nullptr);
  s.combo = CreateWindowExA(0, "ComboBox", "",
                            WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_HASSTRINGS |
                                CBS_AUTOHSCROLL | extraStyle,
                            20, 20, 110, 117, s.parent, HMENU(kComboId), nullptr, nullptr);
  s.font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, RUSSIAN_CHARSET, 0, 0, 0, 0, "MS Shell Dlg");
  SendMessageA(s.combo, WM_SETFONT, WPARAM(s.font), FALSE);
  if (fill)
    for (const char* name : kHatches) SendMessageA(s.combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  loggedCombo = s.combo;
  testutil::RunUntilIdle();
  heard.clear();
  return s;
}

LRESULT CurSel(HWND combo) { return SendMessageA(combo, CB_GETCURSEL, 0, 0); }
bool Dropped(HWND combo) { return SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; }

RECT ScreenRectOf(HWND w) {
  RECT r;
  GetWindowRect(w, &r);
  return r;
}

// The open list: the window just below the box.
HWND ListOf(HWND combo) {
  RECT box = ScreenRectOf(combo);
  HWND list = WindowFromPoint({box.left + 5, box.bottom + 3});
  return list && list != GetParent(combo) ? list : nullptr;
}

// The screen point in the middle of list row `row`, the list having `rows` rows.
POINT RowCenter(HWND list, int row, int rows) {
  RECT client;
  GetClientRect(list, &client);
  int height = client.bottom / rows;
  POINT p = {client.right / 2, row * height + height / 2};
  ClientToScreen(list, &p);
  return p;
}

POINT BoxText(HWND combo) {
  RECT r = ScreenRectOf(combo);
  return {r.left + 15, (r.top + r.bottom) / 2};
}

POINT Arrow(HWND combo) {
  RECT r = ScreenRectOf(combo);
  return {r.right - 6, (r.top + r.bottom) / 2};
}

void Click(POINT p) {
  headless::Click(p.x, p.y);
  testutil::RunUntilIdle();
}

std::string Text(HWND combo, int index) {
  char buffer[64] = {};
  LRESULT n = SendMessageA(combo, CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(buffer));
  return n == CB_ERR ? "<CB_ERR>" : buffer;
}

}  // namespace

TEST(ComboBox, SortedAddsPutTheHatchNamesAtTheirTableIndexes) {
  Scene s = MakeScene(CBS_SORT, false);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(i, SendMessageA(s.combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kHatches[i])));
  for (int i = 0; i < 6; ++i) EXPECT_EQ(kHatches[i], Text(s.combo, i));
  EXPECT_EQ(6, SendMessageA(s.combo, CB_GETCOUNT, 0, 0));
}

TEST(ComboBox, SortingIgnoresCaseInLatinAndCyrillic) {
  struct Case {
    DWORD style;
    std::vector<std::string> added, expected;
  };
  const Case cases[] = {
      {CBS_SORT,
       {"beta", "Alpha", "gamma", "ALPHA2", "\xC1\xE5\xF2\xE0", "\xE0\xEB\xFC\xF4\xE0", "\xB8\xE6", "\xC6\xF3\xEA",
        "\xC5\xEB\xFC", "HS_2", "hs_10"},
       // "Alpha" "ALPHA2" "beta" "gamma" "hs_10" "HS_2" "альфа" "Бета" "Ель" "ёж" "Жук"
       {"Alpha", "ALPHA2", "beta", "gamma", "hs_10", "HS_2", "\xE0\xEB\xFC\xF4\xE0", "\xC1\xE5\xF2\xE0",
        "\xC5\xEB\xFC", "\xB8\xE6", "\xC6\xF3\xEA"}},
      {0, {"b", "a", "c"}, {"b", "a", "c"}},  // without CBS_SORT, in the order added
  };
  for (const Case& c : cases) {
    Scene s = MakeScene(c.style, false);
    for (const std::string& text : c.added) SendMessageA(s.combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    std::vector<std::string> got;
    for (size_t i = 0; i < c.added.size(); ++i) got.push_back(Text(s.combo, int(i)));
    EXPECT_EQ(c.expected, got);
    DestroyWindow(s.parent);
    DeleteObject(s.font);
  }
}

TEST(ComboBox, ItemMessagesAnswerAsWin32AndNotifyNothing) {
  Scene s = MakeScene();
  EXPECT_EQ(CB_ERR, CurSel(s.combo));
  char buffer[32] = "untouched";
  EXPECT_EQ(0, SendMessageA(s.combo, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer)));
  EXPECT_STREQ("", buffer);

  struct Call {
    UINT message;
    WPARAM wParam;
    const char* text;  // lParam, when the message takes a text
    LRESULT result;
    LRESULT selectionAfter;
  };
  const Call calls[] = {
      {CB_SETCURSEL, 2, nullptr, 2, 2},
      {CB_SETCURSEL, WPARAM(-1), nullptr, CB_ERR, CB_ERR},  // -1 clears
      {CB_SETCURSEL, 4, nullptr, 4, 4},
      {CB_SETCURSEL, 6, nullptr, CB_ERR, CB_ERR},  // out of range clears too
      {CB_GETLBTEXTLEN, 4, nullptr, 13, CB_ERR},
      {CB_GETLBTEXTLEN, 6, nullptr, CB_ERR, CB_ERR},
      {CB_FINDSTRING, WPARAM(-1), "hs_d", 2, CB_ERR},  // a prefix, without regard to case
      {CB_FINDSTRING, 2, "HS_", 3, CB_ERR},            // starts after the item given
      {CB_FINDSTRING, 5, "HS_", 0, CB_ERR},            // and wraps around
      {CB_FINDSTRING, WPARAM(-1), "HS_Z", CB_ERR, CB_ERR},
      {CB_SELECTSTRING, WPARAM(-1), "hs_v", 5, 5},
      {CB_SELECTSTRING, WPARAM(-1), "nothing", CB_ERR, 5},  // keeps the selection
      {CB_INSERTSTRING, 1, "inserted", 1, 6},               // at the index given, moving the selection along
      {CB_INSERTSTRING, WPARAM(-1), "last", 7, 6},
      {CB_INSERTSTRING, 9, "far", CB_ERR, 6},
      {CB_DELETESTRING, 0, nullptr, 7, 5},  // answers the count left
      {CB_DELETESTRING, 5, nullptr, 6, CB_ERR},  // the selected item: none is selected
      {CB_DELETESTRING, 6, nullptr, CB_ERR, CB_ERR},
      {CB_GETCOUNT, 0, nullptr, 6, CB_ERR},
  };
  for (const Call& call : calls) {
    LRESULT result = SendMessageA(s.combo, call.message, call.wParam, reinterpret_cast<LPARAM>(call.text));
    EXPECT_EQ(call.result, result) << "message " << std::hex << call.message << " wParam " << std::dec
                                   << int(call.wParam) << (call.text ? call.text : "");
    EXPECT_EQ(call.selectionAfter, CurSel(s.combo)) << "after message " << std::hex << call.message;
  }

  SendMessageA(s.combo, CB_SETCURSEL, 0, 0);
  EXPECT_EQ(8, SendMessageA(s.combo, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer)));
  EXPECT_STREQ("inserted", buffer);
  EXPECT_EQ("<CB_ERR>", Text(s.combo, 6));
  EXPECT_TRUE(SendMessageA(s.combo, CB_SETITEMDATA, 2, 0x1234) != CB_ERR);
  EXPECT_EQ(0x1234, SendMessageA(s.combo, CB_GETITEMDATA, 2, 0));
  EXPECT_EQ(0, SendMessageA(s.combo, CB_GETITEMDATA, 3, 0));
  EXPECT_EQ(CB_ERR, SendMessageA(s.combo, CB_SETITEMDATA, 6, 1));
  EXPECT_EQ(CB_ERR, SendMessageA(s.combo, CB_GETITEMDATA, 6, 0));
  EXPECT_EQ(0, SendMessageA(s.combo, CB_RESETCONTENT, 0, 0));
  EXPECT_EQ(0, SendMessageA(s.combo, CB_GETCOUNT, 0, 0));
  EXPECT_EQ(CB_ERR, CurSel(s.combo));
  EXPECT_TRUE(heard.empty()) << testutil::Join(heard);
}

TEST(ComboBox, TheBoxIsOneLineHighAndTheListTakesTheRestOfTheHeight) {
  Scene s = MakeScene();
  RECT box = ScreenRectOf(s.combo);
  int boxHeight = box.bottom - box.top;
  EXPECT_GT(boxHeight, 14);
  EXPECT_LT(boxHeight, 30);
  EXPECT_EQ(110, box.right - box.left);
  // The style's scroll bar is the list's, not the box's.
  RECT client;
  GetClientRect(s.combo, &client);
  EXPECT_EQ(110, client.right);

  EXPECT_TRUE(SendMessageA(s.combo, CB_SHOWDROPDOWN, TRUE, 0));
  testutil::RunUntilIdle();
  ASSERT_TRUE(Dropped(s.combo));
  HWND list = ListOf(s.combo);
  ASSERT_NE(nullptr, list);
  RECT r = ScreenRectOf(list);
  EXPECT_EQ(box.bottom, r.top);
  EXPECT_EQ(box.left, r.left);
  EXPECT_EQ(box.right, r.right);
  EXPECT_LE(r.bottom - r.top, 117 - boxHeight);
  // All six items fit, so there is no scroll bar: the client is the list less its border.
  GetClientRect(list, &client);
  EXPECT_EQ(r.right - r.left - 2, client.right);
  EXPECT_EQ(0, client.bottom % 6);
  // CB_GETITEMHEIGHT: 0 for the list's rows, -1 for the field inside the box's border.
  EXPECT_EQ(client.bottom / 6, SendMessageA(s.combo, CB_GETITEMHEIGHT, 0, 0));
  EXPECT_EQ(boxHeight - 4, SendMessageA(s.combo, CB_GETITEMHEIGHT, WPARAM(-1), 0));
  EXPECT_NE(GetActiveWindow(), list);  // the list never takes activation
  EXPECT_MESSAGES(Messages{"CBN_DROPDOWN"}, heard);

  EXPECT_TRUE(SendMessageA(s.combo, CB_SHOWDROPDOWN, FALSE, 0));
  EXPECT_FALSE(Dropped(s.combo));
  EXPECT_FALSE(IsWindowVisible(list));
  EXPECT_EQ(nullptr, ListOf(s.combo));
}

TEST(ComboBox, ALongListScrollsToShowTheSelection) {
  Scene s = MakeScene(0, false);
  for (int i = 0; i < 20; ++i) {
    std::string text = "item " + std::to_string(i);
    SendMessageA(s.combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  SendMessageA(s.combo, CB_SETCURSEL, 15, 0);
  SendMessageA(s.combo, CB_SHOWDROPDOWN, TRUE, 0);
  testutil::RunUntilIdle();
  HWND list = ListOf(s.combo);
  ASSERT_NE(nullptr, list);
  RECT r = ScreenRectOf(list), client;
  GetClientRect(list, &client);
  EXPECT_LT(client.right, r.right - r.left - 2 - 10);  // room for the scroll bar
  EXPECT_GT(GetScrollPos(list, SB_VERT), 0);
  // Clicking the row under the mouse chooses exactly the item drawn there.
  int rows = 0, height = 0;
  for (int h = 10; h < 30 && !rows; ++h)
    if (client.bottom % h == 0 && client.bottom / h < 20) rows = client.bottom / h, height = h;
  ASSERT_GT(rows, 0);
  int top = GetScrollPos(list, SB_VERT);
  Click(RowCenter(list, 0, rows));
  EXPECT_EQ(top, CurSel(s.combo));
}

// A click on the open list's scroll bar scrolls it, leaving it open and the
// selection alone; the list has the mouse back after, so a click on a row
// still chooses.
TEST(ComboBox, TheOpenListsScrollBarScrollsItAndKeepsItOpen) {
  Scene s = MakeScene(0, false);
  for (int i = 0; i < 20; ++i) {
    std::string text = "item " + std::to_string(i);
    SendMessageA(s.combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  SendMessageA(s.combo, CB_SETCURSEL, 0, 0);
  Click(Arrow(s.combo));
  HWND list = ListOf(s.combo);
  ASSERT_NE(nullptr, list);
  RECT r = ScreenRectOf(list);
  int arrow = GetSystemMetrics(SM_CYVSCROLL);
  POINT down = {r.right - 1 - GetSystemMetrics(SM_CXVSCROLL) / 2, r.bottom - 1 - arrow / 2};
  Click(down);
  Click(down);
  EXPECT_EQ(2, GetScrollPos(list, SB_VERT)) << "a row an arrow click";
  EXPECT_TRUE(Dropped(s.combo));
  EXPECT_EQ(0, CurSel(s.combo));
  EXPECT_EQ(list, GetCapture());
  heard.clear();
  RECT client;
  GetClientRect(list, &client);
  int rows = int(SendMessageA(s.combo, CB_GETITEMHEIGHT, 0, 0));
  rows = rows > 0 ? client.bottom / rows : 1;
  Click(RowCenter(list, 0, rows));
  EXPECT_FALSE(Dropped(s.combo));
  EXPECT_EQ(2, CurSel(s.combo)) << "the row drawn at the top";
  EXPECT_MESSAGES((Messages{"CBN_SELENDOK", "CBN_CLOSEUP", "CBN_SELCHANGE"}), heard);
}

// Over the open list the wheel scrolls its rows and keeps the highlight and
// the selection; over the closed box it steps the selection, as in Win32.
TEST(ComboBox, TheWheelScrollsTheOpenListAndStepsTheClosedBox) {
  Scene s = MakeScene(0, false);
  for (int i = 0; i < 20; ++i) {
    std::string text = "item " + std::to_string(i);
    SendMessageA(s.combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  SendMessageA(s.combo, CB_SETCURSEL, 0, 0);
  Click(Arrow(s.combo));
  HWND list = ListOf(s.combo);
  ASSERT_NE(nullptr, list);
  RECT r = ScreenRectOf(list);
  headless::Wheel(r.left + 10, r.top + 10, -1);
  testutil::RunUntilIdle();
  EXPECT_EQ(3, GetScrollPos(list, SB_VERT)) << "three rows a notch";
  EXPECT_TRUE(Dropped(s.combo));
  EXPECT_EQ(0, CurSel(s.combo));
  headless::Key(VK_ESCAPE);
  testutil::RunUntilIdle();
  POINT box = BoxText(s.combo);
  headless::Wheel(box.x, box.y, -1);
  testutil::RunUntilIdle();
  EXPECT_EQ(1, CurSel(s.combo));
  EXPECT_FALSE(Dropped(s.combo));
}

TEST(ComboBox, MouseOpensChoosesAndCancels) {
  Scene s = MakeScene();
  SendMessageA(s.combo, CB_SETCURSEL, 1, 0);

  // A click on the box opens the list; a click on an item chooses it.
  Click(BoxText(s.combo));
  EXPECT_TRUE(Dropped(s.combo));
  EXPECT_EQ(s.combo, GetFocus());
  HWND list = ListOf(s.combo);
  ASSERT_NE(nullptr, list);
  Click(RowCenter(list, 4, 6));
  EXPECT_FALSE(Dropped(s.combo));
  EXPECT_EQ(4, CurSel(s.combo));
  EXPECT_MESSAGES((Messages{"CBN_SETFOCUS", "CBN_DROPDOWN", "CBN_SELENDOK", "CBN_CLOSEUP", "CBN_SELCHANGE"}),
                  heard);

  // The arrow opens too; a click away closes without a change, and is not
  // passed on to the window under it.
  heard.clear();
  Click(Arrow(s.combo));
  EXPECT_TRUE(Dropped(s.combo));
  RECT parent = ScreenRectOf(s.parent);
  Click({parent.right - 20, parent.bottom - 20});
  EXPECT_FALSE(Dropped(s.combo));
  EXPECT_EQ(4, CurSel(s.combo));
  EXPECT_MESSAGES((Messages{"CBN_DROPDOWN", "CBN_SELENDCANCEL", "CBN_CLOSEUP"}), heard);

  // A click on the box while it is open closes it.
  heard.clear();
  Click(BoxText(s.combo));
  Click(BoxText(s.combo));
  EXPECT_FALSE(Dropped(s.combo));
  EXPECT_MESSAGES((Messages{"CBN_DROPDOWN", "CBN_SELENDCANCEL", "CBN_CLOSEUP"}), heard);

  // Choosing the item already selected sends no CBN_SELCHANGE.
  heard.clear();
  Click(BoxText(s.combo));
  Click(RowCenter(ListOf(s.combo), 4, 6));
  EXPECT_MESSAGES((Messages{"CBN_DROPDOWN", "CBN_SELENDOK", "CBN_CLOSEUP"}), heard);

  // Press on the box, drag onto an item and release there: chosen.
  heard.clear();
  POINT box = BoxText(s.combo);
  headless::MouseDown(box.x, box.y);
  testutil::RunUntilIdle();
  POINT item = RowCenter(ListOf(s.combo), 2, 6);
  headless::MouseMove(item.x, item.y);
  headless::MouseUp(item.x, item.y);
  testutil::RunUntilIdle();
  EXPECT_FALSE(Dropped(s.combo));
  EXPECT_EQ(2, CurSel(s.combo));
  EXPECT_MESSAGES((Messages{"CBN_DROPDOWN", "CBN_SELENDOK", "CBN_CLOSEUP", "CBN_SELCHANGE"}), heard);
}

TEST(ComboBox, TheHighlightFollowsTheMouse) {
  Scene s = MakeScene();
  SendMessageA(s.combo, CB_SETCURSEL, 0, 0);
  Click(BoxText(s.combo));
  HWND list = ListOf(s.combo);
  ASSERT_NE(nullptr, list);
  auto rowColor = [&](int row) {
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    EXPECT_TRUE(headless::WindowPixels(list, &pixels, &width, &height));
    int rowHeight = (height - 2) / 6;
    return pixels[size_t(1 + row * rowHeight + 1) * size_t(width) + size_t(width - 3)];
  };
  const uint32_t highlight = Pixel(GetSysColor(COLOR_HIGHLIGHT)), window = Pixel(GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(highlight, rowColor(0));  // the selection, as the list opens
  POINT p = RowCenter(list, 3, 6);
  headless::MouseMove(p.x, p.y);
  testutil::RunUntilIdle();
  EXPECT_EQ(window, rowColor(0));
  EXPECT_EQ(highlight, rowColor(3));
  EXPECT_EQ(0, CurSel(s.combo));  // hovering chooses nothing
}

TEST(ComboBox, KeysChangeTheSelectionClosedAndTheHighlightOpen) {
  Scene s = MakeScene();
  SendMessageA(s.combo, CB_SETCURSEL, 1, 0);
  SetFocus(s.combo);
  testutil::RunUntilIdle();
  heard.clear();
  struct Step {
    const char* name;
    std::function<void()> keys;
    LRESULT selection;
    bool dropped;
    Messages notifications;
  };
  const Step steps[] = {
      {"Down", [] { headless::Key(VK_DOWN); }, 2, false, {"CBN_SELCHANGE"}},
      {"Up", [] { headless::Key(VK_UP); }, 1, false, {"CBN_SELCHANGE"}},
      {"End", [] { headless::Key(VK_END); }, 5, false, {"CBN_SELCHANGE"}},
      {"Down at the end", [] { headless::Key(VK_DOWN); }, 5, false, {}},
      {"Home", [] { headless::Key(VK_HOME); }, 0, false, {"CBN_SELCHANGE"}},
      {"Up at the start", [] { headless::Key(VK_UP); }, 0, false, {}},
      {"PageDown, by the list's rows less one", [] { headless::Key(VK_NEXT); }, 5, false, {"CBN_SELCHANGE"}},
      {"PageUp", [] { headless::Key(VK_PRIOR); }, 0, false, {"CBN_SELCHANGE"}},
      {"letter", [] { headless::Key('H'); }, 1, false, {"CBN_SELCHANGE"}},  // the next item beginning with it
      {"F4 opens", [] { headless::Key(VK_F4); }, 1, true, {"CBN_DROPDOWN"}},
      {"Down open", [] { headless::Key(VK_DOWN); headless::Key(VK_DOWN); }, 1, true, {}},
      {"Enter chooses", [] { headless::Key(VK_RETURN); }, 3, false,
       {"CBN_SELENDOK", "CBN_CLOSEUP", "CBN_SELCHANGE"}},
      {"Alt+Down opens", [] { headless::KeyWith(VK_MENU, VK_DOWN); }, 3, true, {"CBN_DROPDOWN"}},
      {"End open", [] { headless::Key(VK_END); }, 3, true, {}},
      {"Escape cancels", [] { headless::Key(VK_ESCAPE); }, 3, false, {"CBN_SELENDCANCEL", "CBN_CLOSEUP"}},
      {"F4 opens again", [] { headless::Key(VK_F4); }, 3, true, {"CBN_DROPDOWN"}},
      {"Up, F4 closes choosing", [] { headless::Key(VK_UP); headless::Key(VK_F4); }, 2, false,
       {"CBN_SELENDOK", "CBN_CLOSEUP", "CBN_SELCHANGE"}},
      {"Alt+Up toggles", [] { headless::KeyWith(VK_MENU, VK_UP); headless::KeyWith(VK_MENU, VK_UP); }, 2, false,
       {"CBN_DROPDOWN", "CBN_SELENDOK", "CBN_CLOSEUP"}},
  };
  for (const Step& step : steps) {
    step.keys();
    testutil::RunUntilIdle();
    EXPECT_EQ(step.selection, CurSel(s.combo)) << step.name;
    EXPECT_EQ(step.dropped, Dropped(s.combo)) << step.name;
    EXPECT_EQ(step.notifications, heard) << step.name << ":\n" << testutil::Join(heard);
    heard.clear();
  }
}

TEST(ComboBox, LosingTheFocusClosesTheListWithoutAChange) {
  Scene s = MakeScene();
  SendMessageA(s.combo, CB_SETCURSEL, 1, 0);
  SetFocus(s.combo);
  headless::Key(VK_F4);
  headless::Key(VK_DOWN);
  testutil::RunUntilIdle();
  ASSERT_TRUE(Dropped(s.combo));
  heard.clear();
  SetFocus(s.parent);
  EXPECT_FALSE(Dropped(s.combo));
  EXPECT_EQ(1, CurSel(s.combo));
  EXPECT_MESSAGES((Messages{"CBN_SELENDCANCEL", "CBN_CLOSEUP", "CBN_KILLFOCUS"}), heard);
}

TEST(ComboBox, ADisabledBoxRefusesInputAndLooksGray) {
  Scene s = MakeScene();
  SendMessageA(s.combo, CB_SETCURSEL, 1, 0);
  EnableWindow(s.combo, FALSE);
  testutil::RunUntilIdle();
  heard.clear();
  Click(Arrow(s.combo));
  Click(BoxText(s.combo));
  EXPECT_FALSE(Dropped(s.combo));
  EXPECT_NE(s.combo, GetFocus());
  EXPECT_EQ(nullptr, SetFocus(s.combo));
  EXPECT_NE(s.combo, GetFocus());
  headless::Key(VK_DOWN);
  headless::Key(VK_F4);
  testutil::RunUntilIdle();
  EXPECT_EQ(1, CurSel(s.combo));
  EXPECT_FALSE(Dropped(s.combo));
  // The clicks went to the parent, as clicks on a disabled child do.
  EXPECT_MESSAGES((Messages{"parent WM_LBUTTONDOWN", "parent WM_LBUTTONDOWN"}), heard);

  // The text is gray on button face; nothing of it is black. It is looked at
  // inside the sunken edge and left of the button, whose dark lines are black.
  std::vector<uint32_t> all, pixels;
  int width = 0, height = 0;
  ASSERT_TRUE(headless::WindowPixels(s.combo, &all, &width, &height));
  for (int y = 2; y < height - 2; ++y)
    for (int x = 2; x < width - 2 - GetSystemMetrics(SM_CXVSCROLL); ++x) pixels.push_back(all[size_t(y * width + x)]);
  const uint32_t gray = Pixel(GetSysColor(COLOR_GRAYTEXT)), black = Pixel(GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(Pixel(GetSysColor(COLOR_BTNFACE)), all[size_t(height / 2) * size_t(width) + 3]);
  EXPECT_NE(pixels.end(), std::find(pixels.begin(), pixels.end(), gray));
  EXPECT_EQ(pixels.end(), std::find(pixels.begin(), pixels.end(), black));

  // Disabling an open box closes its list.
  EnableWindow(s.combo, TRUE);
  SendMessageA(s.combo, CB_SHOWDROPDOWN, TRUE, 0);
  ASSERT_TRUE(Dropped(s.combo));
  EnableWindow(s.combo, FALSE);
  EXPECT_FALSE(Dropped(s.combo));
}

TEST(ComboBox, TheOpenListShowsEveryTextInsideItsRow) {
  Scene s = MakeScene();
  SendMessageA(s.combo, CB_SETCURSEL, 4, 0);  // the longest name
  Click(BoxText(s.combo));
  HWND list = ListOf(s.combo);
  ASSERT_NE(nullptr, list);
  POINT p = RowCenter(list, 2, 6);
  headless::MouseMove(p.x, p.y);
  testutil::RunUntilIdle();
  testutil::SaveScreenshot("combobox_open.bmp");

  // Each row's text stays inside the row, clear of its neighbours.
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  ASSERT_TRUE(headless::WindowPixels(list, &pixels, &width, &height));
  int rowHeight = (height - 2) / 6;
  const uint32_t window = Pixel(GetSysColor(COLOR_WINDOW)), highlight = Pixel(GetSysColor(COLOR_HIGHLIGHT));
  for (int row = 0; row < 6; ++row) {
    uint32_t background = row == 2 ? highlight : window;
    int top = 1 + row * rowHeight, bottom = top + rowHeight;
    int ink = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 1; x < width - 1; ++x) {
        uint32_t px = pixels[size_t(y) * size_t(width) + size_t(x)];
        if (px == background) continue;
        ++ink;
        EXPECT_TRUE(y > top && y < bottom - 1 && x > 2 && x < width - 4) << "row " << row << " ink at " << x << "," << y;
      }
    EXPECT_GT(ink, 20) << "row " << row;
  }
  // The closed box's text fits its field too: every ink pixel is left of the arrow button.
  ASSERT_TRUE(headless::WindowPixels(s.combo, &pixels, &width, &height));
  int arrowLeft = width - 2 - GetSystemMetrics(SM_CXVSCROLL);
  const uint32_t text = Pixel(GetSysColor(COLOR_HIGHLIGHTTEXT));
  int inField = 0;
  for (int y = 3; y < height - 3; ++y)
    for (int x = 3; x < width - 3; ++x)
      if (pixels[size_t(y) * size_t(width) + size_t(x)] == text && x < arrowLeft) ++inField;
  EXPECT_GT(inField, 20);
}

TEST(ComboBox, AListDestroyedFromOutsideLeavesTheBoxClosed) {
  Scene s = MakeScene();
  SendMessageA(s.combo, CB_SHOWDROPDOWN, TRUE, 0);
  HWND list = ListOf(s.combo);
  ASSERT_NE(nullptr, list);
  ReleaseCapture();  // the list closes when it loses the mouse
  EXPECT_FALSE(Dropped(s.combo));
  EXPECT_FALSE(IsWindowVisible(list));
  EXPECT_EQ(nullptr, ListOf(s.combo));

  SendMessageA(s.combo, CB_SHOWDROPDOWN, TRUE, 0);
  list = ListOf(s.combo);
  SetCapture(s.parent);
  EXPECT_FALSE(Dropped(s.combo));
  ReleaseCapture();

  SendMessageA(s.combo, CB_SHOWDROPDOWN, TRUE, 0);
  list = ListOf(s.combo);
  DestroyWindow(list);
  EXPECT_FALSE(Dropped(s.combo));
  EXPECT_TRUE(SendMessageA(s.combo, CB_SHOWDROPDOWN, TRUE, 0));
  EXPECT_FALSE(Dropped(s.combo));
  DestroyWindow(s.parent);

  // Destroying the box with its list open takes the list too.
  s = MakeScene();
  SendMessageA(s.combo, CB_SHOWDROPDOWN, TRUE, 0);
  list = ListOf(s.combo);
  ASSERT_NE(nullptr, list);
  DestroyWindow(s.parent);
  EXPECT_FALSE(IsWindow(list));
}
