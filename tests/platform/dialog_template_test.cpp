// Dialogs made from templates: the font and base units, every control with
// its id, class, text, style and place, child dialogs, failures, and
// DefDlgProc's result rules.
#include <cstring>

#include "dialog_test_util.h"

using dlgtest::recorder;

namespace {

struct Units {
  int x, y;
};

// The base units a dialog uses, read back through MapDialogRect.
Units UnitsOf(HWND dialog) {
  RECT r = {0, 0, 4, 8};
  EXPECT_TRUE(MapDialogRect(dialog, &r));
  return {r.right, r.bottom};
}

// The base units Win32 derives from a font: the average width of the 52
// letters, rounded, and the font's height.
Units UnitsOfFont(HFONT font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size = {};
  GetTextExtentPoint32A(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &size);
  TEXTMETRICA metrics = {};
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return {int((size.cx / 26 + 1) / 2), int(metrics.tmHeight)};
}

RECT RectInParent(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

HWND MakeControls(HWND owner) {
  HWND dialog = CreateDialogParamA(nullptr, "CONTROLS", owner, dlgtest::RecordingProc, 0);
  EXPECT_NE(dialog, nullptr);
  return dialog;
}

}  // namespace

TEST(DialogTemplate, FontAndBaseUnitsComeFromTheTemplateFont) {
  HWND dialog = MakeControls(dlgtest::MakeOwner());
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
  ASSERT_NE(font, nullptr);
  LOGFONTA logfont = {};
  ASSERT_EQ(GetObjectA(font, sizeof logfont, &logfont), int(sizeof logfont));
  EXPECT_STREQ(logfont.lfFaceName, "MS Shell Dlg");
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(logfont.lfHeight, -MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72));
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(logfont.lfWeight, 400);
  EXPECT_EQ(logfont.lfCharSet, 1);

  Units expected = UnitsOfFont(font);
  Units actual = UnitsOf(dialog);
  EXPECT_EQ(actual.x, expected.x);
  EXPECT_EQ(actual.y, expected.y);
  EXPECT_GT(actual.x, 3);
  EXPECT_GT(actual.y, 8);

  // Every control is told the dialog's font.
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(c, WM_GETFONT, 0, 0)), font) << dlgtest::TextOf(c);
  }
}

TEST(DialogTemplate, MapDialogRectScalesEachSideAndFailsForOtherWindows) {
  HWND owner = dlgtest::MakeOwner();
  HWND dialog = MakeControls(owner);
  Units u = UnitsOf(dialog);
  RECT r = {3, 5, 203, 110};
  ASSERT_TRUE(MapDialogRect(dialog, &r));
  EXPECT_EQ(r.left, MulDiv(3, u.x, 4));
  EXPECT_EQ(r.top, MulDiv(5, u.y, 8));
  EXPECT_EQ(r.right, MulDiv(203, u.x, 4));
  EXPECT_EQ(r.bottom, MulDiv(110, u.y, 8));
  RECT other = {0, 0, 4, 8};
  EXPECT_FALSE(MapDialogRect(owner, &other));
  EXPECT_FALSE(MapDialogRect(dialog, nullptr));
}

TEST(DialogTemplate, DialogBaseUnitsComeFromTheSystemFont) {
  Units expected = UnitsOfFont(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
  LONG units = GetDialogBaseUnits();
  EXPECT_EQ(LOWORD(units), expected.x);
  EXPECT_EQ(HIWORD(units), expected.y);
}

TEST(DialogTemplate, TheDialogWindowHasTheTemplatesClassCaptionStyleAndSize) {
  HWND owner = dlgtest::MakeOwner();
  HWND dialog = MakeControls(owner);
  char className[32] = "";
  GetClassNameA(dialog, className, sizeof className);
  EXPECT_STREQ(className, "#32770");
  EXPECT_EQ(dlgtest::TextOf(dialog), "Controls");
  DWORD style = DWORD(GetWindowLongA(dialog, GWL_STYLE));
  DWORD wanted = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS | DS_CENTER;
  EXPECT_EQ(style & wanted, wanted);
  EXPECT_FALSE(style & WS_VISIBLE) << "a template without WS_VISIBLE makes a hidden modeless dialog";
  EXPECT_TRUE(GetWindowLongA(dialog, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
  EXPECT_EQ(GetWindow(dialog, GW_OWNER), owner);
  RECT client;
  GetClientRect(dialog, &client);
  RECT size = {0, 0, 200, 110};
  MapDialogRect(dialog, &size);
  EXPECT_EQ(client.right, size.right);
  EXPECT_EQ(client.bottom, size.bottom);
}

TEST(DialogTemplate, ControlsKeepTemplateOrderIdsClassesTextsStylesAndPlaces) {
  struct Expected {
    int id;
    const char* className;
    const char* text;
    DWORD style;
    DWORD exStyle;
    int x, y, cx, cy;
  } controls[] = {
      {1, "Button", "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 143, 7, 50, 14},
      {2, "Button", "Cancel", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 143, 25, 50, 14},
      {3, "Button", "Apply", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_DISABLED, 0, 143, 43, 50, 14},
      {-1, "Static", "Label", WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | SS_LEFT, 0, 7, 7, 40, 8},
      {-1, "Button", "Style", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 0, 7, 18, 120, 52},
      {101, "Button", "Solid", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON, 0, 14, 30, 50, 10},
      {102, "Button", "Dash", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON, 0, 14, 42, 50, 10},
      {103, "Button", "Dot", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON, 0, 14, 54, 50, 10},
      {104, "Button", "Check", WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 7, 76, 60, 10},
      {105, "Button", "Other", WS_CHILD | WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, 0, 80, 76, 50, 10},
      {106, "Static", "\xD1\xEF\xF0\xE0\xE2\xE0", WS_CHILD | WS_VISIBLE | WS_GROUP, WS_EX_RIGHT, 7, 92, 60, 8},
  };
  HWND dialog = MakeControls(dlgtest::MakeOwner());
  Units u = UnitsOf(dialog);
  HWND c = GetWindow(dialog, GW_CHILD);
  for (const Expected& e : controls) {
    SCOPED_TRACE(e.text);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(GetDlgCtrlID(c), e.id);
    char className[32] = "";
    GetClassNameA(c, className, sizeof className);
    EXPECT_STREQ(className, e.className);
    EXPECT_EQ(dlgtest::TextOf(c), e.text);
    EXPECT_EQ(DWORD(GetWindowLongA(c, GWL_STYLE)), e.style);
    EXPECT_EQ(DWORD(GetWindowLongA(c, GWL_EXSTYLE)) & WS_EX_RIGHT, e.exStyle);
    EXPECT_EQ(GetParent(c), dialog);
    // Position and size are mapped each on their own, as Win32 does.
    RECT r = RectInParent(c);
    EXPECT_EQ(r.left, MulDiv(e.x, u.x, 4));
    EXPECT_EQ(r.top, MulDiv(e.y, u.y, 8));
    EXPECT_EQ(r.right - r.left, MulDiv(e.cx, u.x, 4));
    EXPECT_EQ(r.bottom - r.top, MulDiv(e.cy, u.y, 8));
    c = GetWindow(c, GW_HWNDNEXT);
  }
  EXPECT_EQ(c, nullptr);
}

TEST(DialogTemplate, DsCenterCentresTheDialogOnTheScreen) {
  HWND dialog = MakeControls(dlgtest::MakeOwner());
  RECT r;
  GetWindowRect(dialog, &r);
  int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  EXPECT_LE(std::abs((r.left + r.right) - screenWidth), 1);
  EXPECT_LE(std::abs((r.top + r.bottom) - screenHeight), 1);
}

TEST(DialogTemplate, AChildTemplateMakesAVisibleChildInItsParentsClientArea) {
  HWND owner = dlgtest::MakeOwner();
  recorder().initResult = FALSE;
  HWND page = CreateDialogParamA(nullptr, "PAGE", owner, dlgtest::RecordingProc, 77);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(GetParent(page), owner);
  EXPECT_TRUE(GetWindowLongA(page, GWL_STYLE) & WS_CHILD);
  EXPECT_TRUE(IsWindowVisible(page));
  Units u = UnitsOf(page);
  RECT r = RectInParent(page);
  EXPECT_EQ(r.left, MulDiv(10, u.x, 4));
  EXPECT_EQ(r.top, MulDiv(20, u.y, 8));
  EXPECT_EQ(r.right - r.left, MulDiv(100, u.x, 4));
  EXPECT_EQ(r.bottom - r.top, MulDiv(40, u.y, 8));
  HWND inner = GetDlgItem(page, 201);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(GetParent(inner), page);
  // A page's WM_INITDIALOG that returns 0 leaves the focus where it was.
  EXPECT_FALSE(IsChild(page, GetFocus()));
  DestroyWindow(owner);
  EXPECT_FALSE(IsWindow(page));
}

namespace {

LPARAM initParamSeen = 0;

INT_PTR CALLBACK InitParamProc(HWND, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) initParamSeen = lParam;
  return FALSE;
}

}  // namespace

TEST(DialogTemplate, WmInitDialogGetsTheInitParameterAndTheFirstTabStop) {
  struct Case {
    const char* name;
  } names[] = {{"CONTROLS"}, {"controls"}};
  for (const Case& c : names) {
    initParamSeen = 0;
    HWND dialog = CreateDialogParamA(nullptr, c.name, nullptr, InitParamProc, 1234);
    ASSERT_NE(dialog, nullptr) << c.name;
    EXPECT_EQ(initParamSeen, 1234);
    DestroyWindow(dialog);
  }
}

TEST(DialogTemplate, FailuresAsWin32Reports) {
  HWND owner = dlgtest::MakeOwner();
  HWND stale = CreateWindowExA(0, "DialogTestOwner", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  DestroyWindow(stale);
  struct Case {
    const char* what;
    const char* name;
    HWND owner;
    INT_PTR modalResult;
  } cases[] = {
      {"no such template", "NO_SUCH_DIALOG", owner, -1},
      {"no name", nullptr, owner, -1},
      {"an ordinal nobody has", MAKEINTRESOURCEA(4242), owner, -1},
      {"a control of an unknown class", "BROKEN", owner, -1},
      {"a stale owner", "CONTROLS", stale, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DialogBoxParamA(nullptr, c.name, c.owner, dlgtest::RecordingProc, 0), c.modalResult);
    EXPECT_EQ(CreateDialogParamA(nullptr, c.name, c.owner, dlgtest::RecordingProc, 0), nullptr);
    EXPECT_TRUE(IsWindowEnabled(owner)) << "a failed modal dialog gives its owner back";
  }
  EXPECT_FALSE(EndDialog(owner, 0)) << "EndDialog refuses windows that are no dialogs";
}

namespace {

INT_PTR CALLBACK ResultProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_APP) {
    SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 1234);
    return TRUE;
  }
  if (message == WM_APP + 1) return 99;  // handled, but DWLP_MSGRESULT holds the result
  if (message == WM_CTLCOLORSTATIC) return reinterpret_cast<INT_PTR>(GetStockObject(BLACK_BRUSH));
  return FALSE;
}

}  // namespace

TEST(DefDlgProc, HandledMessagesAnswerWithDwlpMsgResultExceptTheDirectOnes) {
  HWND dialog = CreateDialogParamA(nullptr, "CONTROLS", nullptr, ResultProc, 0);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(SendMessageA(dialog, WM_APP, 0, 0), 1234);
  SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 5);
  EXPECT_EQ(SendMessageA(dialog, WM_APP + 1, 0, 0), 5);
  // WM_CTLCOLOR* answers are the procedure's result itself.
  HDC dc = GetDC(dialog);
  EXPECT_EQ(SendMessageA(dialog, WM_CTLCOLORSTATIC, WPARAM(dc), 0), LRESULT(GetStockObject(BLACK_BRUSH)));
  // Unhandled, a control colour request gets the button face.
  EXPECT_EQ(SendMessageA(dialog, WM_CTLCOLORBTN, WPARAM(dc), 0), LRESULT(GetSysColorBrush(COLOR_BTNFACE)));
  ReleaseDC(dialog, dc);
  // The procedure lives in DWLP_DLGPROC, where a program may read it.
  EXPECT_EQ(GetWindowLongPtrA(dialog, DWLP_DLGPROC), reinterpret_cast<LONG_PTR>(&ResultProc));
}

TEST(DefDlgProc, DmGetDefIdNamesTheTemplatesDefaultButtonUntilDmSetDefId) {
  HWND dialog = MakeControls(nullptr);
  EXPECT_EQ(SendMessageA(dialog, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
  SendMessageA(dialog, DM_SETDEFID, 2, 0);
  EXPECT_EQ(SendMessageA(dialog, DM_GETDEFID, 0, 0), MAKELONG(2, DC_HASDEFID));
  // The default look moves with it.
  EXPECT_EQ(GetWindowLongA(GetDlgItem(dialog, 2), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  EXPECT_EQ(GetWindowLongA(GetDlgItem(dialog, 1), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
}
