// The modal loop of DialogBoxParamA: the owner disabled and given back, the
// result, nested modal boxes, WM_QUIT, closing, and the focus WM_INITDIALOG
// asks for.
#include "dialog_test_util.h"

using dlgtest::recorder;

TEST(DialogModal, TheOwnerIsDisabledWhileTheDialogRunsAndActiveAgainAfter) {
  HWND owner = dlgtest::MakeOwner();
  dlgtest::RunUntilIdle();
  ASSERT_EQ(GetActiveWindow(), owner);
  bool enabledDuring = true;
  HWND activeDuring = nullptr;
  bool visibleDuring = false;
  headless::WhenIdle([&] {
    HWND dialog = recorder().dialog;
    enabledDuring = IsWindowEnabled(owner) != FALSE;
    activeDuring = GetActiveWindow();
    visibleDuring = IsWindowVisible(dialog) != FALSE;
    EndDialog(dialog, 42);
  });
  INT_PTR result = DialogBoxParamA(nullptr, "CONTROLS", owner, dlgtest::RecordingProc, 0);
  EXPECT_EQ(result, 42);
  EXPECT_FALSE(recorder().ownerEnabledAtInit) << "the owner is disabled before WM_INITDIALOG";
  EXPECT_FALSE(enabledDuring);
  EXPECT_EQ(activeDuring, recorder().dialog);
  EXPECT_TRUE(visibleDuring) << "a modal dialog shows without WS_VISIBLE in its template";
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner);
  EXPECT_FALSE(IsWindow(recorder().dialog)) << "DialogBoxParamA destroys the dialog";
}

TEST(DialogModal, AChildGivenAsOwnerStandsForItsTopLevelWindow) {
  HWND owner = dlgtest::MakeOwner();
  HWND child = CreateWindowExA(0, "DialogTestOwner", "", WS_CHILD | WS_VISIBLE, 5, 5, 50, 50, owner, HMENU(7),
                               nullptr, nullptr);
  HWND ownerSeen = nullptr;
  headless::WhenIdle([&] {
    ownerSeen = GetWindow(recorder().dialog, GW_OWNER);
    EndDialog(recorder().dialog, 1);
  });
  DialogBoxParamA(nullptr, "CONTROLS", child, dlgtest::RecordingProc, 0);
  EXPECT_EQ(ownerSeen, owner);
  EXPECT_TRUE(IsWindowEnabled(owner));
}

namespace {

INT_PTR CALLBACK EndAtInitProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message == WM_INITDIALOG) EndDialog(dialog, 7);
  return FALSE;
}

}  // namespace

TEST(DialogModal, EndDialogDuringWmInitDialogEndsAtOnce) {
  HWND owner = dlgtest::MakeOwner();
  EXPECT_EQ(DialogBoxParamA(nullptr, "CONTROLS", owner, EndAtInitProc, 0), 7);
  EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST(DialogModal, WithoutAnOwnerNothingIsDisabled) {
  HWND other = dlgtest::MakeOwner();
  bool otherEnabled = false;
  headless::WhenIdle([&] {
    otherEnabled = IsWindowEnabled(other) != FALSE;
    EndDialog(recorder().dialog, 3);
  });
  EXPECT_EQ(DialogBoxParamA(nullptr, "CONTROLS", nullptr, dlgtest::RecordingProc, 0), 3);
  EXPECT_TRUE(otherEnabled);
}

namespace {

int nestedResult = 0;

INT_PTR CALLBACK NestingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_APP) {
    nestedResult = MessageBoxA(dialog, "Nested", "Box", MB_OK);
    return TRUE;
  }
  return dlgtest::RecordingProc(dialog, message, wParam, lParam);
}

}  // namespace

TEST(DialogModal, AMessageBoxOwnedByTheDialogRunsInsideItAndGivesItBack) {
  HWND owner = dlgtest::MakeOwner();
  bool dialogEnabledDuringBox = true;
  bool ownerEnabledDuringBox = true;
  HWND box = nullptr;
  HWND boxOwner = nullptr;
  headless::WhenIdle([&] { PostMessageA(recorder().dialog, WM_APP, 0, 0); });
  headless::WhenIdle([&] {
    box = GetActiveWindow();
    boxOwner = GetWindow(box, GW_OWNER);
    dialogEnabledDuringBox = IsWindowEnabled(recorder().dialog) != FALSE;
    ownerEnabledDuringBox = IsWindowEnabled(owner) != FALSE;
    headless::Key(VK_RETURN);
  });
  bool dialogEnabledAfterBox = false;
  HWND activeAfterBox = nullptr;
  headless::WhenIdle([&] {
    dialogEnabledAfterBox = IsWindowEnabled(recorder().dialog) != FALSE;
    activeAfterBox = GetActiveWindow();
    EndDialog(recorder().dialog, 5);
  });
  EXPECT_EQ(DialogBoxParamA(nullptr, "CONTROLS", owner, NestingProc, 0), 5);
  EXPECT_NE(box, recorder().dialog);
  EXPECT_EQ(boxOwner, recorder().dialog);
  EXPECT_FALSE(dialogEnabledDuringBox);
  EXPECT_FALSE(ownerEnabledDuringBox);
  EXPECT_EQ(nestedResult, IDOK);
  EXPECT_TRUE(dialogEnabledAfterBox);
  EXPECT_EQ(activeAfterBox, recorder().dialog);
  EXPECT_TRUE(recorder().commands.empty()) << "Enter in the box reaches only the box";
  EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST(DialogModal, WmQuitEndsTheLoopAndStaysQueuedForTheProgramsLoop) {
  HWND owner = dlgtest::MakeOwner();
  headless::WhenIdle([] { PostQuitMessage(9); });
  DialogBoxParamA(nullptr, "CONTROLS", owner, dlgtest::RecordingProc, 0);
  MSG msg = {};
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 9u);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_FALSE(IsWindow(recorder().dialog));
}

TEST(DialogModal, CloseBoxAndAltF4SendWmCloseToTheProcedure) {
  HWND owner = dlgtest::MakeOwner();
  headless::WhenIdle([] { headless::CloseButton(recorder().dialog); });
  headless::WhenIdle([] { headless::KeyWith(VK_MENU, VK_F4); });
  headless::WhenIdle([] { EndDialog(recorder().dialog, 0); });
  DialogBoxParamA(nullptr, "CONTROLS", owner, dlgtest::RecordingProc, 0);
  EXPECT_EQ(recorder().closes, 2);
  EXPECT_TRUE(recorder().commands.empty()) << "a handled WM_CLOSE sends no command";
}

TEST(DialogModal, AnUnhandledWmCloseBecomesTheCancelCommand) {
  HWND owner = dlgtest::MakeOwner();
  recorder().handleClose = false;
  headless::WhenIdle([] { headless::CloseButton(recorder().dialog); });
  headless::WhenIdle([] {
    // A disabled Cancel button keeps the dialog from being closed.
    EnableWindow(GetDlgItem(recorder().dialog, IDCANCEL), FALSE);
    headless::CloseButton(recorder().dialog);
  });
  headless::WhenIdle([] { EndDialog(recorder().dialog, 0); });
  DialogBoxParamA(nullptr, "CONTROLS", owner, dlgtest::RecordingProc, 0);
  EXPECT_EQ(recorder().closes, 2);
  EXPECT_EQ(recorder().commands, std::vector<WPARAM>{MAKEWPARAM(IDCANCEL, BN_CLICKED)});
}

// A zero result asks for no focus, and none is given while the dialog is
// made; once it is shown and active, the dialog manager gives its first tab
// stop the focus, as Win32's does when the dialog itself gets it.
TEST(DialogModal, WmInitDialogZeroStartsAtTheFirstTabStopOnceTheDialogIsActive) {
  HWND owner = dlgtest::MakeOwner();
  recorder().initResult = FALSE;
  int focusAtStart = 0;
  int focusAfterTab = 0;
  headless::WhenIdle([&] {
    focusAtStart = dlgtest::IdOf(GetFocus());
    headless::Key(VK_TAB);
  });
  headless::WhenIdle([&] {
    focusAfterTab = dlgtest::IdOf(GetFocus());
    EndDialog(recorder().dialog, 0);
  });
  DialogBoxParamA(nullptr, "CONTROLS", owner, dlgtest::RecordingProc, 0);
  EXPECT_EQ(focusAtStart, IDOK);
  EXPECT_EQ(focusAfterTab, IDCANCEL) << "Tab goes on from there";
}

TEST(DialogModal, WmInitDialogNonzeroFocusesTheFirstTabStop) {
  HWND owner = dlgtest::MakeOwner();
  recorder().initResult = TRUE;
  int focusAtStart = 0;
  headless::WhenIdle([&] {
    focusAtStart = dlgtest::IdOf(GetFocus());
    EndDialog(recorder().dialog, 0);
  });
  DialogBoxParamA(nullptr, "CONTROLS", owner, dlgtest::RecordingProc, 0);
  EXPECT_EQ(focusAtStart, IDOK);
}

namespace {
INT_PTR CALLBACK FocusCancelAtInit(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return FALSE;
  SetFocus(GetDlgItem(dialog, IDCANCEL));
  return FALSE;  // the procedure chose the focus itself
}
}  // namespace

TEST(DialogModal, AFocusSetDuringWmInitDialogSurvivesTheShowing) {
  HWND owner = dlgtest::MakeOwner();
  int focusAtStart = 0;
  headless::WhenIdle([&] {
    focusAtStart = dlgtest::IdOf(GetFocus());
    EndDialog(GetActiveWindow(), 0);
  });
  DialogBoxParamA(nullptr, "CONTROLS", owner, FocusCancelAtInit, 0);
  EXPECT_EQ(focusAtStart, IDCANCEL);
}
