// The dialog keyboard through IsDialogMessageA in the modal loop: Tab order,
// arrow keys in groups, Enter and Escape, Space, and the default button that
// follows the focus.
#include <functional>

#include "dialog_test_util.h"

using dlgtest::IdOf;
using dlgtest::recorder;

namespace {

struct Step {
  const char* what;
  std::function<void()> act;
  int focusAfter;  // control id focused once the step has been handled
};

HWND Item(int id) { return GetDlgItem(recorder().dialog, id); }

void Tab() { headless::Key(VK_TAB); }

// Runs CONTROLS modally, one step per idle moment, and checks where the
// focus is after each.
void RunSteps(const std::vector<Step>& steps) {
  HWND owner = dlgtest::MakeOwner();
  std::vector<int> focus;
  for (size_t i = 0; i <= steps.size(); ++i) {
    headless::WhenIdle([&, i] {
      if (i > 0) focus.push_back(IdOf(GetFocus()));
      if (i < steps.size()) {
        steps[i].act();
      } else {
        EndDialog(recorder().dialog, 0);
      }
    });
  }
  DialogBoxParamA(nullptr, "CONTROLS", owner, dlgtest::RecordingProc, 0);
  ASSERT_EQ(focus.size(), steps.size());
  for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(focus[i], steps[i].focusAfter) << "after " << steps[i].what;
}

}  // namespace

void Nothing() {}

// A tab stop is a tab stop whatever its class: Win32 stops at a static with
// WS_TABSTOP too, though it cannot show the focus.
TEST(DialogKeyboard, TabVisitsTabStopsInTemplateOrderPassingDisabledControls) {
  RunSteps({
      {"opening: the first tab stop", Nothing, IDOK},
      {"Tab", Tab, IDCANCEL},
      {"Tab past the disabled Apply to the static Label", Tab, -1},
      {"Tab", Tab, 101},
      {"Tab", Tab, 102},
      {"Tab", Tab, 103},
      {"Tab", Tab, 104},
      {"Tab past the radio button without WS_TABSTOP, wrapping", Tab, IDOK},
      {"Shift+Tab wraps back", dlgtest::ShiftTab, 104},
      {"Shift+Tab", dlgtest::ShiftTab, 103},
  });
  EXPECT_TRUE(recorder().commands.empty()) << "moving the focus presses nothing";
}

TEST(DialogKeyboard, ShiftTabFromTheFirstTabStopWrapsToTheLast) {
  RunSteps({{"Shift+Tab", dlgtest::ShiftTab, 104}});
}

TEST(DialogKeyboard, ArrowsMoveAndCheckWithinTheRadioGroupAndWrap) {
  RunSteps({
      {"click Solid", [] { dlgtest::ClickOn(Item(101)); }, 101},
      {"Down", [] { headless::Key(VK_DOWN); }, 102},
      {"Right", [] { headless::Key(VK_RIGHT); }, 103},
      {"Down wraps past the label and the group box", [] { headless::Key(VK_DOWN); }, 101},
      {"Up wraps", [] { headless::Key(VK_UP); }, 103},
      {"Left", [] { headless::Key(VK_LEFT); }, 102},
  });
  std::vector<WPARAM> clicks = {101, 102, 103, 101, 103, 102};
  EXPECT_EQ(recorder().commands, clicks) << "each move checks its radio button, which reports BN_CLICKED";
}

TEST(DialogKeyboard, TabReachesARadioGroupAtItsCheckedButton) {
  // Checking a radio button gives it WS_TABSTOP and takes it from the others.
  RunSteps({
      {"click Dash", [] { dlgtest::ClickOn(Item(102)); }, 102},
      {"Tab leaves the group", Tab, 104},
      {"Shift+Tab comes back to the checked one", dlgtest::ShiftTab, 102},
      {"Shift+Tab to the label, a tab stop", dlgtest::ShiftTab, -1},
  });
}

TEST(DialogKeyboard, ArrowsMoveBetweenPushButtonsOfAGroup) {
  RunSteps({
      {"opening", Nothing, IDOK},
      {"Down", [] { headless::Key(VK_DOWN); }, IDCANCEL},
      {"Down skips the disabled Apply and wraps", [] { headless::Key(VK_DOWN); }, IDOK},
      {"Up", [] { headless::Key(VK_UP); }, IDCANCEL},
  });
  EXPECT_TRUE(recorder().commands.empty());
}

TEST(DialogKeyboard, EnterAndEscapeSendTheirCommands) {
  struct Case {
    const char* what;
    std::vector<std::function<void()>> keys;
    std::vector<WPARAM> commands;
  } cases[] = {
      {"Enter at the opening, OK focused", {[] { headless::Key(VK_RETURN); }}, {IDOK}},
      {"Escape at the opening", {[] { headless::Key(VK_ESCAPE); }}, {IDCANCEL}},
      {"Enter on the focused Cancel button", {Tab, [] { headless::Key(VK_RETURN); }}, {IDCANCEL}},
      {"Enter on the focused label presses the default button", {Tab, Tab, [] { headless::Key(VK_RETURN); }}, {IDOK}},
      {"Enter on the check box presses the default button",
       {[] { SetFocus(Item(104)); }, [] { headless::Key(VK_RETURN); }},
       {IDOK}},
      {"Escape on the check box", {[] { SetFocus(Item(104)); }, [] { headless::Key(VK_ESCAPE); }}, {IDCANCEL}},
      {"Space presses the focused push button", {Tab, [] { headless::Key(VK_SPACE); }}, {IDCANCEL}},
      {"Space toggles the focused check box",
       {[] { SetFocus(Item(104)); }, [] { headless::Key(VK_SPACE); }},
       {MAKEWPARAM(104, BN_CLICKED)}},
      {"Enter on the check box with a disabled default button does nothing",
       {[] { SetFocus(Item(104)); }, [] { SendMessageA(recorder().dialog, DM_SETDEFID, 3, 0); },
        [] { headless::Key(VK_RETURN); }},
       {}},
      {"Escape with a disabled Cancel button does nothing",
       {[] { EnableWindow(Item(IDCANCEL), FALSE); }, [] { headless::Key(VK_ESCAPE); }},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    recorder() = dlgtest::Recorder();
    HWND owner = dlgtest::MakeOwner();
    for (const auto& key : c.keys) headless::WhenIdle(key);
    headless::WhenIdle([] { EndDialog(recorder().dialog, 0); });
    DialogBoxParamA(nullptr, "CONTROLS", owner, dlgtest::RecordingProc, 0);
    EXPECT_EQ(recorder().commands, c.commands);
    DestroyWindow(owner);
  }
}

TEST(DialogKeyboard, TheDefaultLookFollowsTheFocusAmongPushButtons) {
  HWND owner = dlgtest::MakeOwner();
  auto type = [](int id) { return GetWindowLongA(Item(id), GWL_STYLE) & BS_TYPEMASK; };
  std::vector<std::pair<LONG, LONG>> looks;  // (OK, Cancel) after each step
  headless::WhenIdle([&] {
    looks.push_back({type(IDOK), type(IDCANCEL)});
    Tab();
  });
  headless::WhenIdle([&] {
    looks.push_back({type(IDOK), type(IDCANCEL)});
    SetFocus(Item(104));
  });
  headless::WhenIdle([&] {
    looks.push_back({type(IDOK), type(IDCANCEL)});
    EndDialog(recorder().dialog, 0);
  });
  DialogBoxParamA(nullptr, "CONTROLS", owner, dlgtest::RecordingProc, 0);
  std::vector<std::pair<LONG, LONG>> expected = {
      {BS_DEFPUSHBUTTON, BS_PUSHBUTTON},  // at the start
      {BS_PUSHBUTTON, BS_DEFPUSHBUTTON},  // Cancel focused
      {BS_DEFPUSHBUTTON, BS_PUSHBUTTON},  // a check box focused: back to the dialog's default
  };
  EXPECT_EQ(looks, expected);
}

TEST(DialogKeyboard, IsDialogMessageLeavesOtherWindowsMessagesAlone) {
  HWND owner = dlgtest::MakeOwner();
  HWND dialog = CreateDialogParamA(nullptr, "CONTROLS", owner, dlgtest::RecordingProc, 0);
  MSG msg = {};
  msg.hwnd = owner;
  msg.message = WM_KEYDOWN;
  msg.wParam = VK_RETURN;
  EXPECT_FALSE(IsDialogMessageA(dialog, &msg));
  EXPECT_FALSE(IsDialogMessageA(dialog, nullptr));
  msg.hwnd = GetDlgItem(dialog, 104);
  EXPECT_TRUE(IsDialogMessageA(dialog, &msg));
  EXPECT_EQ(recorder().commands, std::vector<WPARAM>{IDOK});
}

TEST(DialogKeyboard, GroupAndTabItemQueries) {
  HWND dialog = CreateDialogParamA(nullptr, "CONTROLS", nullptr, dlgtest::RecordingProc, 0);
  auto id = [&](HWND w) { return IdOf(w); };
  HWND solid = GetDlgItem(dialog, 101);
  HWND dot = GetDlgItem(dialog, 103);
  EXPECT_EQ(id(GetNextDlgTabItem(dialog, nullptr, FALSE)), IDOK);
  EXPECT_EQ(id(GetNextDlgTabItem(dialog, nullptr, TRUE)), 104);
  EXPECT_EQ(id(GetNextDlgTabItem(dialog, GetDlgItem(dialog, IDCANCEL), FALSE)), -1)
      << "GetNextDlgTabItem itself does stop at a static with WS_TABSTOP";
  // The group of the radio buttons starts at the label and runs to the check box.
  EXPECT_EQ(id(GetNextDlgGroupItem(dialog, dot, FALSE)), -1) << "wraps to the label";
  EXPECT_EQ(GetNextDlgGroupItem(dialog, solid, TRUE), GetWindow(solid, GW_HWNDPREV)) << "back from Solid: the group box";
  EXPECT_EQ(id(GetNextDlgGroupItem(dialog, GetDlgItem(dialog, IDCANCEL), FALSE)), IDOK) << "Apply is disabled";
  HWND other = GetDlgItem(dialog, 105);
  EXPECT_EQ(GetNextDlgGroupItem(dialog, other, FALSE), other) << "alone in its group";
  EXPECT_EQ(GetNextDlgTabItem(nullptr, nullptr, FALSE), nullptr);
}

// Like a tab control holding a page: a child window with a child dialog
// in it. Win32 searches a child's controls only when it is a control parent
// (WS_EX_CONTROLPARENT, which DS_CONTROL gives a dialog), and never stops at
// the control parent itself.
TEST(DialogKeyboard, TabEntersOnlyControlParents) {
  struct Case {
    const char* what;
    bool holderIsControlParent, pageIsControlParent;
    int afterTab;  // Tab from the check box, the last tab stop before them
  } cases[] = {
      {"both control parents: Tab enters the page", true, true, 201},
      {"a plain holder, no tab stop: Tab passes it", false, true, IDOK},
      {"a page without DS_CONTROL: Tab passes it", true, false, IDOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    recorder() = dlgtest::Recorder();
    HWND holder = nullptr;
    auto addPage = [&] {
      HWND dialog = recorder().dialog;
      // A control parent with WS_TABSTOP, as Gravolin's tab control is.
      holder = CreateWindowExA(c.holderIsControlParent ? WS_EX_CONTROLPARENT : 0, "DialogTestOwner", "",
                               WS_CHILD | WS_VISIBLE | (c.holderIsControlParent ? WS_TABSTOP : 0), 0, 0, 300, 120,
                               dialog, HMENU(900), nullptr, nullptr);
      HWND page = CreateDialogParamA(nullptr, "PAGE", holder, dlgtest::RecordingProc, 0);
      if (c.pageIsControlParent) SetWindowLongA(page, GWL_EXSTYLE, GetWindowLongA(page, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
      recorder().dialog = dialog;  // the page's WM_INITDIALOG recorded itself
      SetFocus(Item(104));
    };
    std::vector<Step> steps = {{"a page in a holder", addPage, 104}, {"Tab", Tab, c.afterTab}};
    if (c.afterTab == 201) {
      steps.push_back({"Tab out of it, wrapping", Tab, IDOK});
      steps.push_back({"Shift+Tab back into it", dlgtest::ShiftTab, 201});
      steps.push_back({"Enter presses the page's focused button", [] { headless::Key(VK_RETURN); }, 201});
      // Focused itself (as a click focuses a tab control), the holder is
      // left past its own controls either way.
      steps.push_back({"the holder focused", [&] { SetFocus(holder); }, 900});
      steps.push_back({"Tab from the holder", Tab, IDOK});
      steps.push_back({"the holder again", [&] { SetFocus(holder); }, 900});
      steps.push_back({"Shift+Tab from the holder", dlgtest::ShiftTab, 104});
    }
    RunSteps(steps);
  }
}
