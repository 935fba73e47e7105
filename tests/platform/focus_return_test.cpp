// Activation and the keyboard around modal windows. After nested modal
// windows: a message box or a dialog inside a modal dialog hands the
// keyboard back to the dialog, and a dialog that ends as soon as its nested
// one returns (as one that reports an error on OK does) hands it to its
// owner; the host's keyboard focus follows, so the next key reaches the
// window the layer made active. While a dialog runs, its disabled owner
// hands a click or the host's focus to the dialog, which stays active.
#include "dialog_test_util.h"

namespace {

struct NestedCase {
  const char* what;
  bool box;       // a message box inside the dialog, else a dialog
  bool endOuter;  // the outer dialog ends as soon as the inner one returns
};

struct Seen {
  HWND owner = nullptr;
  HWND outer = nullptr;
  int ownerKeys = 0;         // WM_KEYDOWN of 'A' reaching the owner
  int ownerActivations = 0;  // WM_NCACTIVATE TRUE to the owner
  const NestedCase* current = nullptr;
};

Seen& seen() {
  static Seen s;
  return s;
}

LRESULT CALLBACK KeyCountingOwner(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN && wParam == 'A') ++seen().ownerKeys;
  if (message == WM_NCACTIVATE && wParam) ++seen().ownerActivations;
  return DefWindowProcA(window, message, wParam, lParam);
}

INT_PTR CALLBACK InnerProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) EndDialog(dialog, 0);
  return FALSE;
}

// The outer dialog leaves the focus to the platform at its start, as
// Gravolin's dialogs do; WM_APP runs the nested window.
INT_PTR CALLBACK OuterProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) seen().outer = dialog;
  if (message == WM_APP) {
    if (seen().current->box)
      MessageBoxA(dialog, "Not BMP file is loaded (create null brush)", "Error", MB_OK);
    else
      DialogBoxParamA(nullptr, "FIELDS", dialog, InnerProc, 0);
    if (seen().current->endOuter) EndDialog(dialog, 0);
    return TRUE;
  }
  if (message == WM_COMMAND && wParam == IDCANCEL) EndDialog(dialog, 1);
  return FALSE;
}

HWND MakeKeyCountingOwner() {
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = KeyCountingOwner;
  wc.lpszClassName = "FocusReturnOwner";
  RegisterClassExA(&wc);
  return CreateWindowExA(0, "FocusReturnOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 30, 600, 450,
                         nullptr, nullptr, nullptr, nullptr);
}

void PrintTo(const NestedCase& c, std::ostream* out) { *out << c.what; }

class NestedModal : public testing::TestWithParam<NestedCase> {};

}  // namespace

TEST_P(NestedModal, GivesTheKeyboardBackToTheRightWindow) {
  Seen& s = seen();
  s = Seen{};
  s.current = &GetParam();
  bool endOuter = GetParam().endOuter;
  s.owner = MakeKeyCountingOwner();
  HWND cancel = nullptr, innerActive = nullptr, hostDuringInner = nullptr, activeAfter = nullptr, hostAfter = nullptr, focusAfter = nullptr;
  headless::WhenIdle([&] {
    // A control of the dialog holds the focus before the nested window opens.
    cancel = GetDlgItem(s.outer, IDCANCEL);
    SetFocus(cancel);
    PostMessageA(s.outer, WM_APP, 0, 0);
  });
  headless::WhenIdle([&] {
    innerActive = GetActiveWindow();
    hostDuringInner = headless::HostFocus();
    headless::Key(VK_RETURN);
  });
  headless::WhenIdle([&] {
    activeAfter = GetActiveWindow();
    hostAfter = headless::HostFocus();
    focusAfter = GetFocus();
    // The next key: to the owner, or Escape to the dialog, which ends it.
    headless::Key(endOuter ? 'A' : VK_ESCAPE);
  });
  if (endOuter) headless::WhenIdle([] { PostQuitMessage(0); });
  INT_PTR result = DialogBoxParamA(nullptr, "CONTROLS", s.owner, OuterProc, 0);
  if (endOuter) {
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0)) DispatchMessageA(&msg);
  }

  EXPECT_NE(innerActive, s.outer);
  EXPECT_EQ(hostDuringInner, innerActive) << "the nested window has the keyboard";
  HWND expected = endOuter ? s.owner : s.outer;
  EXPECT_EQ(activeAfter, expected);
  EXPECT_EQ(hostAfter, expected) << "the host's keyboard focus follows the active window";
  EXPECT_EQ(focusAfter, endOuter ? s.owner : cancel);
  if (endOuter) {
    EXPECT_EQ(s.ownerKeys, 1) << "the next key reaches the owner";
  } else {
    EXPECT_EQ(result, 1) << "Escape reaches the dialog and ends it";
  }
  DestroyWindow(s.owner);
}

INSTANTIATE_TEST_SUITE_P(Table, NestedModal,
                         testing::Values(NestedCase{"a box, then the dialog ends", true, true},
                                         NestedCase{"a box; the dialog stays", true, false},
                                         NestedCase{"a dialog, then the dialog ends", false, true},
                                         NestedCase{"a dialog; the dialog stays", false, false}));

namespace {

// Ways the user reaches for a modal dialog's owner.
struct Reach {
  const char* what;
  void (*act)(HWND owner);
};

void PrintTo(const Reach& r, std::ostream* out) { *out << r.what; }

class DisabledOwner : public testing::TestWithParam<Reach> {};

INT_PTR CALLBACK PlainProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) seen().outer = dialog;
  if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) EndDialog(dialog, 0);
  return FALSE;
}

}  // namespace

TEST_P(DisabledOwner, HandsTheInputToItsDialogWhichStaysActive) {
  Seen& s = seen();
  s = Seen{};
  s.owner = MakeKeyCountingOwner();
  headless::HostWindow hostDuring, hostAfter;
  HWND active = nullptr, keys = nullptr;
  int activationsBefore = 0, activationsAfter = 0;
  headless::WhenIdle([&] {
    headless::GetHostWindow(s.owner, &hostDuring);
    activationsBefore = s.ownerActivations;
    GetParam().act(s.owner);
  });
  headless::WhenIdle([&] {
    active = GetActiveWindow();
    keys = headless::HostFocus();
    activationsAfter = s.ownerActivations;
    headless::Key(VK_ESCAPE);
  });
  DialogBoxParamA(nullptr, "CONTROLS", s.owner, PlainProc, 0);
  headless::GetHostWindow(s.owner, &hostAfter);
  EXPECT_FALSE(hostDuring.takesFocus) << "the window manager is asked not to focus the disabled owner";
  EXPECT_TRUE(hostAfter.takesFocus);
  EXPECT_EQ(active, s.outer);
  EXPECT_EQ(keys, s.outer) << "the host gives the keys back to the dialog";
  EXPECT_EQ(activationsAfter, activationsBefore) << "the owner's caption never turns active";
  EXPECT_FALSE(IsWindow(s.outer)) << "Escape reached the dialog";
  DestroyWindow(s.owner);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DisabledOwner,
    testing::Values(Reach{"a click on its client area",
                          [](HWND owner) {
                            RECT r;
                            GetWindowRect(owner, &r);
                            headless::Click(r.left + 20, r.bottom - 20);
                          }},
                    Reach{"the host focusing it", [](HWND owner) { headless::HostGiveFocus(owner); }},
                    Reach{"the host's close button", [](HWND owner) { headless::CloseButton(owner); }}));
