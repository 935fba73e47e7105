// Buttons as a user meets them: clicks with the mouse, the pressed state
// while the button is held, radio groups, check boxes, and the BM_* messages.
#include "dialog_test_util.h"

using dlgtest::recorder;

namespace {

// A shown modeless CONTROLS dialog; the test drives its loop itself.
HWND ShowControls() {
  HWND dialog = CreateDialogParamA(nullptr, "CONTROLS", nullptr, dlgtest::RecordingProc, 0);
  EXPECT_NE(dialog, nullptr);
  ShowWindow(dialog, SW_SHOW);
  dlgtest::RunUntilIdle();
  return dialog;
}

UINT Check(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id); }

bool Pushed(HWND button) { return (SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0; }

}  // namespace

TEST(ButtonBehaviour, AClickReleasedInsideReportsBnClickedAndFocusesTheButton) {
  HWND dialog = ShowControls();
  HWND cancel = GetDlgItem(dialog, IDCANCEL);
  dlgtest::ClickOn(cancel);
  dlgtest::RunUntilIdle();
  EXPECT_EQ(recorder().commands, std::vector<WPARAM>{MAKEWPARAM(IDCANCEL, BN_CLICKED)});
  EXPECT_EQ(GetFocus(), cancel);
}

TEST(ButtonBehaviour, TheButtonLooksPressedOnlyWhileTheMouseIsHeldInsideIt) {
  HWND dialog = ShowControls();
  HWND ok = GetDlgItem(dialog, IDOK);
  RECT r;
  GetWindowRect(ok, &r);
  POINT inside = dlgtest::CenterOf(ok);
  POINT outside = {r.left - 10, inside.y};
  struct Step {
    const char* what;
    void (*act)(POINT inside, POINT outside);
    bool pushed;
  } steps[] = {
      {"pressed inside", [](POINT in, POINT) { headless::MouseDown(in.x, in.y); }, true},
      {"dragged out", [](POINT, POINT out) { headless::MouseMove(out.x, out.y); }, false},
      {"dragged back in", [](POINT in, POINT) { headless::MouseMove(in.x, in.y); }, true},
      {"dragged out again", [](POINT, POINT out) { headless::MouseMove(out.x, out.y); }, false},
      {"released outside", [](POINT, POINT out) { headless::MouseUp(out.x, out.y); }, false},
  };
  for (const Step& s : steps) {
    s.act(inside, outside);
    dlgtest::RunUntilIdle();
    EXPECT_EQ(Pushed(ok), s.pushed) << s.what;
  }
  EXPECT_TRUE(recorder().commands.empty()) << "a press released outside is no click";
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST(ButtonBehaviour, AutoRadioButtonsCheckOnlyOneOfTheirGroup) {
  HWND dialog = ShowControls();
  struct Step {
    int click;
    UINT solid, dash, dot, other;
  } steps[] = {
      {101, BST_CHECKED, 0, 0, 0},
      {103, 0, 0, BST_CHECKED, 0},
      {105, 0, 0, BST_CHECKED, BST_CHECKED},  // another group
      {102, 0, BST_CHECKED, 0, BST_CHECKED},
      {102, 0, BST_CHECKED, 0, BST_CHECKED},  // clicking the checked one keeps it checked
  };
  std::vector<WPARAM> clicks;
  for (const Step& s : steps) {
    dlgtest::ClickOn(GetDlgItem(dialog, s.click));
    dlgtest::RunUntilIdle();
    clicks.push_back(WPARAM(s.click));
    SCOPED_TRACE(s.click);
    EXPECT_EQ(Check(dialog, 101), s.solid);
    EXPECT_EQ(Check(dialog, 102), s.dash);
    EXPECT_EQ(Check(dialog, 103), s.dot);
    EXPECT_EQ(Check(dialog, 105), s.other);
  }
  EXPECT_EQ(recorder().commands, clicks);
}

TEST(ButtonBehaviour, BmSetCheckOnARadioButtonTouchesNoOtherButtonAndSendsNothing) {
  HWND dialog = ShowControls();
  SendDlgItemMessageA(dialog, 101, BM_SETCHECK, BST_CHECKED, 0);
  SendDlgItemMessageA(dialog, 102, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(Check(dialog, 101), BST_CHECKED);
  EXPECT_EQ(Check(dialog, 102), BST_CHECKED);
  EXPECT_TRUE(recorder().commands.empty());
  SendDlgItemMessageA(dialog, 102, BM_SETCHECK, BST_UNCHECKED, 0);
  EXPECT_FALSE(GetWindowLongA(GetDlgItem(dialog, 102), GWL_STYLE) & WS_TABSTOP)
      << "an unchecked radio button loses WS_TABSTOP";
  EXPECT_TRUE(GetWindowLongA(GetDlgItem(dialog, 101), GWL_STYLE) & WS_TABSTOP);
}

TEST(ButtonBehaviour, ACheckBoxTogglesAtEachClick) {
  HWND dialog = ShowControls();
  HWND check = GetDlgItem(dialog, 104);
  UINT seen[3];
  for (UINT& s : seen) {
    dlgtest::ClickOn(check);
    dlgtest::RunUntilIdle();
    s = Check(dialog, 104);
  }
  EXPECT_EQ(seen[0], BST_CHECKED);
  EXPECT_EQ(seen[1], BST_UNCHECKED);
  EXPECT_EQ(seen[2], BST_CHECKED);
  EXPECT_EQ(recorder().commands.size(), 3u);
}

TEST(ButtonBehaviour, NonAutoButtonsReportTheClickButLeaveTheCheckToTheProgram) {
  HWND dialog = ShowControls();
  struct Case {
    DWORD style;
  } cases[] = {{BS_CHECKBOX}, {BS_RADIOBUTTON}};
  int id = 500;
  for (const Case& c : cases) {
    HWND button = CreateWindowExA(0, "Button", "Manual", WS_CHILD | WS_VISIBLE | c.style, 150, 150, 60, 14, dialog,
                                  HMENU(INT_PTR(id)), nullptr, nullptr);
    dlgtest::RunUntilIdle();
    dlgtest::ClickOn(button);
    dlgtest::RunUntilIdle();
    EXPECT_EQ(SendMessageA(button, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(recorder().commands.back(), WPARAM(id));
    DestroyWindow(button);
    ++id;
  }
}

TEST(ButtonBehaviour, ClicksOnADisabledButtonOrAGroupBoxDoNothing) {
  HWND dialog = ShowControls();
  HWND focusBefore = GetFocus();
  dlgtest::ClickOn(GetDlgItem(dialog, 3));  // Apply is disabled
  RECT box;
  GetWindowRect(GetWindow(GetDlgItem(dialog, 101), GW_HWNDPREV), &box);  // the group box
  headless::Click(box.right - 4, box.bottom - 4);
  dlgtest::RunUntilIdle();
  EXPECT_TRUE(recorder().commands.empty());
  EXPECT_EQ(GetFocus(), focusBefore);
  EXPECT_EQ(SendMessageA(GetDlgItem(dialog, 3), BM_CLICK, 0, 0), 0);
  EXPECT_TRUE(recorder().commands.empty()) << "BM_CLICK does nothing on a disabled button";
}

TEST(ButtonBehaviour, BmClickPressesTheButtonAsAClickWould) {
  HWND dialog = ShowControls();
  SendDlgItemMessageA(dialog, 102, BM_CLICK, 0, 0);
  EXPECT_EQ(Check(dialog, 102), BST_CHECKED);
  EXPECT_EQ(recorder().commands, std::vector<WPARAM>{102});
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 102));
}

TEST(ButtonBehaviour, StateStyleAndDialogCodeMessages) {
  HWND dialog = ShowControls();
  HWND ok = GetDlgItem(dialog, IDOK);
  SendMessageA(ok, BM_SETSTATE, TRUE, 0);
  EXPECT_EQ(SendMessageA(ok, BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED);
  SendMessageA(ok, BM_SETSTATE, FALSE, 0);
  EXPECT_EQ(SendMessageA(ok, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
  SetFocus(ok);
  EXPECT_EQ(SendMessageA(ok, BM_GETSTATE, 0, 0) & BST_FOCUS, BST_FOCUS);
  SendDlgItemMessageA(dialog, 104, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(SendDlgItemMessageA(dialog, 104, BM_GETSTATE, 0, 0) & 3, BST_CHECKED);

  struct Case {
    int id;
    LRESULT code;
  } codes[] = {
      {IDOK, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
      {IDCANCEL, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
      {101, DLGC_BUTTON | DLGC_RADIOBUTTON},
      {104, DLGC_BUTTON},
      {-1, DLGC_STATIC},  // the label
  };
  for (const Case& c : codes) {
    EXPECT_EQ(SendDlgItemMessageA(dialog, c.id, WM_GETDLGCODE, 0, 0), c.code) << c.id;
  }
  HWND groupBox = GetWindow(GetDlgItem(dialog, 101), GW_HWNDPREV);
  EXPECT_EQ(SendMessageA(groupBox, WM_GETDLGCODE, 0, 0), DLGC_STATIC);

  HWND cancel = GetDlgItem(dialog, IDCANCEL);
  SendMessageA(cancel, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  EXPECT_EQ(GetWindowLongA(cancel, GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  EXPECT_EQ(SendMessageA(cancel, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
  EXPECT_TRUE(GetWindowLongA(cancel, GWL_STYLE) & WS_TABSTOP) << "BM_SETSTYLE changes the type only";
}
