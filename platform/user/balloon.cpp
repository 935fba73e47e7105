// The balloon tip: a window of the layer's own class, drawn in the tooltip
// colours with a one-pixel frame. Host surfaces are rectangles, so it is a
// box whose top-left corner sits at the point it tells about, not a rounded
// shape with a stem.
#include "balloon.h"

#include <algorithm>
#include <string>

namespace balloon {

const char kClassName[] = "#Balloon";

namespace {

const UINT_PTR kTimeoutTimer = 1;
// A tooltip's default time on screen: ten double-click times.
const UINT kTimeoutMilliseconds = 5000;
const int kPadding = 8;       // between the frame and the texts
const int kTitleGap = 4;      // between the title and the text
const int kLargestWidth = 300;

struct Shown {
  HWND window = nullptr;
  HWND control = nullptr;
  std::string title;
  std::string text;
};

Shown& shown() {
  static Shown s;
  return s;
}

HFONT MakeFont(bool bold) {
  LOGFONTA font = {};
  font.lfHeight = -11;  // 8 points at 96 DPI, the size of the system's message font
  font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  lstrcpynA(font.lfFaceName, "MS Shell Dlg", LF_FACESIZE);
  return CreateFontIndirectA(&font);
}

// The title's and the text's boxes at the origin, measured as they are drawn.
void Measure(HDC dc, HFONT bold, HFONT regular, RECT* title, RECT* text) {
  Shown& s = shown();
  *title = {0, 0, kLargestWidth, 0};
  *text = {0, 0, kLargestWidth, 0};
  HGDIOBJ old = SelectObject(dc, bold);
  DrawTextA(dc, s.title.c_str(), int(s.title.size()), title, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, regular);
  DrawTextA(dc, s.text.c_str(), int(s.text.size()), text, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, old);
}

void Paint(HWND window, HDC dc) {
  Shown& s = shown();
  RECT client;
  GetClientRect(window, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_INFOTEXT));
  RECT inside = {1, 1, client.right - 1, client.bottom - 1};
  FillRect(dc, &inside, GetSysColorBrush(COLOR_INFOBK));
  HFONT bold = MakeFont(true), regular = MakeFont(false);
  RECT title, text;
  Measure(dc, bold, regular, &title, &text);
  OffsetRect(&title, kPadding, kPadding);
  OffsetRect(&text, kPadding, title.bottom + kTitleGap);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
  HGDIOBJ old = SelectObject(dc, bold);
  DrawTextA(dc, s.title.c_str(), int(s.title.size()), &title, DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, regular);
  DrawTextA(dc, s.text.c_str(), int(s.text.size()), &text, DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, old);
  DeleteObject(bold);
  DeleteObject(regular);
}

SIZE SizeFor() {
  HDC dc = GetDC(nullptr);
  HFONT bold = MakeFont(true), regular = MakeFont(false);
  RECT title, text;
  Measure(dc, bold, regular, &title, &text);
  DeleteObject(bold);
  DeleteObject(regular);
  ReleaseDC(nullptr, dc);
  int width = std::max(title.right, text.right) + 2 * kPadding;
  int height = title.bottom + kTitleGap + text.bottom + 2 * kPadding;
  return {width, height};
}

LRESULT CALLBACK BalloonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      if (dc) Paint(window, dc);
      EndPaint(window, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_TIMER:
      if (wParam == kTimeoutTimer) HideAny();
      return 0;
    case WM_NCDESTROY:
      if (shown().window == window) shown() = Shown{};
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND TopLevelOf(HWND window) {
  while (window && (GetWindowLongA(window, GWL_STYLE) & WS_CHILD)) window = GetParent(window);
  return window;
}

}  // namespace

void Show(HWND control, POINT tip, const char* title, const char* text) {
  HideAny();
  Shown& s = shown();
  s.control = control;
  s.title = title ? title : "";
  s.text = text ? text : "";
  SIZE size = SizeFor();
  // Kept on the screen: moved left or above the point where it would leave it.
  int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  int x = std::max(0, std::min(int(tip.x), screenWidth - size.cx));
  int y = tip.y + size.cy <= screenHeight ? tip.y : std::max(0, int(tip.y) - size.cy);
  s.window = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClassName, s.title.c_str(), WS_POPUP, x, y, size.cx,
                             size.cy, TopLevelOf(control), nullptr, nullptr, nullptr);
  if (!s.window) {
    s = Shown{};
    return;
  }
  SetTimer(s.window, kTimeoutTimer, kTimeoutMilliseconds, nullptr);
  ShowWindow(s.window, SW_SHOWNOACTIVATE);
}

void Hide(HWND control) {
  if (shown().window && shown().control == control) HideAny();
}

void HideAny() {
  HWND window = shown().window;
  shown() = Shown{};
  if (window && IsWindow(window)) DestroyWindow(window);
}

void RegisterBalloonClass() {
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = BalloonProc;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = kClassName;
  RegisterClassExA(&wc);
}

}  // namespace balloon
