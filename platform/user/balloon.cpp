// The balloon tip: a window of the layer's own class, a rounded box in the
// tooltip colours whose stem points at the spot it tells about. Host surfaces
// are rectangles, so what lies outside the shape is painted with what the
// layer's windows showed there when the balloon opened; nothing under it
// changes while it shows, since the next key or click takes it away.
#include "balloon.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "mix.h"
#include "system_classes.h"
#include "window.h"

namespace balloon {

const char kClassName[] = "#Balloon";

namespace {

const UINT_PTR kTimeoutTimer = 1;
// A tooltip's default time on screen: ten double-click times.
const UINT kTimeoutMilliseconds = 5000;
const int kPadding = 8;       // between the frame and the texts
const int kTitleGap = 4;      // between the title and the text
const int kLargestWidth = 300;
const int kStem = 12;         // the stem's height, and the width of its base
const int kStemOffset = 16;   // from the box's left edge to the stem's tip
const int kCornerRadius = 6;

struct Shown {
  HWND window = nullptr;
  HWND control = nullptr;
  std::string title;
  std::string text;
  bool stemBelow = false;          // the box is above the spot it points at
  std::vector<uint32_t> backdrop;  // the screen under the window when it opened, as 0x00RRGGBB pixels
  int width = 0, height = 0;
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

// What the layer's top-level windows show at each pixel of a screen
// rectangle, front to back, as display pixels; the desktop colour where none is.
std::vector<uint32_t> ScreenUnder(const RECT& r) {
  int width = r.right - r.left, height = r.bottom - r.top;
  std::vector<uint32_t> pixels(size_t(width) * size_t(height), gdi::PixelFromColor(GetSysColor(COLOR_BACKGROUND)));
  std::vector<bool> done(pixels.size(), false);
  for (user::Window* top : user::Desktop()->children) {
    if (!(top->style & WS_VISIBLE) || top->minimized || !top->surface) continue;
    RECT at = user::ScreenRect(top);
    const user::TopSurface& s = *top->surface;
    for (int y = std::max(r.top, at.top); y < std::min(r.bottom, at.bottom); ++y)
      for (int x = std::max(r.left, at.left); x < std::min(r.right, at.right); ++x) {
        size_t i = size_t(y - r.top) * size_t(width) + size_t(x - r.left);
        int sx = x - at.left, sy = y - at.top;
        if (done[i] || sx >= s.width || sy >= s.height) continue;
        pixels[i] = s.pixels[size_t(sy) * size_t(s.width) + size_t(sx)];
        done[i] = true;
      }
  }
  return pixels;
}

// The outline, clockwise: a box with rounded corners and the stem on its
// top edge, or on its bottom edge when the box is above the spot.
std::vector<POINT> Outline(int width, int height, bool stemBelow) {
  int top = stemBelow ? 0 : kStem, bottom = stemBelow ? height - 1 - kStem : height - 1;
  int right = width - 1, r = kCornerRadius;
  std::vector<POINT> points;
  // A quarter circle in steps of 30 degrees from the angle given (y grows down).
  auto corner = [&](int cx, int cy, int fromDegrees) {
    for (int step = 0; step <= 3; ++step) {
      double angle = (fromDegrees + 30 * step) * 3.14159265358979 / 180.0;
      points.push_back({cx + int(std::lround(r * std::cos(angle))), cy + int(std::lround(r * std::sin(angle)))});
    }
  };
  if (!stemBelow) {
    points.push_back({kStemOffset, 0});
    points.push_back({kStemOffset + kStem, top});
  }
  corner(right - r, top + r, 270);
  corner(right - r, bottom - r, 0);
  if (stemBelow) {
    points.push_back({kStemOffset + kStem, bottom});
    points.push_back({kStemOffset, height - 1});
    points.push_back({kStemOffset, bottom});
  }
  corner(r, bottom - r, 90);
  corner(r, top + r, 180);
  if (!stemBelow) points.push_back({kStemOffset, top});
  return points;
}

void PaintBackdrop(HDC dc) {
  Shown& s = shown();
  if (s.backdrop.empty()) return;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = s.width;
  info.bmiHeader.biHeight = -s.height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, s.width, s.height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  SetDIBits(memory, bitmap, 0, UINT(s.height), s.backdrop.data(), &info, DIB_RGB_COLORS);
  BitBlt(dc, 0, 0, s.width, s.height, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

void Paint(HWND window, HDC dc) {
  Shown& s = shown();
  RECT client;
  GetClientRect(window, &client);
  PaintBackdrop(dc);
  std::vector<POINT> outline = Outline(client.right, client.bottom, s.stemBelow);
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_INFOTEXT));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, GetSysColorBrush(COLOR_INFOBK));
  Polygon(dc, outline.data(), int(outline.size()));
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  HFONT bold = MakeFont(true), regular = MakeFont(false);
  RECT title, text;
  Measure(dc, bold, regular, &title, &text);
  int boxTop = s.stemBelow ? 0 : kStem;
  OffsetRect(&title, kPadding, boxTop + kPadding);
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
  int width = std::max(std::max(title.right, text.right) + 2 * kPadding, kStemOffset + kStem + 2 * kCornerRadius);
  int height = title.bottom + kTitleGap + text.bottom + 2 * kPadding + kStem;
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
  // The stem's tip at the point; the box moves left, or goes above the
  // point, where it would leave the screen.
  int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  int x = std::max(0, std::min(int(tip.x) - kStemOffset, screenWidth - size.cx));
  s.stemBelow = tip.y + size.cy > screenHeight && tip.y - size.cy >= 0;
  int y = s.stemBelow ? tip.y - size.cy + 1 : tip.y;
  s.width = size.cx;
  s.height = size.cy;
  s.backdrop = ScreenUnder({x, y, x + size.cx, y + size.cy});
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

extern const system_classes::SystemClass kBalloonClass = {kClassName, BalloonProc, 0, 0, IDC_ARROW, nullptr};

}  // namespace balloon
