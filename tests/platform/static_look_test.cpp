// What statics show: aligned and wrapped labels, frames whose inside is left
// alone, disabled text, and a repaint when the text changes.
#include "dialog_test_util.h"

using dlgtest::Shot;
using dlgtest::ShotOf;
using dlgtest::SysPixel;

namespace {

const uint32_t kMarker = 0xFF00FF;

INT_PTR CALLBACK MarkerBackgroundProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  static HBRUSH marker = CreateSolidBrush(RGB(0xFF, 0x00, 0xFF));
  if (message == WM_CTLCOLORDLG) return reinterpret_cast<INT_PTR>(marker);
  return dlgtest::RecordingProc(dialog, message, wParam, lParam);
}

HWND Show(const char* name, DLGPROC proc = dlgtest::RecordingProc) {
  HWND dialog = CreateDialogParamA(nullptr, name, nullptr, proc, 0);
  EXPECT_NE(dialog, nullptr);
  ShowWindow(dialog, SW_SHOW);
  dlgtest::RunUntilIdle();
  return dialog;
}

RECT Ink(HWND control) { return dlgtest::InkBox(ShotOf(control), SysPixel(COLOR_BTNFACE)); }

int LineHeight(HWND control) {
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(control, WM_GETFONT, 0, 0)));
  TEXTMETRICA metrics = {};
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return metrics.tmHeight;
}

}  // namespace

TEST(StaticLook, LabelsAreAlignedAsTheirStyleSays) {
  HWND look = Show("LOOK");
  HWND controls = Show("CONTROLS");
  struct Case {
    const char* what;
    HWND control;
    int align;  // -1 left, 0 centre, 1 right
  } cases[] = {
      {"SS_LEFT", GetDlgItem(controls, -1), -1},
      {"SS_CENTER", GetDlgItem(look, 302), 0},
      {"SS_RIGHT", GetDlgItem(look, 303), 1},
      {"SS_LEFT with WS_EX_RIGHT", GetDlgItem(controls, 106), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RECT client;
    GetClientRect(c.control, &client);
    RECT ink = Ink(c.control);
    ASSERT_LT(ink.left, ink.right) << "no text drawn";
    if (c.align < 0) EXPECT_LE(ink.left, 2);
    if (c.align > 0) EXPECT_GE(ink.right, client.right - 2);
    if (c.align == 0) EXPECT_LE(std::abs((ink.left + ink.right) - client.right), 3);
    if (c.align != 0) EXPECT_GT(ink.right - ink.left, 8);
  }
}

TEST(StaticLook, SsLeftWrapsAtWordsWithinItsBox) {
  HWND dialog = Show("LOOK");
  HWND label = GetDlgItem(dialog, 301);
  RECT client;
  GetClientRect(label, &client);
  RECT ink = Ink(label);
  int line = LineHeight(label);
  EXPECT_GT(ink.bottom - ink.top, line) << "two lines";
  EXPECT_LE(ink.bottom, client.bottom);
  EXPECT_LE(ink.right, client.right);
  // Without wrapping the same text runs off the right edge on one line.
  SetWindowLongA(label, GWL_STYLE, (GetWindowLongA(label, GWL_STYLE) & ~SS_TYPEMASK) | SS_LEFTNOWORDWRAP);
  InvalidateRect(label, nullptr, TRUE);
  dlgtest::RunUntilIdle();
  RECT oneLine = Ink(label);
  EXPECT_LE(oneLine.bottom - oneLine.top, line);
  EXPECT_GE(oneLine.right, client.right - 2);
}

TEST(StaticLook, SettingTheTextRepaintsTheLabel) {
  HWND dialog = Show("LOOK");
  HWND label = GetDlgItem(dialog, 302);
  RECT before = Ink(label);
  SetWindowTextA(label, "");
  dlgtest::RunUntilIdle();
  RECT empty = Ink(label);
  EXPECT_EQ(empty.right - empty.left, 0);
  SetDlgItemTextA(dialog, 302, "A much longer centred text");
  dlgtest::RunUntilIdle();
  RECT after = Ink(label);
  EXPECT_GT(after.right - after.left, before.right - before.left);
}

TEST(StaticLook, ADisabledLabelIsGray) {
  HWND dialog = Show("LOOK");
  HWND label = GetDlgItem(dialog, 303);
  EXPECT_GT(dlgtest::CountDarker(ShotOf(label), 0x40), 5);
  EnableWindow(label, FALSE);
  dlgtest::RunUntilIdle();
  EXPECT_EQ(dlgtest::CountDarker(ShotOf(label), 0x40), 0);
  EXPECT_GT(dlgtest::CountDarker(ShotOf(label), 0x90), 5);
}

TEST(StaticLook, ABlackFrameIsOnePixelBlackWithItsInsideLeftAlone) {
  HWND dialog = Show("LOOK", MarkerBackgroundProc);
  Shot s = ShotOf(GetDlgItem(dialog, 304));
  uint32_t black = SysPixel(COLOR_WINDOWFRAME);
  struct Probe {
    int x, y;
    uint32_t color;
  } probes[] = {
      {0, 0, black},
      {s.width - 1, 0, black},
      {0, s.height - 1, black},
      {s.width - 1, s.height - 1, black},
      {s.width / 2, 0, black},
      {0, s.height / 2, black},
      {1, 1, kMarker},
      {s.width / 2, s.height / 2, kMarker},
      {s.width - 2, s.height - 2, kMarker},
  };
  for (const Probe& p : probes) EXPECT_EQ(s.At(p.x, p.y), p.color) << p.x << "," << p.y;
}

namespace {

WNDPROC frameProc = nullptr;

// Like a colour swatch: fills from the corner to the end of the update
// rectangle, validates, then lets the static paint.
LRESULT CALLBACK SwatchProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0x80, 0));
    HGDIOBJ old = SelectObject(dc, brush);
    PatBlt(dc, 0, 0, ps.rcPaint.right, ps.rcPaint.bottom, PATCOPY);
    DeleteObject(SelectObject(dc, old));
    EndPaint(window, &ps);
  }
  return CallWindowProcA(frameProc, window, message, wParam, lParam);
}

}  // namespace

TEST(StaticLook, ABlackFrameIsNotDrawnOverWhatASubclassPaintedAndValidated) {
  // Win32 draws the frame in its own BeginPaint, which finds nothing left to
  // paint once the subclass has validated the control.
  HWND dialog = Show("LOOK");
  HWND frame = GetDlgItem(dialog, 304);
  frameProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(frame, GWLP_WNDPROC, LONG_PTR(SwatchProc)));
  InvalidateRect(frame, nullptr, FALSE);
  dlgtest::RunUntilIdle();
  Shot s = ShotOf(frame);
  for (POINT p : {POINT{0, 0}, POINT{s.width - 1, s.height / 2}, POINT{s.width - 1, s.height - 1},
                  POINT{s.width / 2, s.height / 2}, POINT{1, s.height - 2}}) {
    EXPECT_EQ(s.At(p.x, p.y), 0x008000u) << p.x << "," << p.y;
  }
  // Without the subclass the frame comes back at the next paint.
  SetWindowLongPtrA(frame, GWLP_WNDPROC, LONG_PTR(frameProc));
  InvalidateRect(frame, nullptr, FALSE);
  dlgtest::RunUntilIdle();
  s = ShotOf(frame);
  EXPECT_EQ(s.At(0, 0), SysPixel(COLOR_WINDOWFRAME));
  EXPECT_EQ(s.At(s.width / 2, s.height / 2), 0x008000u) << "its inside left alone";
}

TEST(StaticLook, StaticsAreTransparentToTheMouseAndTheKeyboard) {
  HWND dialog = Show("LOOK");
  HWND label = GetDlgItem(dialog, 302);
  EXPECT_EQ(SendMessageA(label, WM_NCHITTEST, 0, 0), HTTRANSPARENT);
  EXPECT_EQ(SendMessageA(label, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
  HWND focus = GetFocus();
  dlgtest::ClickOn(label);
  dlgtest::RunUntilIdle();
  EXPECT_EQ(GetFocus(), focus);
}
