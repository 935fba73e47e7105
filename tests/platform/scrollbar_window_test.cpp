// Window scroll bars: ranges showing and hiding them (with WM_SIZE), their
// positions, drawing, and the messages presses and drags send.
#include <gtest/gtest.h>

#include "window_test_util.h"

using testutil::log;
using Messages = std::vector<std::string>;

namespace {

// A popup at (100, 100) holding a bordered child at (0, 0), 150 x 120, with
// both scroll bars. Window coordinates of the child: border 1, client
// (1, 1)-(132, 102), vertical bar x 132..149, horizontal bar y 102..119.
HWND MakeScrolled() {
  testutil::RegisterLoggingClass("Frame", 0, HBRUSH(uintptr_t(COLOR_BTNFACE + 1)));
  testutil::RegisterLoggingClass("Scrolled", 0, HBRUSH(uintptr_t(COLOR_WINDOW + 1)));
  HWND frame = CreateWindowExA(0, "Frame", "", WS_POPUP | WS_VISIBLE, 100, 100, 200, 150, nullptr, nullptr,
                               nullptr, nullptr);
  HWND child = CreateWindowExA(0, "Scrolled", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL, 0, 0,
                               150, 120, frame, nullptr, nullptr, nullptr);
  log().names = {{frame, "frame"}, {child, "child"}};
  testutil::RunUntilIdle();
  log().entries.clear();
  log().withParams = true;
  log().ignored.insert({WM_NCCALCSIZE, WM_CAPTURECHANGED, WM_NCLBUTTONDOWN, WM_MOUSEACTIVATE, WM_LBUTTONUP, WM_TIMER});
  return child;
}

std::string Scroll(const char* message, WORD code, WORD pos = 0) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "child %s %lx 0", message, (unsigned long)MAKEWPARAM(code, pos));
  return buffer;
}

std::string Size(int width, int height) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "child WM_SIZE 0 %lx", (unsigned long)MAKELPARAM(width, height));
  return buffer;
}

// Screen point of a child window coordinate.
POINT At(int x, int y) { return {100 + x, 100 + y}; }

}  // namespace

TEST(ScrollBarWindow, AnEmptyRangeHidesTheBarAndTheClientGrows) {
  HWND child = MakeScrolled();
  RECT r;
  GetClientRect(child, &r);
  EXPECT_EQ(131, r.right);
  EXPECT_EQ(101, r.bottom);
  int min = -1, max = -1;
  GetScrollRange(child, SB_VERT, &min, &max);
  EXPECT_EQ(0, min);
  EXPECT_EQ(100, max) << "a new window scroll bar has the range 0..100";

  SetScrollRange(child, SB_VERT, 0, 0, TRUE);
  SetScrollRange(child, SB_HORZ, 0, 0, TRUE);
  SetScrollRange(child, SB_HORZ, 0, 0, TRUE);  // already hidden: nothing changes
  SetScrollRange(child, SB_VERT, 0, 10, TRUE);
  Messages expected = {Size(148, 101), Size(148, 118), Size(131, 118)};
  EXPECT_MESSAGES(expected, log().entries);
  EXPECT_EQ(0, GetWindowLongA(child, GWL_STYLE) & WS_HSCROLL);
  EXPECT_NE(0, GetWindowLongA(child, GWL_STYLE) & WS_VSCROLL);

  log().entries.clear();
  ShowScrollBar(child, SB_HORZ, TRUE);
  ShowScrollBar(child, SB_BOTH, FALSE);
  expected = {Size(131, 101), Size(148, 118)};
  EXPECT_MESSAGES(expected, log().entries);
}

TEST(ScrollBarWindow, PositionsAreClampedAndTheOldOneReturned) {
  HWND child = MakeScrolled();
  SetScrollRange(child, SB_HORZ, 0, 20, FALSE);
  EXPECT_EQ(0, SetScrollPos(child, SB_HORZ, 5, TRUE));
  EXPECT_EQ(5, SetScrollPos(child, SB_HORZ, 50, TRUE));
  EXPECT_EQ(20, GetScrollPos(child, SB_HORZ));
  SetScrollRange(child, SB_HORZ, 0, 10, FALSE);
  EXPECT_EQ(10, GetScrollPos(child, SB_HORZ)) << "a narrower range pulls the position in";
  EXPECT_EQ(0, SetScrollPos(child, SB_CTL, 1, TRUE));
  EXPECT_FALSE(SetScrollRange(child, SB_VERT, 5, 1, TRUE));
}

TEST(ScrollBarWindow, BarsAreDrawnInTheSystemColours) {
  HWND child = MakeScrolled();
  HWND frame = GetParent(child);
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  ASSERT_TRUE(headless::WindowPixels(frame, &pixels, &width, &height));
  auto at = [&](int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; };
  EXPECT_EQ(testutil::Pixel(GetSysColor(COLOR_SCROLLBAR)), at(140, 60)) << "trough";
  EXPECT_EQ(testutil::Pixel(GetSysColor(COLOR_BTNFACE)), at(137, 26)) << "thumb at the top";
  EXPECT_EQ(testutil::Pixel(GetSysColor(COLOR_BTNFACE)), at(134, 96)) << "down arrow";
  EXPECT_EQ(testutil::Pixel(GetSysColor(COLOR_BTNFACE)), at(140, 110)) << "corner";
  EXPECT_EQ(testutil::Pixel(GetSysColor(COLOR_WINDOW)), at(60, 60)) << "client";
}

TEST(ScrollBarWindow, ArrowPressesRepeatWhileHeldThenEndScroll) {
  HWND child = MakeScrolled();
  POINT down = At(140, 95);
  headless::MouseMove(down.x, down.y);
  headless::MouseDown(down.x, down.y);
  headless::WhenIdle([] { headless::AdvanceTime(399); });  // not yet
  headless::WhenIdle([] { headless::AdvanceTime(1); });
  headless::WhenIdle([] { headless::AdvanceTime(50); });
  headless::WhenIdle([=] { headless::MouseUp(down.x, down.y); });
  testutil::RunUntilIdle();
  Messages expected = {Scroll("WM_VSCROLL", SB_LINEDOWN), Scroll("WM_VSCROLL", SB_LINEDOWN),
                       Scroll("WM_VSCROLL", SB_LINEDOWN), Scroll("WM_VSCROLL", SB_ENDSCROLL)};
  EXPECT_MESSAGES(expected, log().entries);
  EXPECT_EQ(nullptr, GetCapture());
}

TEST(ScrollBarWindow, TroughPressesPageAndTheLeftArrowStepsBack) {
  HWND child = MakeScrolled();
  POINT trough = At(140, 80);
  POINT left = At(5, 110);
  headless::Click(trough.x, trough.y);
  headless::Click(left.x, left.y);
  testutil::RunUntilIdle();
  Messages expected = {Scroll("WM_VSCROLL", SB_PAGEDOWN), Scroll("WM_VSCROLL", SB_ENDSCROLL),
                       Scroll("WM_HSCROLL", SB_LINELEFT), Scroll("WM_HSCROLL", SB_ENDSCROLL)};
  EXPECT_MESSAGES(expected, log().entries);
  EXPECT_EQ(0, GetScrollPos(child, SB_VERT)) << "the bar leaves the position to the window";
}

TEST(ScrollBarWindow, DraggingTheThumbTracksThenSetsThePosition) {
  HWND child = MakeScrolled();
  // Vertical trough 67 pixels, thumb 17: positions 0..100 over 50 pixels.
  POINT grab = At(140, 20), half = At(140, 45), past = At(140, 200);
  headless::MouseMove(grab.x, grab.y);
  headless::MouseDown(grab.x, grab.y);
  headless::MouseMove(half.x, half.y);
  headless::MouseMove(half.x, half.y);  // no change, no message
  headless::MouseMove(past.x, past.y);
  headless::MouseMove(half.x, half.y);
  headless::MouseUp(half.x, half.y);
  testutil::RunUntilIdle();
  Messages expected = {Scroll("WM_VSCROLL", SB_THUMBTRACK, 50), Scroll("WM_VSCROLL", SB_THUMBTRACK, 100),
                       Scroll("WM_VSCROLL", SB_THUMBTRACK, 50), Scroll("WM_VSCROLL", SB_THUMBPOSITION, 50),
                       Scroll("WM_VSCROLL", SB_ENDSCROLL)};
  EXPECT_MESSAGES(expected, log().entries);
  EXPECT_EQ(0, GetScrollPos(child, SB_VERT));
}
