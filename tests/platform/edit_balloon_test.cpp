// The balloon tip an ES_NUMBER edit shows for a typed non-digit: where it
// shows, what it shows, and each way it goes away.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "controls_scene.h"

namespace {

HWND Balloon() {
  for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
    char name[32] = "";
    GetClassNameA(w, name, sizeof name);
    if (std::string(name) == "#Balloon" && IsWindowVisible(w)) return w;
  }
  return nullptr;
}

// The rows of the balloon's client area that hold dark ink, as runs.
std::vector<std::pair<int, int>> InkRows(HWND balloon) {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  headless::WindowPixels(balloon, &pixels, &width, &height);
  std::vector<std::pair<int, int>> rows;
  for (int y = 1; y < height - 1; ++y) {
    bool ink = false;
    for (int x = 1; x < width - 1; ++x) {
      uint32_t p = pixels[size_t(y * width + x)];
      ink = ink || ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 300;
    }
    if (ink && (rows.empty() || rows.back().second != y)) rows.push_back({y, y + 1});
    else if (ink) rows.back().second = y + 1;
  }
  return rows;
}

HWND TypedLetter(HWND* dialogOut) {
  HWND dialog = scene::OpenDialog();
  HWND edit = GetDlgItem(dialog, scene::kNumberA);
  SetWindowTextA(edit, "12");
  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, 2, 2);
  scene::Run(dialog);
  headless::Type("x");
  scene::Run(dialog);
  *dialogOut = dialog;
  return edit;
}

}  // namespace

TEST(EditBalloon, ALetterInANumberFieldShowsTheBalloonAtTheCaret) {
  HWND dialog = nullptr;
  HWND edit = TypedLetter(&dialog);
  EXPECT_EQ("12", scene::Text(edit));
  HWND balloon = Balloon();
  ASSERT_NE(nullptr, balloon);
  EXPECT_EQ("Unacceptable Character", scene::Text(balloon));
  // It points at the foot of the caret, after "12", and takes no focus.
  RECT r;
  GetWindowRect(balloon, &r);
  POINT caret = scene::OnScreen(edit, scene::Boundary(edit, 2), 0);
  EXPECT_EQ(caret.x, r.left);
  EXPECT_GT(r.top, caret.y);
  RECT editRect;
  GetWindowRect(edit, &editRect);
  EXPECT_LT(r.top, editRect.bottom);
  EXPECT_EQ(edit, GetFocus());
  EXPECT_EQ(dialog, GetActiveWindow());
  // The tooltip colours in a one-pixel frame, and two lines of text: the
  // bold title and the explanation.
  EXPECT_EQ(scene::Color(COLOR_INFOTEXT), headless::ScreenPixel(r.left, r.top + 5));
  EXPECT_EQ(scene::Color(COLOR_INFOTEXT), headless::ScreenPixel(r.right - 1, r.bottom - 1));
  EXPECT_EQ(scene::Color(COLOR_INFOBK), headless::ScreenPixel(r.left + 2, r.top + 2));
  EXPECT_EQ(2u, InkRows(balloon).size());
  if (const char* folder = std::getenv("GRAVOLIN_SCREENSHOTS"))
    headless::SaveScreenBmp((std::string(folder) + "/edit_balloon.bmp").c_str());
}

TEST(EditBalloon, GoesOnTheNextKeyOrClickOrFocusChangeOrAfterFiveSeconds) {
  const struct {
    const char* name;
    std::function<void(HWND dialog, HWND edit)> act;
    bool stays;
    const char* text;
  } cases[] = {
      {"a digit", [](HWND, HWND) { headless::Type("3"); }, false, "123"},
      {"an arrow key", [](HWND, HWND) { headless::Key(VK_LEFT); }, false, "12"},
      {"Shift alone", [](HWND, HWND) { headless::KeyDown(VK_SHIFT); }, true, "12"},
      {"another letter shows it again", [](HWND, HWND) { headless::Type("y"); }, true, "12"},
      {"a click on the dialog",
       [](HWND dialog, HWND) {
         RECT frame;
         GetWindowRect(dialog, &frame);
         headless::Click(frame.right - 3, frame.bottom - 3);
       },
       false, "12"},
      {"a click on the balloon",
       [](HWND, HWND) {
         RECT r;
         GetWindowRect(Balloon(), &r);
         headless::Click(r.left + 5, r.top + 5);
       },
       false, "12"},
      {"Tab to the next field", [](HWND, HWND) { headless::Key(VK_TAB); }, false, "12"},
      {"4.999 seconds", [](HWND, HWND) { headless::AdvanceTime(4999); }, true, "12"},
      {"5 seconds", [](HWND, HWND) { headless::AdvanceTime(5000); }, false, "12"},
      {"the edit destroyed", [](HWND, HWND edit) { DestroyWindow(edit); }, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HWND dialog = nullptr;
    HWND edit = TypedLetter(&dialog);
    ASSERT_NE(nullptr, Balloon());
    c.act(dialog, edit);
    scene::Run(dialog);
    EXPECT_EQ(c.stays, Balloon() != nullptr);
    if (IsWindow(edit)) EXPECT_EQ(c.text, scene::Text(edit));
    headless::KeyUp(VK_SHIFT);
    DestroyWindow(dialog);
    scene::Run(dialog);
    EXPECT_EQ(nullptr, Balloon());
  }
}
