// The edit's text: the notifications every change sends, what typing is
// refused (ES_NUMBER, the visible width without ES_AUTOHSCROLL, the limit),
// and the text messages in code page 1251.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "controls_scene.h"

using scene::Notes;

namespace {

struct ChangeCase {
  const char* name;
  const char* startText;
  std::function<void(HWND dialog, HWND edit)> act;
  Notes expected;
  const char* endText;
};

const Notes kOneChange = {"3000 EN_CHANGE"};
const Notes kTwoChanges = {"3000 EN_CHANGE", "3000 EN_CHANGE"};

void Typed(const char* text) { headless::Type(text); }

// The most pixels of one client column in the text colour: the caret bar's
// height when it shows (glyph edges are blended, rarely solid).
int TallestSolidColumn(HWND edit, const std::vector<uint32_t>& shot) {
  RECT client;
  GetClientRect(edit, &client);
  int best = 0;
  for (int x = 0; x < client.right; ++x) {
    int n = 0;
    for (int y = 0; y < client.bottom; ++y) n += shot[size_t(y * client.right + x)] == scene::Color(COLOR_WINDOWTEXT);
    best = std::max(best, n);
  }
  return best;
}

}  // namespace

TEST(EditText, EveryChangeOfTextNotifiesOnceAndNothingElseDoes) {
  const ChangeCase cases[] = {
      {"typing two digits", "", [](HWND, HWND) { Typed("12"); }, kTwoChanges, "12"},
      {"typing over the whole selection", "987",
       [](HWND, HWND e) {
         SendMessageA(e, EM_SETSEL, 0, -1);
         Typed("5");
       },
       kOneChange, "5"},
      {"backspace at the end", "12", [](HWND, HWND) { headless::Key(VK_BACK); }, kOneChange, "1"},
      {"backspace at the start",
       "12",
       [](HWND, HWND) {
         headless::Key(VK_HOME);
         headless::Key(VK_BACK);
       },
       {},
       "12"},
      {"delete at the start", "12",
       [](HWND, HWND) {
         headless::Key(VK_HOME);
         headless::Key(VK_DELETE);
       },
       kOneChange, "2"},
      {"delete at the end", "12", [](HWND, HWND) { headless::Key(VK_DELETE); }, {}, "12"},
      {"delete of a selection", "1234",
       [](HWND, HWND e) {
         SendMessageA(e, EM_SETSEL, 1, 3);
         headless::Key(VK_DELETE);
       },
       kOneChange, "14"},
      {"SetWindowTextA", "12", [](HWND, HWND e) { SetWindowTextA(e, "7"); }, kOneChange, "7"},
      {"SetWindowTextA with the same text", "7", [](HWND, HWND e) { SetWindowTextA(e, "7"); }, kOneChange, "7"},
      {"SetDlgItemInt", "", [](HWND d, HWND) { SetDlgItemInt(d, scene::kNumberA, 42, FALSE); }, kOneChange, "42"},
      {"EM_REPLACESEL", "19",
       [](HWND, HWND e) {
         SendMessageA(e, EM_SETSEL, 1, 1);
         SendMessageA(e, EM_REPLACESEL, FALSE, LPARAM("0"));
       },
       kOneChange, "109"},
      {"letters and signs into ES_NUMBER", "5", [](HWND, HWND) { Typed("a-+. "); }, {}, "5"},
      {"moving the caret and selecting",
       "123",
       [](HWND, HWND e) {
         headless::Key(VK_LEFT);
         scene::ShiftKeys({VK_HOME});
         SendMessageA(e, EM_SETSEL, 0, 1);
       },
       {},
       "123"},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    HWND dialog = scene::OpenDialog();
    HWND edit = GetDlgItem(dialog, scene::kNumberA);
    SetWindowTextA(edit, c.startText);
    SetFocus(edit);
    SendMessageA(edit, EM_SETSEL, 0x7FFF, 0x7FFF);  // caret at the end
    scene::Run(dialog);
    scene::notes().clear();
    c.act(dialog, edit);
    scene::Run(dialog);
    EXPECT_NOTES(c.expected);
    EXPECT_EQ(c.endText, scene::Text(edit));
    DestroyWindow(dialog);
  }
}

TEST(EditText, NotificationsNameTheEditAndComeInOrderWithFocus) {
  HWND dialog = scene::OpenDialog();
  HWND edit = GetDlgItem(dialog, scene::kNumberA);
  scene::Click(edit, 5, 5);
  Typed("3");
  scene::Run(dialog);
  SetFocus(GetDlgItem(dialog, IDOK));
  scene::Run(dialog);
  EXPECT_NOTES((Notes{"3000 EN_SETFOCUS", "3000 EN_CHANGE", "3000 EN_KILLFOCUS"}));
  EXPECT_EQ(LRESULT(DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS), SendMessageA(edit, WM_GETDLGCODE, 0, 0));
}

// Without ES_AUTOHSCROLL a field takes only what fits in its visible width:
// a 32 x 12 unit field in the 8-point dialog font holds seven digits, the
// 13-unit one two. The refused key reports EN_MAXTEXT and changes nothing.
TEST(EditText, WithoutAutoScrollTypingStopsAtTheVisibleWidth) {
  struct {
    int id;
    size_t fits;
  } fields[] = {{scene::kNumberA, 7}, {scene::kNarrow, 2}};
  for (const auto& field : fields) {
    HWND dialog = scene::OpenDialog();
    HWND edit = GetDlgItem(dialog, field.id);
    SetFocus(edit);
    scene::Run(dialog);
    scene::notes().clear();
    Typed("1234567890");
    scene::Run(dialog);
    std::string digits = "1234567890";
    EXPECT_EQ(digits.substr(0, field.fits), scene::Text(edit));
    size_t refused = digits.size() - field.fits;
    size_t maxText = 0;
    for (const std::string& n : scene::notes()) maxText += n.find("EN_MAXTEXT") != std::string::npos;
    EXPECT_EQ(refused, maxText);
    RECT client;
    GetClientRect(edit, &client);
    EXPECT_LE(scene::Boundary(edit, int(field.fits)), client.right - scene::kEditMargin);

    // Typing over a selected digit still works when the result fits.
    SendMessageA(edit, EM_SETSEL, 0, 1);
    Typed("9");
    scene::Run(dialog);
    EXPECT_EQ("9" + digits.substr(1, field.fits - 1), scene::Text(edit));
    // Text set by the program is taken whole, however wide.
    SetWindowTextA(edit, "12345678901234");
    EXPECT_EQ("12345678901234", scene::Text(edit));
    DestroyWindow(dialog);
  }
}

TEST(EditText, AutoScrollTakesTextBeyondTheWidthAndTheLimitStopsIt) {
  HWND dialog = scene::OpenDialog();
  HWND edit = GetDlgItem(dialog, scene::kScrolling);
  SetFocus(edit);
  Typed("abcdefghijklmnopqrstuvwxyz");
  scene::Run(dialog);
  EXPECT_EQ("abcdefghijklmnopqrstuvwxyz", scene::Text(edit));
  // The view follows the caret: at the end the caret bar is inside the box
  // (the tallest solid column), and Home brings back the view of the start.
  std::vector<uint32_t> atEnd = scene::ClientShot(edit);
  EXPECT_GE(TallestSolidColumn(edit, atEnd), 12);
  headless::Key(VK_HOME);
  scene::Run(dialog);
  std::vector<uint32_t> atHome = scene::ClientShot(edit);
  EXPECT_NE(atEnd, atHome);
  SetWindowTextA(edit, "abcdefghijklmnopqrstuvwxyz");
  scene::Run(dialog);
  EXPECT_EQ(atHome, scene::ClientShot(edit));

  SetWindowTextA(edit, "");
  SendMessageA(edit, EM_LIMITTEXT, 3, 0);
  scene::Run(dialog);
  scene::notes().clear();
  Typed("12345");
  scene::Run(dialog);
  SendMessageA(edit, EM_SETSEL, 0, 0);
  SendMessageA(edit, EM_REPLACESEL, FALSE, LPARAM("xyz"));  // cut short to nothing: all three places are taken
  scene::Run(dialog);
  EXPECT_EQ("123", scene::Text(edit));
  EXPECT_NOTES((Notes{"3002 EN_CHANGE", "3002 EN_CHANGE", "3002 EN_CHANGE", "3002 EN_MAXTEXT", "3002 EN_MAXTEXT",
                      "3002 EN_MAXTEXT"}));
}

TEST(EditText, TextMessagesKeepCodePage1251Bytes) {
  HWND dialog = scene::OpenDialog();
  HWND edit = GetDlgItem(dialog, scene::kScrolling);
  const char* height = "\xC2\xFB\xF1\xEE\xF2\xE0";  // "Height" in Russian
  SetWindowTextA(edit, height);
  EXPECT_EQ(6, GetWindowTextLengthA(edit));
  EXPECT_EQ(height, scene::Text(edit));
  char small[4];
  EXPECT_EQ(3, GetWindowTextA(edit, small, 4));  // cut to the buffer, zero-terminated
  EXPECT_EQ(std::string(height, 3), std::string(small));

  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, 0, -1);
  Typed("\xDF");  // a Cyrillic letter typed as text
  scene::Run(dialog);
  EXPECT_EQ("\xDF", scene::Text(edit));
}

TEST(EditText, TabIntoAnEditSelectsItsText) {
  HWND dialog = scene::OpenDialog();
  HWND edit = GetDlgItem(dialog, scene::kNumberA);
  SetWindowTextA(edit, "400");
  SetFocus(GetDlgItem(dialog, IDOK));
  scene::Run(dialog);
  headless::Key(VK_TAB);
  scene::Run(dialog);
  ASSERT_EQ(edit, GetFocus());
  EXPECT_EQ(scene::Sel(0, 3), scene::Selection(edit));
  Typed("7");
  scene::Run(dialog);
  EXPECT_EQ("7", scene::Text(edit));
}
