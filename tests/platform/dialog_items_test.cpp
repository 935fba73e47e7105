// Dialog items by id: numbers read and written as text, texts, button checks.
#include "dialog_test_util.h"

using dlgtest::recorder;

namespace {

const int kText = 106;  // a static of CONTROLS

HWND MakeControls() {
  HWND dialog = CreateDialogParamA(nullptr, "CONTROLS", nullptr, dlgtest::RecordingProc, 0);
  EXPECT_NE(dialog, nullptr);
  return dialog;
}

}  // namespace

TEST(DialogItems, GetDlgItemIntReadsDecimalTextAndGivesZeroForAnythingElse) {
  struct Case {
    const char* text;
    BOOL isSigned;
    UINT value;
    BOOL translated;
  } cases[] = {
      {"0", FALSE, 0, TRUE},
      {"400", FALSE, 400, TRUE},
      {"   42", FALSE, 42, TRUE},  // leading spaces are skipped
      {"007", FALSE, 7, TRUE},
      {"4294967295", FALSE, 4294967295u, TRUE},
      {"", FALSE, 0, FALSE},
      {"   ", FALSE, 0, FALSE},
      {"4294967296", FALSE, 0, FALSE},  // does not fit in 32 bits
      {"99999999999999999999", FALSE, 0, FALSE},
      {"12a", FALSE, 0, FALSE},
      {"abc", FALSE, 0, FALSE},
      {"-1", FALSE, 0, FALSE},  // no sign when unsigned
      {"+5", FALSE, 0, FALSE},
      {"7 ", FALSE, 0, FALSE},
      {"-1", TRUE, UINT(-1), TRUE},
      {"  -25", TRUE, UINT(-25), TRUE},
      {"2147483647", TRUE, 2147483647u, TRUE},
      {"2147483648", TRUE, 0, FALSE},
      {"-2147483648", TRUE, 0x80000000u, TRUE},
      {"-2147483649", TRUE, 0, FALSE},
      {"-", TRUE, 0, FALSE},
  };
  HWND dialog = MakeControls();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"" + (c.isSigned ? " signed" : " unsigned"));
    ASSERT_TRUE(SetDlgItemTextA(dialog, kText, c.text));
    BOOL translated = 2;
    EXPECT_EQ(GetDlgItemInt(dialog, kText, &translated, c.isSigned), c.value);
    EXPECT_EQ(translated, c.translated);
    EXPECT_EQ(GetDlgItemInt(dialog, kText, nullptr, c.isSigned), c.value) << "without a success out-parameter";
  }
  BOOL translated = TRUE;
  EXPECT_EQ(GetDlgItemInt(dialog, 4242, &translated, FALSE), 0u) << "no such control";
  EXPECT_FALSE(translated);
}

TEST(DialogItems, SetDlgItemIntWritesDecimalText) {
  struct Case {
    UINT value;
    BOOL isSigned;
    const char* text;
  } cases[] = {
      {0, FALSE, "0"},
      {400, FALSE, "400"},
      {4294967295u, FALSE, "4294967295"},
      {UINT(-5), TRUE, "-5"},
      {0x80000000u, TRUE, "-2147483648"},
  };
  HWND dialog = MakeControls();
  for (const Case& c : cases) {
    ASSERT_TRUE(SetDlgItemInt(dialog, kText, c.value, c.isSigned));
    EXPECT_EQ(dlgtest::TextOf(GetDlgItem(dialog, kText)), c.text);
  }
  EXPECT_FALSE(SetDlgItemInt(dialog, 4242, 1, FALSE));
}

TEST(DialogItems, GetDlgItemTextCopiesWhatFitsAndEmptiesTheBufferOnFailure) {
  HWND dialog = MakeControls();
  SetDlgItemTextA(dialog, kText, "Gravity");
  char buffer[5];
  EXPECT_EQ(GetDlgItemTextA(dialog, kText, buffer, sizeof buffer), 4u);
  EXPECT_STREQ(buffer, "Grav");
  EXPECT_EQ(GetDlgItemTextA(dialog, 4242, buffer, sizeof buffer), 0u);
  EXPECT_STREQ(buffer, "");
  EXPECT_FALSE(SetDlgItemTextA(dialog, 4242, "x"));
  EXPECT_EQ(SendDlgItemMessageA(dialog, 4242, WM_GETTEXTLENGTH, 0, 0), 0);
  EXPECT_EQ(SendDlgItemMessageA(dialog, kText, WM_GETTEXTLENGTH, 0, 0), 7);
}

TEST(DialogItems, CheckRadioButtonChecksOneAndClearsTheRestOfTheRange) {
  HWND dialog = MakeControls();
  ASSERT_TRUE(CheckRadioButton(dialog, 101, 103, 102));
  EXPECT_EQ(IsDlgButtonChecked(dialog, 101), BST_UNCHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dialog, 102), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dialog, 103), BST_UNCHECKED);
  ASSERT_TRUE(CheckRadioButton(dialog, 101, 103, 101));
  EXPECT_EQ(IsDlgButtonChecked(dialog, 101), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dialog, 102), BST_UNCHECKED);
  ASSERT_TRUE(CheckDlgButton(dialog, 104, BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(dialog, 104), BST_CHECKED);
  EXPECT_EQ(SendDlgItemMessageA(dialog, 104, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dialog, IDOK), 0u) << "a push button has no check";
  EXPECT_FALSE(CheckDlgButton(dialog, 4242, BST_CHECKED));
  EXPECT_TRUE(recorder().commands.empty()) << "setting checks sends no BN_CLICKED";
}

TEST(DialogItems, SetDlgItemIntIntoAnEditReportsEnChange) {
  HWND dialog = CreateDialogParamA(nullptr, "FIELDS", nullptr, dlgtest::RecordingProc, 0);
  ASSERT_NE(dialog, nullptr);
  recorder().commands.clear();
  SetDlgItemInt(dialog, 3000, 400, FALSE);
  int changes = 0;
  for (WPARAM command : recorder().commands) changes += command == MAKEWPARAM(3000, EN_CHANGE);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(GetDlgItemInt(dialog, 3000, nullptr, FALSE), 400u);
}

TEST(DialogItems, TabbingIntoAnEditSelectsItsText) {
  HWND owner = dlgtest::MakeOwner();
  DWORD selection = 0;
  headless::WhenIdle([] {
    SetDlgItemInt(recorder().dialog, 3000, 1234, FALSE);
    SetFocus(GetDlgItem(recorder().dialog, IDOK));
    headless::Key(VK_TAB);
  });
  headless::WhenIdle([&] {
    selection = DWORD(SendDlgItemMessageA(recorder().dialog, 3000, EM_GETSEL, 0, 0));
    EndDialog(recorder().dialog, 0);
  });
  DialogBoxParamA(nullptr, "FIELDS", owner, dlgtest::RecordingProc, 0);
  EXPECT_EQ(LOWORD(selection), 0);
  EXPECT_EQ(HIWORD(selection), 4);
}
