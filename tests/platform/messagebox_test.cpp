// MessageBoxA: a modal box sized to its text, its buttons and their answers,
// the owner disabled while it shows.
#include <functional>

#include "dialog_test_util.h"

namespace {

struct BoxView {
  HWND box = nullptr;
  std::string caption;
  bool ownerEnabled = true;
  HWND owner = nullptr;
  RECT client = {};
  RECT text = {};  // the text label, in the box's client coordinates
  int textNeeds = 0;  // the height the label's text needs at the label's width
  int textWidest = 0;  // the widest of its lines there
  RECT window = {};  // the box, in screen coordinates
  int lineHeight = 0;
  std::vector<std::pair<int, RECT>> buttons;  // id and place, client coordinates
  int focusId = 0;
};

RECT PlaceIn(HWND parent, HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

BoxView Look(HWND ownerWindow) {
  BoxView v;
  v.box = GetActiveWindow();
  v.caption = dlgtest::TextOf(v.box);
  v.owner = GetWindow(v.box, GW_OWNER);
  v.ownerEnabled = ownerWindow ? IsWindowEnabled(ownerWindow) != FALSE : true;
  GetClientRect(v.box, &v.client);
  GetWindowRect(v.box, &v.window);
  v.focusId = dlgtest::IdOf(GetFocus());
  for (HWND c = GetWindow(v.box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    char className[16] = "";
    GetClassNameA(c, className, sizeof className);
    if (std::string(className) == "Static") {
      v.text = PlaceIn(v.box, c);
      HDC dc = GetDC(c);
      HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(c, WM_GETFONT, 0, 0)));
      RECT need = {0, 0, v.text.right - v.text.left, 0};
      std::string text = dlgtest::TextOf(c);
      DrawTextA(dc, text.c_str(), -1, &need,
                DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_EXPANDTABS | DT_NOPREFIX);
      v.textNeeds = need.bottom - need.top;
      v.textWidest = need.right - need.left;
      TEXTMETRICA metrics = {};
      GetTextMetricsA(dc, &metrics);
      v.lineHeight = metrics.tmHeight;
      SelectObject(dc, old);
      ReleaseDC(c, dc);
    } else {
      v.buttons.push_back({GetDlgCtrlID(c), PlaceIn(v.box, c)});
    }
  }
  return v;
}

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

}  // namespace

TEST(MessageBox, ShowsCaptionTextAndACentredOkButtonAndAnswersIdOk) {
  HWND owner = dlgtest::MakeOwner();
  BoxView v;
  headless::WhenIdle([&] {
    v = Look(owner);
    headless::Key(VK_RETURN);
  });
  int result = MessageBoxA(owner, "Not BMP file is loaded (create null brush)", "Error", MB_OK);
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(v.caption, "Error");
  EXPECT_EQ(v.owner, owner);
  EXPECT_FALSE(v.ownerEnabled);
  ASSERT_EQ(v.buttons.size(), 1u);
  EXPECT_EQ(v.buttons[0].first, IDOK);
  const RECT& ok = v.buttons[0].second;
  EXPECT_LE(std::abs((ok.left + ok.right) - v.client.right), 1) << "centred";
  EXPECT_EQ(v.focusId, IDOK);
  EXPECT_TRUE(Inside(v.text, v.client));
  EXPECT_LE(v.textNeeds, v.text.bottom - v.text.top) << "the whole text shows";
  EXPECT_LE(v.text.bottom, ok.top);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner);
  EXPECT_FALSE(IsWindow(v.box));
}

TEST(MessageBox, ButtonsAndKeysGiveTheirAnswers) {
  struct Case {
    const char* what;
    UINT type;
    std::vector<std::function<void(HWND box)>> steps;
    int result;
  } cases[] = {
      {"Escape on OK", MB_OK, {[](HWND) { headless::Key(VK_ESCAPE); }}, IDOK},
      {"close box on OK", MB_OK, {[](HWND box) { headless::CloseButton(box); }}, IDOK},
      {"Enter on OK/Cancel", MB_OKCANCEL, {[](HWND) { headless::Key(VK_RETURN); }}, IDOK},
      {"Escape on OK/Cancel", MB_OKCANCEL, {[](HWND) { headless::Key(VK_ESCAPE); }}, IDCANCEL},
      {"click Cancel", MB_OKCANCEL, {[](HWND box) { dlgtest::ClickOn(GetDlgItem(box, IDCANCEL)); }}, IDCANCEL},
      {"Tab, Enter on OK/Cancel", MB_OKCANCEL,
       {[](HWND) { headless::Key(VK_TAB); }, [](HWND) { headless::Key(VK_RETURN); }}, IDCANCEL},
      {"click No", MB_YESNO, {[](HWND box) { dlgtest::ClickOn(GetDlgItem(box, IDNO)); }}, IDNO},
      {"Escape does not end Yes/No; Enter is Yes", MB_YESNO,
       {[](HWND) { headless::Key(VK_ESCAPE); }, [](HWND) { headless::Key(VK_RETURN); }}, IDYES},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND owner = dlgtest::MakeOwner();
    for (const auto& step : c.steps) headless::WhenIdle([step] { step(GetActiveWindow()); });
    EXPECT_EQ(MessageBoxA(owner, "Question?", "Box", c.type), c.result);
    EXPECT_TRUE(IsWindowEnabled(owner));
    DestroyWindow(owner);
  }
}

TEST(MessageBox, ALongTextWrapsAndTheBoxGrowsToShowAllOfIt) {
  std::string text;
  for (int i = 0; i < 80; ++i) text += "\xD1\xEB\xEE\xE2\xEE word ";  // "Слово word"
  text += "\nand a last line after a line break";
  HWND owner = dlgtest::MakeOwner();
  BoxView v;
  headless::WhenIdle([&] {
    v = Look(owner);
    dlgtest::SaveScreenshot("messagebox_long.bmp");
    headless::Key(VK_RETURN);
  });
  MessageBoxA(owner, text.c_str(), "\xCE\xF8\xE8\xE1\xEA\xE0", MB_OKCANCEL);
  EXPECT_LE(v.client.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_TRUE(Inside(v.text, v.client));
  EXPECT_LE(v.textNeeds, v.text.bottom - v.text.top);
  EXPECT_GE(v.textNeeds, 4 * v.lineHeight) << "several lines";
  ASSERT_EQ(v.buttons.size(), 2u);
  for (const auto& b : v.buttons) {
    EXPECT_TRUE(Inside(b.second, v.client));
    EXPECT_GE(b.second.top, v.text.bottom);
  }
}

// Long texts wrap at 5/8 of the screen, widening only when the box would be
// taller than the screen; a path longer than a line is broken at the edge.
TEST(MessageBox, LongTextsWrapToABoxThatStaysOnTheScreen) {
  std::string path = "Cannot write /home/user/";
  while (path.size() < 300) path += "very_long_folder_name/";
  std::string essay;
  while (essay.size() < 9000) essay += "a sentence that goes on and on ";
  struct Case {
    const char* name;
    const char* shot;
    std::string text;
    int minWidth, maxWidth;  // the box's width, in eighths of the screen
  } cases[] = {
      {"a 300-character path", "messagebox_path.bmp", path, 4, 5},
      {"a text too tall for 5/8", "messagebox_tall.bmp", essay, 5, 7},
  };
  int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  RECT screen = {0, 0, screenWidth, GetSystemMetrics(SM_CYSCREEN)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND owner = dlgtest::MakeOwner();
    BoxView v;
    headless::WhenIdle([&] {
      v = Look(owner);
      dlgtest::SaveScreenshot(c.shot);
      headless::Key(VK_RETURN);
    });
    MessageBoxA(owner, c.text.c_str(), "Error", MB_OK);
    EXPECT_TRUE(Inside(v.window, screen));
    EXPECT_GT(v.window.right - v.window.left, screenWidth * c.minWidth / 8);
    EXPECT_LE(v.window.right - v.window.left, screenWidth * c.maxWidth / 8);
    EXPECT_TRUE(Inside(v.text, v.client));
    EXPECT_LE(v.textWidest, v.text.right - v.text.left) << "no line runs past the label";
    EXPECT_LE(v.textNeeds, v.text.bottom - v.text.top) << "every line shows";
    DestroyWindow(owner);
  }
}

TEST(MessageBox, WorksWithoutAnOwnerAndFailsForABadOne) {
  HWND active = nullptr;
  headless::WhenIdle([&] {
    active = GetActiveWindow();
    headless::Key(VK_RETURN);
  });
  EXPECT_EQ(MessageBoxA(nullptr, "No owner", nullptr, MB_OK), IDOK);
  EXPECT_NE(active, nullptr);
  HWND stale = dlgtest::MakeOwner();
  DestroyWindow(stale);
  EXPECT_EQ(MessageBoxA(stale, "Bad owner", "Box", MB_OK), 0);
}

TEST(MessageBox, ATextWiderThanTheButtonsIsNeverCut) {
  HWND owner = dlgtest::MakeOwner();
  BoxView v;
  headless::WhenIdle([&] {
    v = Look(owner);
    headless::Key(VK_RETURN);
  });
  MessageBoxA(owner, "Cannot create an image of 4294967295 x 4294967295 pixels", "Error", MB_OK);
  EXPECT_TRUE(Inside(v.text, v.client));
  EXPECT_EQ(v.textNeeds, v.lineHeight) << "a short text stays on one line";
  EXPECT_EQ(v.text.bottom - v.text.top, v.lineHeight);
}
