// What buttons show: the default button's frame, the focus rectangle, check
// marks and radio dots, disabled labels, and group boxes that paint only
// their frame and title.
#include <algorithm>

#include "dialog_test_util.h"

using dlgtest::Shot;
using dlgtest::ShotOf;
using dlgtest::SysPixel;

namespace {

const uint32_t kMarker = 0xFF00FF;  // the dialog's own background in these tests

INT_PTR CALLBACK MarkerBackgroundProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  static HBRUSH marker = CreateSolidBrush(RGB(0xFF, 0x00, 0xFF));
  if (message == WM_CTLCOLORDLG) return reinterpret_cast<INT_PTR>(marker);
  return dlgtest::RecordingProc(dialog, message, wParam, lParam);
}

HWND ShowLook(DLGPROC proc = dlgtest::RecordingProc) {
  HWND dialog = CreateDialogParamA(nullptr, "LOOK", nullptr, proc, 0);
  EXPECT_NE(dialog, nullptr);
  ShowWindow(dialog, SW_SHOW);
  dlgtest::RunUntilIdle();
  return dialog;
}

HWND GroupBox(HWND dialog) { return GetWindow(GetDlgItem(dialog, 2), GW_HWNDNEXT); }

// Pixels of one row of a shot equal to color.
int CountInRow(const Shot& s, int y, uint32_t color) {
  int n = 0;
  for (int x = 0; x < s.width; ++x) n += s.At(x, y) == color;
  return n;
}

}  // namespace

TEST(ButtonLook, TheDefaultButtonHasABlackFrameThatMovesWithTheFocus) {
  HWND dialog = ShowLook();
  HWND ok = GetDlgItem(dialog, IDOK);
  HWND cancel = GetDlgItem(dialog, IDCANCEL);
  uint32_t frame = SysPixel(COLOR_WINDOWFRAME);
  Shot okShot = ShotOf(ok);
  Shot cancelShot = ShotOf(cancel);
  EXPECT_EQ(okShot.At(0, 0), frame);
  EXPECT_EQ(okShot.At(okShot.width / 2, okShot.height - 1), frame);
  EXPECT_NE(cancelShot.At(0, 0), frame);
  EXPECT_EQ(cancelShot.At(cancelShot.width / 2, 0), SysPixel(COLOR_BTNHIGHLIGHT)) << "a raised edge";
  EXPECT_EQ(cancelShot.At(cancelShot.width / 2, cancelShot.height - 1), SysPixel(COLOR_3DDKSHADOW));

  SetFocus(cancel);
  dlgtest::RunUntilIdle();
  EXPECT_EQ(ShotOf(cancel).At(0, 0), frame);
  EXPECT_NE(ShotOf(ok).At(0, 0), frame);
}

TEST(ButtonLook, TheFocusedButtonShowsADottedRectangle) {
  HWND dialog = ShowLook();
  HWND cancel = GetDlgItem(dialog, IDCANCEL);
  uint32_t dot = SysPixel(COLOR_BTNFACE) ^ 0xFFFFFF;
  EXPECT_EQ(CountInRow(ShotOf(cancel), 4, dot), 0);
  SetFocus(cancel);
  dlgtest::RunUntilIdle();
  Shot focused = ShotOf(cancel);
  EXPECT_GT(CountInRow(focused, 4, dot), focused.width / 4) << "every other pixel of the focus row";
  SetFocus(GetDlgItem(dialog, IDOK));
  dlgtest::RunUntilIdle();
  EXPECT_EQ(CountInRow(ShotOf(cancel), 4, dot), 0);
}

TEST(ButtonLook, APressedButtonShowsItsFacePushedIn) {
  HWND dialog = ShowLook();
  HWND cancel = GetDlgItem(dialog, IDCANCEL);
  Shot up = ShotOf(cancel);
  POINT p = dlgtest::CenterOf(cancel);
  headless::MouseDown(p.x, p.y);
  dlgtest::RunUntilIdle();
  Shot down = ShotOf(cancel);
  // Pressed (and so focused and default), the button shows a shadow line
  // inside its black frame.
  EXPECT_EQ(down.At(1, 1), SysPixel(COLOR_BTNSHADOW));
  EXPECT_EQ(down.At(down.width - 2, down.height - 2), SysPixel(COLOR_BTNSHADOW));
  EXPECT_NE(up.pixels, down.pixels);
  headless::MouseUp(p.x, p.y);
  dlgtest::RunUntilIdle();
}

TEST(ButtonLook, CheckMarksAndRadioDotsShowTheCheckState) {
  HWND dialog = ShowLook();
  HWND radio = GetDlgItem(dialog, 306);
  uint32_t text = SysPixel(COLOR_WINDOWTEXT);
  // The dot fills the middle of the 12-pixel circle, centred vertically.
  Shot before = ShotOf(radio);
  int cy = (before.height - 12) / 2 + 5;
  EXPECT_EQ(before.At(5, cy), SysPixel(COLOR_WINDOW));
  SendMessageA(radio, BM_SETCHECK, BST_CHECKED, 0);
  dlgtest::RunUntilIdle();
  EXPECT_EQ(ShotOf(radio).At(5, cy), text);
  EXPECT_EQ(ShotOf(radio).At(6, cy + 1), text);

  // A disabled check box shows a gray mark in a face-coloured box.
  HWND check = GetDlgItem(dialog, 305);
  SendMessageA(check, BM_SETCHECK, BST_CHECKED, 0);
  dlgtest::RunUntilIdle();
  Shot disabled = ShotOf(check);
  int top = (disabled.height - 13) / 2;
  EXPECT_EQ(disabled.At(6, top + 6), SysPixel(COLOR_GRAYTEXT)) << "the check mark";
  EXPECT_EQ(disabled.At(3, top + 9), SysPixel(COLOR_BTNFACE)) << "inside the box";
}

// The label of a check box: what is right of its 13-pixel box, whose inner
// edge is the black dark shadow.
Shot LabelOf(HWND check) {
  Shot s = ShotOf(check), label;
  const int left = 16;
  label.width = std::max(0, s.width - left);
  label.height = s.height;
  for (int y = 0; y < s.height; ++y)
    for (int x = left; x < s.width; ++x) label.pixels.push_back(s.At(x, y));
  return label;
}

TEST(ButtonLook, DisabledLabelsAreGrayedNotBlack) {
  HWND dialog = ShowLook();
  HWND check = GetDlgItem(dialog, 305);
  // Text is smoothed: count the pixels at least as dark as the ink colours.
  EXPECT_EQ(dlgtest::CountDarker(LabelOf(check), 0x40), 0);
  EXPECT_GT(dlgtest::CountDarker(LabelOf(check), 0x90), 10) << "gray ink";
  EnableWindow(check, TRUE);
  dlgtest::RunUntilIdle();
  EXPECT_GT(dlgtest::CountDarker(LabelOf(check), 0x40), 10) << "black ink";
}

TEST(ButtonLook, AGroupBoxPaintsItsFrameAndTitleButNeverItsInside) {
  HWND dialog = ShowLook(MarkerBackgroundProc);
  HWND box = GroupBox(dialog);
  Shot s = ShotOf(box);
  // Inside: the dialog's own background, and the label the box frames
  // (which lies under the box in z-order and shows through it).
  EXPECT_EQ(s.At(4, s.height - 4), kMarker);
  EXPECT_EQ(s.At(s.width - 4, s.height / 2), kMarker);
  Shot labelShot = ShotOf(GetDlgItem(dialog, 301));
  EXPECT_GT(dlgtest::CountPixels(labelShot, SysPixel(COLOR_WINDOWTEXT)), 20) << "the framed label is drawn";
  // The etched frame: a shadow line with a highlight line inside it.
  EXPECT_EQ(s.At(0, s.height / 2), SysPixel(COLOR_BTNSHADOW));
  EXPECT_EQ(s.At(1, s.height / 2), SysPixel(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(s.At(s.width / 2, s.height - 2), SysPixel(COLOR_BTNSHADOW));
  EXPECT_EQ(s.At(s.width - 1, s.height - 1), SysPixel(COLOR_BTNHIGHLIGHT));
  // The title is centred (BS_CENTER) on the top line, over a gap in the frame.
  RECT title = {s.width, 0, 0, 0};
  for (int y = 0; y < s.height / 3; ++y) {
    for (int x = 0; x < s.width; ++x) {
      if (s.At(x, y) != SysPixel(COLOR_WINDOWTEXT)) continue;
      title.left = std::min<LONG>(title.left, x);
      title.right = std::max<LONG>(title.right, x + 1);
    }
  }
  ASSERT_LT(title.left, title.right);
  EXPECT_LE(std::abs((title.left + title.right) - s.width), 3);
}

TEST(ButtonLook, AGroupBoxLetsClicksThroughToTheControlsItFrames) {
  HWND dialog = ShowLook();
  EXPECT_EQ(SendMessageA(GroupBox(dialog), WM_NCHITTEST, 0, 0), HTTRANSPARENT);
}
