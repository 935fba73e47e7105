// What the up-down control shows: two raised halves with an arrow each, the
// held half pressed, and the disabled look.
#include <gtest/gtest.h>

#include "controls_scene.h"
#include "screenshot.h"

namespace {

struct Half {
  int arrowPixels = 0;  // pixels in the arrow colour
  int firstRow = -1;    // the arrow's first and last rows and their widths
  int lastRow = -1;
  int firstWidth = 0;
  int lastWidth = 0;
  uint32_t corner = 0;  // the top-left pixel: the edge colour
};

// Looks at the half in the rows [top, bottom) of the control's client area;
// the arrow is counted inside its two-pixel edge, whose dark line is black
// like the arrow.
Half Look(HWND spin, int top, int bottom, uint32_t arrow) {
  RECT c;
  GetClientRect(spin, &c);
  POINT origin = scene::OnScreen(spin, 0, 0);
  std::vector<uint32_t> pixels;
  headless::ScreenRect({origin.x, origin.y + top, origin.x + c.right, origin.y + bottom}, &pixels);
  Half h;
  h.corner = pixels[0];
  for (int y = 0; y < bottom - top; ++y) {
    int width = 0;
    bool inside = y >= 2 && y < bottom - top - 2;
    for (int x = 2; inside && x < c.right - 2; ++x) width += pixels[size_t(y) * size_t(c.right) + size_t(x)] == arrow;
    if (!width) continue;
    if (h.firstRow < 0) h.firstRow = y, h.firstWidth = width;
    h.lastRow = y;
    h.lastWidth = width;
    h.arrowPixels += width;
  }
  return h;
}

HWND MakeSpin(HWND dialog) {
  return CreateUpDownControl(WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS | UDS_ALIGNRIGHT | UDS_SETBUDDYINT, 10, 10, 11, 11,
                             dialog, 10, GetModuleHandleA(nullptr), GetDlgItem(dialog, scene::kNumberA), 255, 0, 128);
}

}  // namespace

TEST(UpDownPaint, TwoRaisedHalvesWithArrowsPointingUpAndDown) {
  HWND dialog = scene::OpenDialog();
  HWND spin = MakeSpin(dialog);
  scene::Run(dialog);
  RECT c;
  GetClientRect(spin, &c);
  int middle = c.bottom / 2;
  uint32_t text = scene::Color(COLOR_BTNTEXT);
  Half up = Look(spin, 0, middle, text);
  Half down = Look(spin, middle, c.bottom, text);
  // A solid triangle: rows of 1, 3, 5 ... pixels, apex toward the arrow's direction.
  EXPECT_GE(up.arrowPixels, 4);
  EXPECT_EQ(1, up.firstWidth);
  EXPECT_GT(up.lastWidth, 1);
  EXPECT_EQ(up.arrowPixels, down.arrowPixels);
  EXPECT_EQ(1, down.lastWidth);
  EXPECT_EQ(up.lastWidth, down.firstWidth);
  // Raised: a light top-left edge on each half.
  EXPECT_NE(scene::Color(COLOR_BTNSHADOW), up.corner);
  EXPECT_EQ(up.corner, down.corner);
}

TEST(UpDownPaint, TheHeldHalfLooksPressedUntilReleased) {
  HWND dialog = scene::OpenDialog();
  HWND spin = MakeSpin(dialog);
  scene::Run(dialog);
  RECT c;
  GetClientRect(spin, &c);
  int middle = c.bottom / 2;
  uint32_t text = scene::Color(COLOR_BTNTEXT);
  Half raised = Look(spin, 0, middle, text);
  POINT p = scene::OnScreen(spin, c.right / 2, middle / 2);
  headless::MouseMove(p.x, p.y);
  headless::MouseDown(p.x, p.y);
  scene::Run(dialog);
  Half pressed = Look(spin, 0, middle, text);
  EXPECT_EQ(scene::Color(COLOR_BTNSHADOW), pressed.corner);
  EXPECT_EQ(raised.firstRow + 1, pressed.firstRow);  // the arrow moves down a pixel
  EXPECT_EQ(raised.arrowPixels, pressed.arrowPixels);
  EXPECT_NE(scene::Color(COLOR_BTNSHADOW), Look(spin, middle, c.bottom, text).corner);
  headless::MouseUp(p.x, p.y);
  scene::Run(dialog);
  EXPECT_EQ(raised.corner, Look(spin, 0, middle, text).corner);
}

TEST(UpDownPaint, ADisabledControlHasGrayArrowsAndTakesNoClicks) {
  HWND dialog = scene::OpenDialog();
  HWND spin = MakeSpin(dialog);
  EnableWindow(spin, FALSE);
  scene::Run(dialog);
  RECT c;
  GetClientRect(spin, &c);
  // Both halves: the arrows are gray, nothing of them is black.
  auto arrowPixels = [&](int color) {
    int middle = c.bottom / 2;
    return Look(spin, 0, middle, scene::Color(color)).arrowPixels +
           Look(spin, middle, c.bottom, scene::Color(color)).arrowPixels;
  };
  EXPECT_EQ(0, arrowPixels(COLOR_BTNTEXT));
  EXPECT_GE(arrowPixels(COLOR_GRAYTEXT), 8);
  scene::Click(spin, c.right / 2, c.bottom / 4);
  scene::Run(dialog);
  EXPECT_EQ("128", scene::Text(GetDlgItem(dialog, scene::kNumberA)));
  // The keys in the buddy do nothing either while the control is disabled.
  SetFocus(GetDlgItem(dialog, scene::kNumberA));
  headless::Key(VK_UP);
  scene::Run(dialog);
  EXPECT_EQ("128", scene::Text(GetDlgItem(dialog, scene::kNumberA)));
}

// A picture for people: the program's three colour fields with their spin
// buttons, saved next to the test binary for looking at.
TEST(UpDownPaint, ScreenshotOfFieldsWithSpinButtons) {
  HWND dialog = scene::OpenDialog();
  const int ids[] = {scene::kNumberA, scene::kNumberB, scene::kScrolling};
  const int positions[] = {255, 128, 0};
  for (int i = 0; i < 3; ++i)
    CreateUpDownControl(WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS | UDS_ALIGNRIGHT | UDS_SETBUDDYINT, 10, 10, 11, 11,
                        dialog, 10 + i, GetModuleHandleA(nullptr), GetDlgItem(dialog, ids[i]), 255, 0, positions[i]);
  scene::Run(dialog);
  testutil::SaveScreenshot("updown_fields.bmp");
}
