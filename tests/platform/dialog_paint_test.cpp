// Dialogs on screen: the button face background, a procedure's own WM_PAINT
// (an etched frame from DrawEdge) painted again after the dialog was
// covered, and screenshots for a person to look at.
#include <string>

#include "dialog_test_util.h"

using dlgtest::recorder;
using dlgtest::Shot;
using dlgtest::ShotOf;
using dlgtest::SysPixel;

namespace {

// Like an About box: an etched frame around the whole client area.
INT_PTR CALLBACK EtchedProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(dialog, &ps);
    RECT client;
    GetClientRect(dialog, &client);
    DrawEdge(dc, &client, EDGE_ETCHED, BF_RECT);
    EndPaint(dialog, &ps);
    return FALSE;
  }
  return dlgtest::RecordingProc(dialog, message, wParam, lParam);
}

// The etched frame: a shadow line and a highlight line inside it at the top
// and left; the reverse at the bottom and right.
void ExpectEtchedFrame(HWND dialog) {
  RECT client;
  GetClientRect(dialog, &client);
  Shot s = ShotOf(dialog);
  // The client area is the whole window here (the host draws the frame).
  ASSERT_EQ(s.width, client.right);
  ASSERT_EQ(s.height, client.bottom);
  uint32_t shadow = SysPixel(COLOR_BTNSHADOW);
  uint32_t light = SysPixel(COLOR_BTNHIGHLIGHT);
  struct Probe {
    int x, y;
    uint32_t color;
  } probes[] = {
      {0, 0, shadow},
      {s.width / 2, 0, shadow},
      {0, s.height / 2, shadow},
      {s.width / 2, 1, light},
      {1, s.height / 2, light},
      {s.width / 2, s.height - 1, light},
      {s.width - 1, s.height / 2, light},
      {s.width / 2, s.height - 2, shadow},
      {s.width - 2, s.height / 2, shadow},
      {s.width - 1, s.height - 1, light},
      {s.width / 2, s.height / 2 + 20, SysPixel(COLOR_BTNFACE)},
  };
  for (const Probe& p : probes) EXPECT_EQ(s.At(p.x, p.y), p.color) << p.x << "," << p.y;
}

// Every label and button of a dialog has room for its text in the font the
// dialog uses: wrapped labels need no more lines than their height holds,
// one-line texts are no wider than their box.
void ExpectTextsFit(HWND dialog) {
  HDC dc = GetDC(dialog);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(dialog, WM_GETFONT, 0, 0)));
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    std::string text = dlgtest::TextOf(c);
    if (text.empty()) continue;
    SCOPED_TRACE(text);
    char className[16] = "";
    GetClassNameA(c, className, sizeof className);
    DWORD style = DWORD(GetWindowLongA(c, GWL_STYLE));
    RECT client;
    GetClientRect(c, &client);
    RECT need = {0, 0, client.right, 0};
    if (std::string(className) == "Static") {
      DrawTextA(dc, text.c_str(), -1, &need, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
      EXPECT_LE(need.right, client.right);
      EXPECT_LE(need.bottom, client.bottom);
      continue;
    }
    DrawTextA(dc, text.c_str(), -1, &need, DT_CALCRECT | DT_SINGLELINE);
    UINT type = style & BS_TYPEMASK;
    int room = type == BS_GROUPBOX ? client.right - 2 * 8 : type <= BS_DEFPUSHBUTTON ? client.right - 6 : client.right - 17;
    EXPECT_LE(need.right, room);
    EXPECT_LE(need.bottom, client.bottom);
  }
  SelectObject(dc, old);
  ReleaseDC(dialog, dc);
}

}  // namespace

TEST(DialogPaint, AProceduresEtchedFrameIsPaintedAgainAfterTheDialogWasCovered) {
  HWND owner = dlgtest::MakeOwner();
  HWND cover = nullptr;
  headless::WhenIdle([&] {
    ExpectEtchedFrame(recorder().dialog);
    // Another window over the dialog, then gone again.
    RECT r;
    GetWindowRect(recorder().dialog, &r);
    cover = CreateWindowExA(0, "DialogTestOwner", "", WS_POPUP | WS_VISIBLE, r.left - 5, r.top - 5,
                            r.right - r.left + 10, r.bottom - r.top + 10, nullptr, nullptr, nullptr, nullptr);
  });
  headless::WhenIdle([&] {
    RECT r;
    GetWindowRect(recorder().dialog, &r);
    // The frame's light line is hidden (the cover's colour is the shadow's).
    EXPECT_NE(headless::ScreenPixel((r.left + r.right) / 2, r.top + 1), SysPixel(COLOR_BTNHIGHLIGHT)) << "covered";
    DestroyWindow(cover);
    // What Win32 does for a window that was covered: repaint it whole.
    InvalidateRect(recorder().dialog, nullptr, TRUE);
  });
  headless::WhenIdle([] {
    ExpectEtchedFrame(recorder().dialog);
    RECT r;
    GetWindowRect(recorder().dialog, &r);
    EXPECT_EQ(headless::ScreenPixel(r.left, r.top), SysPixel(COLOR_BTNSHADOW));
    EndDialog(recorder().dialog, 0);
  });
  DialogBoxParamA(nullptr, "CONTROLS", owner, EtchedProc, 0);
}

TEST(DialogPaint, ScreenshotsOfDialogsShowEveryTextInsideItsBox) {
  HWND owner = dlgtest::MakeOwner();
  headless::WhenIdle([] {
    SendDlgItemMessageA(recorder().dialog, 306, BM_SETCHECK, BST_CHECKED, 0);
    headless::Key(VK_TAB);
  });
  headless::WhenIdle([] {
    ExpectTextsFit(recorder().dialog);
    dlgtest::SaveScreenshot("dialog_look.bmp");
    EndDialog(recorder().dialog, 0);
  });
  DialogBoxParamA(nullptr, "LOOK", owner, dlgtest::RecordingProc, 0);
  headless::WhenIdle([] {
    dlgtest::ClickOn(GetDlgItem(recorder().dialog, 102));
    SendDlgItemMessageA(recorder().dialog, 104, BM_SETCHECK, BST_CHECKED, 0);
  });
  headless::WhenIdle([] {
    ExpectTextsFit(recorder().dialog);
    dlgtest::SaveScreenshot("dialog_controls.bmp");
    EndDialog(recorder().dialog, 0);
  });
  DialogBoxParamA(nullptr, "CONTROLS", owner, dlgtest::RecordingProc, 0);
}
