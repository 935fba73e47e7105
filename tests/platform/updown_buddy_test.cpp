// The up-down control and its buddy edit: placement, the position written
// as text, steps by arrow clicks and keys, the range, auto-repeat.
#include <gtest/gtest.h>

#include "controls_scene.h"

using scene::Notes;

namespace {

const DWORD kProgramStyle = WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS | UDS_ALIGNRIGHT | UDS_SETBUDDYINT;  // 0x50000026

// A spin button made the way the program makes them: at (10, 10), 11 x 11
// pixels, against edit 3000.
HWND Spin(HWND dialog, int upper, int lower, int pos, DWORD style = kProgramStyle, int buddyId = scene::kNumberA) {
  return CreateUpDownControl(style, 10, 10, 11, 11, dialog, 10, GetModuleHandleA(nullptr), GetDlgItem(dialog, buddyId),
                             upper, lower, pos);
}

RECT RectIn(HWND dialog, HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// Points in the middle of the upper and the lower arrow.
POINT UpArrow(HWND spin) {
  RECT c;
  GetClientRect(spin, &c);
  return scene::OnScreen(spin, c.right / 2, c.bottom / 4);
}
POINT DownArrow(HWND spin) {
  RECT c;
  GetClientRect(spin, &c);
  return scene::OnScreen(spin, c.right / 2, c.bottom * 3 / 4);
}

void ClickAt(POINT p) { headless::Click(p.x, p.y); }

const Notes kOneChange = {"3000 EN_CHANGE"};

}  // namespace

TEST(UpDownBuddy, AlignRightPutsTheSpinInsideTheBuddysRectangle) {
  for (DWORD align : {DWORD(UDS_ALIGNRIGHT), DWORD(UDS_ALIGNLEFT)}) {
    HWND dialog = scene::OpenDialog();
    HWND edit = GetDlgItem(dialog, scene::kNumberA);
    RECT before = RectIn(dialog, edit);
    HWND spin = Spin(dialog, 999, 0, 400, (kProgramStyle & ~UDS_ALIGNRIGHT) | align);
    ASSERT_NE(nullptr, spin);
    RECT s = RectIn(dialog, spin), e = RectIn(dialog, edit);
    EXPECT_EQ(11, s.right - s.left);
    EXPECT_EQ(before.top, s.top);
    EXPECT_EQ(before.bottom, s.bottom);
    EXPECT_EQ(before.top, e.top);
    EXPECT_EQ(before.bottom, e.bottom);
    if (align == UDS_ALIGNRIGHT) {
      EXPECT_EQ(before.right, s.right);
      EXPECT_EQ(before.left, e.left);
      EXPECT_EQ(s.left, e.right);
    } else {
      EXPECT_EQ(before.left, s.left);
      EXPECT_EQ(before.right, e.right);
      EXPECT_EQ(s.right, e.left);
    }
    DestroyWindow(dialog);
  }
  // Without an alignment style the control stays where it was made.
  HWND dialog = scene::OpenDialog();
  HWND spin = Spin(dialog, 999, 0, 400, WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT);
  RECT r = RectIn(dialog, spin);
  EXPECT_EQ(10, r.left);
  EXPECT_EQ(10, r.top);
  EXPECT_EQ(21, r.right);
  EXPECT_EQ(21, r.bottom);
}

// UDS_SETBUDDYINT writes the position into the buddy once at creation, so
// the edit reports one change; a position outside the range is clamped
// into it first, as UDM_SETPOS does.
TEST(UpDownBuddy, CreationWritesThePositionIntoTheBuddyOnce) {
  struct {
    int upper, lower, pos;
    const char* text;
  } cases[] = {{999, 0, 400, "400"}, {255, 0, 0, "0"}, {255, 0, 300, "255"}, {255, 0, -5, "0"}, {0, 255, 300, "255"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pos);
    HWND dialog = scene::OpenDialog();
    HWND spin = Spin(dialog, c.upper, c.lower, c.pos);
    scene::Run(dialog);
    EXPECT_EQ(c.text, scene::Text(GetDlgItem(dialog, scene::kNumberA)));
    EXPECT_NOTES(kOneChange);
    EXPECT_EQ(LRESULT(atoi(c.text)), SendMessageA(spin, UDM_GETPOS, 0, 0));
    DestroyWindow(dialog);
  }
  // Without the style the buddy's text is left alone.
  HWND dialog = scene::OpenDialog();
  SetWindowTextA(GetDlgItem(dialog, scene::kNumberA), "7");
  scene::notes().clear();
  Spin(dialog, 999, 0, 400, kProgramStyle & ~UDS_SETBUDDYINT);
  EXPECT_EQ("7", scene::Text(GetDlgItem(dialog, scene::kNumberA)));
  EXPECT_NOTES(Notes{});
}

TEST(UpDownBuddy, ArrowClicksStepWithinTheRangeAndTellTheParent) {
  HWND dialog = scene::OpenDialog();
  HWND spin = Spin(dialog, 999, 0, 400);
  HWND edit = GetDlgItem(dialog, scene::kNumberA);
  scene::Run(dialog);
  scene::notes().clear();
  ClickAt(UpArrow(spin));
  scene::Run(dialog);
  EXPECT_EQ("401", scene::Text(edit));
  // The step is proposed, written through WM_SETTEXT, then reported as a
  // scroll; the release ends the scroll. The buddy took the focus.
  EXPECT_NOTES((Notes{"3000 EN_SETFOCUS", "10 UDN_DELTAPOS 400 +1", "3000 EN_CHANGE",
                      "10 WM_VSCROLL SB_THUMBPOSITION 401", "10 WM_VSCROLL SB_ENDSCROLL 401"}));
  EXPECT_EQ(edit, GetFocus());
  EXPECT_EQ(scene::Sel(0, 3), scene::Selection(edit));  // the release selects the number
  ClickAt(DownArrow(spin));
  ClickAt(DownArrow(spin));
  scene::Run(dialog);
  EXPECT_EQ("399", scene::Text(edit));
  EXPECT_EQ(nullptr, GetCapture());
}

TEST(UpDownBuddy, StepsStopAtBothEndsOfTheRange) {
  struct {
    const char* name;
    int upper, lower, pos;
    DWORD extraStyle;
    bool up;
    const char* text;
    bool changes;
  } cases[] = {
      {"up at the upper end", 255, 0, 255, 0, true, "255", false},
      {"down at the lower end", 255, 0, 0, 0, false, "0", false},
      {"up below the upper end", 255, 0, 254, 0, true, "255", true},
      {"inverted range: up goes down", 0, 10, 5, 0, true, "4", true},
      {"inverted range: down goes up", 0, 10, 5, 0, false, "6", true},
      {"inverted range: up at the upper end", 0, 10, 0, 0, true, "0", false},
      {"wrap past the upper end", 999, 0, 999, UDS_WRAP, true, "0", true},
      {"wrap past the lower end", 999, 0, 0, UDS_WRAP, false, "999", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HWND dialog = scene::OpenDialog();
    HWND spin = Spin(dialog, c.upper, c.lower, c.pos, kProgramStyle | c.extraStyle);
    SetFocus(GetDlgItem(dialog, scene::kNumberA));
    scene::Run(dialog);
    scene::notes().clear();
    ClickAt(c.up ? UpArrow(spin) : DownArrow(spin));
    scene::Run(dialog);
    EXPECT_EQ(c.text, scene::Text(GetDlgItem(dialog, scene::kNumberA)));
    size_t changes = 0;
    for (const std::string& n : scene::notes()) changes += n == "3000 EN_CHANGE";
    EXPECT_EQ(c.changes ? 1u : 0u, changes);
    DestroyWindow(dialog);
  }
}

// The buddy's text is read before each step, so a typed number is where
// the next step starts; text that is no number in the range leaves the last
// position as the base, and the step writes a valid number back.
TEST(UpDownBuddy, ATypedNumberIsTheBaseOfTheNextStep) {
  struct {
    const char* typed;
    const char* afterUp;
  } cases[] = {{"50", "51"}, {"0", "1"}, {"", "201"}, {"1500", "201"}, {"12a", "201"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    HWND dialog = scene::OpenDialog();
    HWND spin = Spin(dialog, 999, 0, 200);
    HWND edit = GetDlgItem(dialog, scene::kNumberA);
    SetWindowTextA(edit, c.typed);
    ClickAt(UpArrow(spin));
    scene::Run(dialog);
    EXPECT_EQ(c.afterUp, scene::Text(edit));
    DestroyWindow(dialog);
  }
}

TEST(UpDownBuddy, UpAndDownKeysInTheBuddyStep) {
  HWND dialog = scene::OpenDialog();
  Spin(dialog, 255, 0, 254);
  HWND edit = GetDlgItem(dialog, scene::kNumberA);
  SetFocus(edit);
  scene::Run(dialog);
  scene::notes().clear();
  headless::Key(VK_UP);
  headless::Key(VK_UP);  // at the upper end already: nothing changes
  scene::Run(dialog);
  EXPECT_EQ("255", scene::Text(edit));
  EXPECT_NOTES((Notes{"10 UDN_DELTAPOS 254 +1", "3000 EN_CHANGE", "10 WM_VSCROLL SB_THUMBPOSITION 255",
                      "10 WM_VSCROLL SB_ENDSCROLL 255", "10 UDN_DELTAPOS 255 +1", "10 WM_VSCROLL SB_THUMBPOSITION 255",
                      "10 WM_VSCROLL SB_ENDSCROLL 255"}));
  headless::Key(VK_DOWN);
  headless::Key(VK_DOWN);
  headless::Key(VK_DOWN);
  scene::Run(dialog);
  EXPECT_EQ("252", scene::Text(edit));
  // Left and Right still move the caret.
  headless::Key(VK_HOME);
  headless::Key(VK_RIGHT);
  scene::Run(dialog);
  EXPECT_EQ(scene::Sel(1, 1), scene::Selection(edit));

  // Without UDS_ARROWKEYS the keys stay the edit's own.
  HWND other = GetDlgItem(dialog, scene::kNumberB);
  Spin(dialog, 255, 0, 100, kProgramStyle & ~UDS_ARROWKEYS, scene::kNumberB);
  SetFocus(other);
  headless::Key(VK_UP);
  scene::Run(dialog);
  EXPECT_EQ("100", scene::Text(other));
}

TEST(UpDownBuddy, AHeldArrowRepeatsAfterADelayUntilReleased) {
  HWND dialog = scene::OpenDialog();
  HWND spin = Spin(dialog, 999, 0, 10);
  HWND edit = GetDlgItem(dialog, scene::kNumberA);
  POINT up = UpArrow(spin);
  headless::MouseMove(up.x, up.y);
  headless::MouseDown(up.x, up.y);
  scene::Run(dialog);
  EXPECT_EQ("11", scene::Text(edit));
  EXPECT_EQ(spin, GetCapture());
  headless::AdvanceTime(499);
  scene::Run(dialog);
  EXPECT_EQ("11", scene::Text(edit));
  headless::AdvanceTime(1);
  scene::Run(dialog);
  EXPECT_EQ("12", scene::Text(edit));
  for (int i = 0; i < 3; ++i) {
    headless::AdvanceTime(50);
    scene::Run(dialog);
  }
  EXPECT_EQ("15", scene::Text(edit));
  // Off the arrow the repeat pauses; back on it, it goes on.
  POINT away = scene::OnScreen(spin, 40, -40);
  headless::MouseMove(away.x, away.y);
  headless::AdvanceTime(50);
  scene::Run(dialog);
  headless::AdvanceTime(50);
  scene::Run(dialog);
  EXPECT_EQ("15", scene::Text(edit));
  headless::MouseMove(up.x, up.y);
  headless::AdvanceTime(50);
  scene::Run(dialog);
  EXPECT_EQ("16", scene::Text(edit));
  headless::MouseUp(up.x, up.y);
  scene::Run(dialog);
  EXPECT_EQ(nullptr, GetCapture());
  headless::AdvanceTime(500);
  scene::Run(dialog);
  headless::AdvanceTime(50);
  scene::Run(dialog);
  EXPECT_EQ("16", scene::Text(edit));
}

TEST(UpDownBuddy, TheParentCanRefuseAStep) {
  HWND dialog = scene::OpenDialog();
  HWND spin = Spin(dialog, 999, 0, 400);
  scene::deltaAnswer() = 1;
  ClickAt(UpArrow(spin));
  headless::KeyDown(VK_UP);
  scene::Run(dialog);
  scene::deltaAnswer() = 0;
  EXPECT_EQ("400", scene::Text(GetDlgItem(dialog, scene::kNumberA)));
  EXPECT_EQ(LRESULT(400), SendMessageA(spin, UDM_GETPOS, 0, 0));
}

// The buddy's own procedure comes back when the spin button goes, and a
// spin button whose buddy went first carries on without it.
TEST(UpDownBuddy, TheBuddyHookLivesAsLongAsTheControl) {
  HWND dialog = scene::OpenDialog();
  HWND edit = GetDlgItem(dialog, scene::kNumberA);
  LONG_PTR own = GetWindowLongPtrA(edit, GWLP_WNDPROC);
  HWND spin = Spin(dialog, 999, 0, 400);
  EXPECT_NE(own, GetWindowLongPtrA(edit, GWLP_WNDPROC));
  DestroyWindow(spin);
  EXPECT_EQ(own, GetWindowLongPtrA(edit, GWLP_WNDPROC));

  spin = Spin(dialog, 999, 0, 400);
  DestroyWindow(edit);
  EXPECT_EQ(LRESULT(0), SendMessageA(spin, UDM_GETBUDDY, 0, 0));
  ClickAt(UpArrow(spin));
  scene::Run(dialog);
  EXPECT_EQ(LRESULT(401), SendMessageA(spin, UDM_GETPOS, 0, 0) & 0xFFFF);
}
