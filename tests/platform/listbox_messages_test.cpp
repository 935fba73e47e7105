// List box messages: what each LB_* call answers and what it leaves in the
// list, as tables of calls run in order.
#include "listbox_fixture.h"

using listtest::Add;
using listtest::MakeList;
using listtest::Texts;

namespace {

using Strings = std::vector<std::string>;

struct Call {
  UINT message;
  WPARAM wParam;
  const char* text;  // lParam, when the message takes a text
  LRESULT expected;
  const char* why;
};

LRESULT Send(HWND list, const Call& c) {
  return SendMessageA(list, c.message, c.wParam, reinterpret_cast<LPARAM>(c.text));
}

void RunCalls(HWND list, const std::vector<Call>& calls) {
  for (size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].expected, Send(list, calls[i])) << "call " << i << ": " << calls[i].why;
  }
}

}  // namespace

TEST(ListBoxMessages, SortedListOrdersWithoutCaseAndCyrillicInAlphabetOrder) {
  listtest::Fixture f = MakeList(LBS_SORT | LBS_NOTIFY);
  const std::vector<Call> calls = {
      {LB_ADDSTRING, 0, "pear", 0, "first item"},
      {LB_ADDSTRING, 0, "Apple", 0, "before pear"},
      {LB_ADDSTRING, 0, "banana", 1, "between"},
      {LB_ADDSTRING, 0, "apple", 1, "equal texts keep their order: after Apple"},
      {LB_ADDSTRING, 0, "\xDF\xE1\xEB\xEE\xEA\xEE", 4, "Cyrillic after Latin"},
      {LB_ADDSTRING, 0, "\xE6\xF3\xEA", 4, "zhe before ya"},
      {LB_ADDSTRING, 0, "\xB8\xE6", 4, "yo before zhe"},
      {LB_ADDSTRING, 0, "\xE5\xE6", 4, "ye before yo"},
      {LB_ADDSTRING, 0, "", 0, "the empty text first"},
      {LB_INSERTSTRING, 2, "zzz", 2, "inserting ignores the order"},
  };
  RunCalls(f.list, calls);
  Strings expected = {"", "Apple", "zzz", "apple", "banana", "pear", "\xE5\xE6", "\xB8\xE6", "\xE6\xF3\xEA",
                      "\xDF\xE1\xEB\xEE\xEA\xEE"};
  EXPECT_EQ(expected, Texts(f.list));
}

TEST(ListBoxMessages, ItemsTextsDataAndSelection) {
  listtest::Fixture f = MakeList(LBS_NOTIFY);
  char buffer[32] = {};
  const std::vector<Call> calls = {
      {LB_GETCOUNT, 0, nullptr, 0, "a new list is empty"},
      {LB_GETCURSEL, 0, nullptr, LB_ERR, "nothing selected"},
      {LB_ADDSTRING, 0, "cherry", 0, "unsorted: at the end"},
      {LB_ADDSTRING, 0, "apple", 1, "unsorted: at the end"},
      {LB_INSERTSTRING, 0, "date", 0, "at the front"},
      {LB_INSERTSTRING, WPARAM(-1), "elder", 3, "-1 appends"},
      {LB_INSERTSTRING, 5, "fig", LB_ERR, "past the end"},
      {LB_GETCOUNT, 0, nullptr, 4, "date cherry apple elder"},
      {LB_GETTEXTLEN, 1, nullptr, 6, "cherry"},
      {LB_GETTEXTLEN, 4, nullptr, LB_ERR, "no item 4"},
      {LB_GETTEXT, 3, buffer, 5, "elder, length without the terminator"},
      {LB_GETTEXT, WPARAM(-1), buffer, LB_ERR, "no item -1"},
      {LB_SETITEMDATA, 2, reinterpret_cast<const char*>(0x1234), TRUE, "data on apple"},
      {LB_GETITEMDATA, 2, nullptr, 0x1234, "kept"},
      {LB_GETITEMDATA, 0, nullptr, 0, "other items hold 0"},
      {LB_SETITEMDATA, 9, nullptr, LB_ERR, "no item 9"},
      {LB_SETCURSEL, 2, nullptr, 2, "select apple"},
      {LB_GETSEL, 2, nullptr, 1, "apple is selected"},
      {LB_GETSEL, 1, nullptr, 0, "cherry is not"},
      {LB_SETCURSEL, 7, nullptr, LB_ERR, "no item 7"},
      {LB_GETCURSEL, 0, nullptr, 2, "a failed call keeps the selection"},
      {LB_INSERTSTRING, 0, "banana", 0, "an insertion before it"},
      {LB_GETCURSEL, 0, nullptr, 3, "moves the selection along"},
      {LB_GETITEMDATA, 3, nullptr, 0x1234, "with its data"},
      {LB_DELETESTRING, 0, nullptr, 4, "the remaining count"},
      {LB_GETCURSEL, 0, nullptr, 2, "and back"},
      {LB_DELETESTRING, 2, nullptr, 3, "deleting the selected item"},
      {LB_GETCURSEL, 0, nullptr, LB_ERR, "leaves nothing selected"},
      {LB_DELETESTRING, 3, nullptr, LB_ERR, "no item 3"},
      {LB_SETCURSEL, 1, nullptr, 1, "select cherry"},
      {LB_SETCURSEL, WPARAM(-1), nullptr, LB_ERR, "-1 clears, and answers LB_ERR as Win32 does"},
      {LB_GETCURSEL, 0, nullptr, LB_ERR, "cleared"},
      {LB_RESETCONTENT, 0, nullptr, 0, "empties the list"},
      {LB_GETCOUNT, 0, nullptr, 0, "empty"},
  };
  RunCalls(f.list, calls);
  EXPECT_STREQ("elder", buffer);
  EXPECT_TRUE(listtest::notifications().empty()) << "calls are not reported:" << listtest::Join(listtest::notifications());
}

TEST(ListBoxMessages, FindAndSelectStringSearchPrefixesAfterTheStartAndWrap) {
  listtest::Fixture f = MakeList(0);
  Add(f.list, {"Alpha", "beta", "BETAMAX", "gamma", "alphabet", "\xC6\xF3\xEA"});
  const std::vector<Call> calls = {
      {LB_FINDSTRING, WPARAM(-1), "al", 0, "from the start, case ignored"},
      {LB_FINDSTRING, 0, "al", 4, "after item 0"},
      {LB_FINDSTRING, 4, "al", 0, "wraps round"},
      {LB_FINDSTRING, 1, "beta", 2, "a whole text is a prefix too"},
      {LB_FINDSTRING, 2, "beta", 1, "the start item itself comes last"},
      {LB_FINDSTRING, WPARAM(-1), "betamaxx", LB_ERR, "longer than every text"},
      {LB_FINDSTRING, WPARAM(-1), "\xE6\xD3", 5, "Cyrillic letter case ignored"},
      {LB_FINDSTRING, WPARAM(-1), "delta", LB_ERR, "no such prefix"},
      {LB_FINDSTRING, WPARAM(-1), "", 0, "the empty prefix matches the first item"},
      {LB_GETCURSEL, 0, nullptr, LB_ERR, "finding selects nothing"},
      {LB_SELECTSTRING, WPARAM(-1), "GAM", 3, "selects gamma"},
      {LB_GETCURSEL, 0, nullptr, 3, "selected"},
      {LB_SELECTSTRING, WPARAM(-1), "zeta", LB_ERR, "no such prefix"},
      {LB_GETCURSEL, 0, nullptr, 3, "the selection stays"},
  };
  RunCalls(f.list, calls);
}

TEST(ListBoxMessages, TopIndexStaysWithinTheItemsAndSelectionScrollsIntoView) {
  listtest::Fixture f = MakeList(WS_VSCROLL);
  for (int i = 0; i < 20; ++i) {
    char text[16];
    wsprintfA(text, "item %02d", i);
    SendMessageA(f.list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  const std::vector<Call> calls = {
      {LB_GETTOPINDEX, 0, nullptr, 0, "starts at the top"},
      {LB_SETTOPINDEX, 7, nullptr, 0, "scroll to item 7"},
      {LB_GETTOPINDEX, 0, nullptr, 7, "item 7 on top"},
      {LB_SETTOPINDEX, 18, nullptr, 0, "near the end"},
      {LB_GETTOPINDEX, 0, nullptr, 15, "the last page stays full"},
      {LB_SETTOPINDEX, 20, nullptr, LB_ERR, "no item 20"},
      {LB_SETCURSEL, 3, nullptr, 3, "above the rows shown"},
      {LB_GETTOPINDEX, 0, nullptr, 3, "scrolled up to it"},
      {LB_SETCURSEL, 12, nullptr, 12, "below them"},
      {LB_GETTOPINDEX, 0, nullptr, 8, "scrolled just enough: the last row"},
      {LB_SETCURSEL, 10, nullptr, 10, "a row already shown"},
      {LB_GETTOPINDEX, 0, nullptr, 8, "no scrolling"},
  };
  RunCalls(f.list, calls);
  EXPECT_EQ(8, GetScrollPos(f.list, SB_VERT)) << "the scroll bar follows";
  int min = -1, max = -1;
  GetScrollRange(f.list, SB_VERT, &min, &max);
  EXPECT_EQ(0, min);
  EXPECT_EQ(15, max) << "20 items, 5 rows";

  // Few enough items to fit: the bar goes, and the top row comes back.
  while (SendMessageA(f.list, LB_GETCOUNT, 0, 0) > listtest::kRows) SendMessageA(f.list, LB_DELETESTRING, 0, 0);
  EXPECT_EQ(0, GetWindowLongA(f.list, GWL_STYLE) & WS_VSCROLL);
  EXPECT_EQ(0, SendMessageA(f.list, LB_GETTOPINDEX, 0, 0));
  SendMessageA(f.list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("one more"));
  EXPECT_NE(0, GetWindowLongA(f.list, GWL_STYLE) & WS_VSCROLL);
}

TEST(ListBoxMessages, ListWithoutScrollBarStyleNeverGrowsOne) {
  listtest::Fixture f = MakeList(0);
  for (int i = 0; i < 20; ++i) SendMessageA(f.list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("x"));
  EXPECT_EQ(0, GetWindowLongA(f.list, GWL_STYLE) & WS_VSCROLL);
  SendMessageA(f.list, LB_SETCURSEL, 19, 0);
  EXPECT_EQ(15, SendMessageA(f.list, LB_GETTOPINDEX, 0, 0)) << "it still scrolls";
}

// Without LBS_NOINTEGRALHEIGHT a list box shrinks to whole rows whenever it is
// sized, so its last row never shows cut; with it, it keeps any height.
TEST(ListBoxMessages, IntegralHeightShrinksToWholeRows) {
  struct Case {
    DWORD style;
    int extra;  // pixels past whole rows asked for
    bool shrinks;
  } cases[] = {
      {0, 0, false},
      {0, 1, true},
      {0, 7, true},
      {LBS_NOINTEGRALHEIGHT, 7, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style << ", " << c.extra << " pixels over");
    listtest::Fixture f = listtest::MakeList(c.style | WS_VSCROLL);
    int asked = 4 * f.itemHeight + c.extra;
    MoveWindow(f.list, 10, 10, 150, asked + 2, TRUE);
    RECT client;
    GetClientRect(f.list, &client);
    EXPECT_EQ(client.bottom, c.shrinks ? asked - c.extra : asked);
    if (!c.shrinks || c.extra == 0) EXPECT_EQ(client.bottom, asked);
    DestroyWindow(f.parent);
  }
}

// Every row has the height LB_SETITEMHEIGHT gives (a combo box gives its
// list a pixel more above and below the text); the rows shown and the
// scroll range follow it, and Win32's limit of 255 pixels is kept.
TEST(ListBoxMessages, ItemHeightSetsTheRowsAndTheScrollRange) {
  listtest::Fixture f = MakeList(WS_VSCROLL | LBS_NOINTEGRALHEIGHT);
  for (int i = 0; i < 20; ++i) SendMessageA(f.list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("x"));
  int rows = listtest::kRows * f.itemHeight / (f.itemHeight + 2);
  const std::vector<Call> calls = {
      {LB_SETITEMHEIGHT, 0, nullptr, LB_ERR, "no height"},
      {LB_SETITEMHEIGHT, 0, reinterpret_cast<const char*>(256), LB_ERR, "over 255"},
      {LB_GETITEMHEIGHT, 0, nullptr, f.itemHeight, "refused heights change nothing"},
      {LB_SETITEMHEIGHT, 0, reinterpret_cast<const char*>(intptr_t(f.itemHeight + 2)), 0, "two pixels taller"},
      {LB_GETITEMHEIGHT, 0, nullptr, f.itemHeight + 2, "the new height"},
      {LB_SETCURSEL, 19, nullptr, 19, "the last item"},
      {LB_GETTOPINDEX, 0, nullptr, 20 - rows, "scrolled by the new rows"},
  };
  RunCalls(f.list, calls);
  int min = -1, max = -1;
  GetScrollRange(f.list, SB_VERT, &min, &max);
  EXPECT_EQ(20 - rows, max);
  RECT item = {};
  SendMessageA(f.list, LB_GETITEMRECT, 19, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(f.itemHeight + 2, item.bottom - item.top);
}
