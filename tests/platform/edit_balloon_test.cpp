// The balloon tip an ES_NUMBER edit shows for a typed non-digit: where it
// shows, what it shows, and each way it goes away.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "controls_scene.h"
#include "screenshot.h"

namespace {

HWND Balloon() {
  for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
    char name[32] = "";
    GetClassNameA(w, name, sizeof name);
    if (std::string(name) == "#Balloon" && IsWindowVisible(w)) return w;
  }
  return nullptr;
}

// The rows inside the balloon's box (below the 12-pixel stem and inside the
// frame) that hold dark ink, as runs.
std::vector<std::pair<int, int>> InkRows(HWND balloon) {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  headless::WindowPixels(balloon, &pixels, &width, &height);
  std::vector<std::pair<int, int>> rows;
  for (int y = 14; y < height - 2; ++y) {
    bool ink = false;
    for (int x = 4; x < width - 4; ++x) {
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
  // Its stem's tip, 16 pixels in from its left, is at the foot of the caret
  // after "12"; it takes no focus.
  RECT r;
  GetWindowRect(balloon, &r);
  POINT caret = scene::OnScreen(edit, scene::Boundary(edit, 2), 0);
  RECT editRect;
  GetWindowRect(edit, &editRect);
  EXPECT_EQ(caret.x, r.left + 16);
  EXPECT_GT(r.top, caret.y);
  EXPECT_LT(r.top, editRect.bottom);
  EXPECT_EQ(edit, GetFocus());
  EXPECT_EQ(dialog, GetActiveWindow());
  // A rounded box in the tooltip colours with a one-pixel frame; beside the
  // stem and outside the corners the dialog shows through.
  int middle = (r.top + 12 + r.bottom) / 2;
  const struct {
    const char* where;
    int x, y;
    uint32_t color;
  } probes[] = {
      {"the stem's tip", r.left + 16, r.top, scene::Color(COLOR_INFOTEXT)},
      {"inside the stem", r.left + 17, r.top + 8, scene::Color(COLOR_INFOBK)},
      {"beside the stem", r.left + 4, r.top + 4, scene::Color(COLOR_BTNFACE)},
      {"the left edge", r.left, middle, scene::Color(COLOR_INFOTEXT)},
      {"the right edge", r.right - 1, middle, scene::Color(COLOR_INFOTEXT)},
      {"inside", r.left + 3, middle, scene::Color(COLOR_INFOBK)},
      {"outside the bottom-left corner", r.left, r.bottom - 1, scene::Color(COLOR_BTNFACE)},
  };
  for (const auto& p : probes) EXPECT_EQ(p.color, headless::ScreenPixel(p.x, p.y)) << p.where;
  EXPECT_EQ(2u, InkRows(balloon).size());
  testutil::SaveScreenshot("edit_balloon.bmp");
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

// Near the bottom of the screen the balloon opens above the caret, its stem
// on its lower edge pointing down at the caret's foot.
TEST(EditBalloon, OpensAboveTheCaretWhereTheScreenEnds) {
  HWND dialog = scene::OpenDialog();
  HWND edit = GetDlgItem(dialog, scene::kNumberA);
  RECT frame, field;
  GetWindowRect(dialog, &frame);
  GetWindowRect(edit, &field);
  int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  SetWindowPos(dialog, nullptr, frame.left, screenHeight - 10 - (field.bottom - frame.top), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetFocus(edit);
  scene::Run(dialog);
  headless::Type("x");
  scene::Run(dialog);
  HWND balloon = Balloon();
  ASSERT_NE(nullptr, balloon);
  RECT r;
  GetWindowRect(balloon, &r);
  RECT client;
  GetClientRect(edit, &client);
  POINT caret = scene::OnScreen(edit, scene::Boundary(edit, 0), client.bottom);
  EXPECT_LE(r.bottom, caret.y + 1);
  EXPECT_GT(r.bottom, caret.y - 10);
  EXPECT_EQ(scene::Color(COLOR_INFOTEXT), headless::ScreenPixel(r.left + 16, r.bottom - 1));
  EXPECT_EQ(scene::Color(COLOR_INFOBK), headless::ScreenPixel(r.left + 17, r.bottom - 8));
  testutil::SaveScreenshot("edit_balloon_above.bmp");
}
