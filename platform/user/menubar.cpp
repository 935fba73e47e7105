// The menu bar in a top-level window's non-client area: its layout, its
// drawing, and the mouse and keys that open it (the window manager's hooks).
#include "menubar.h"

#include <algorithm>

#include "menu.h"
#include "menu_track.h"
#include "nonclient.h"
#include "system_menu.h"
#include "window.h"

namespace menus {
namespace {

// Space on either side of a bar item's text.
constexpr int kBarItemPadding = 7;

// The menu on window's bar; null when it has none, or one without items.
Menu* BarMenu(HWND window) {
  HMENU menu = GetMenu(window);
  Menu* m = Get(menu);
  return m && !m->items.empty() ? m : nullptr;
}

int TextWidth(HDC dc, const std::string& text) {
  RECT r = {0, 0, 0, 0};
  DrawTextA(dc, text.c_str(), int(text.size()), &r, DT_SINGLELINE | DT_CALCRECT);
  return r.right - r.left;
}

void DrawBarText(HDC dc, const Item& item, const RECT& r, int offset, int color) {
  SetTextColor(dc, GetSysColor(color));
  RECT text = {r.left + offset, r.top + offset, r.right + offset, r.bottom + offset};
  DrawTextA(dc, item.text.c_str(), int(item.text.size()), &text, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
}

// Classic menus: the bar item that is open, or selected from the keyboard, sits
// in a one-pixel sunken edge with its text unchanged; a grayed item is embossed.
void PaintBar(HWND window, HDC dc, const RECT& barRect) {
  FillRect(dc, &barRect, GetSysColorBrush(COLOR_MENUBAR));
  Menu* m = BarMenu(window);
  if (!m) return;
  std::vector<RECT> rects = BarItemRects(window);
  int highlighted = HighlightedBarItem(window);
  HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  int oldMode = SetBkMode(dc, TRANSPARENT);
  COLORREF oldColor = GetTextColor(dc);
  for (size_t i = 0; i < rects.size() && i < m->items.size(); ++i) {
    const Item& item = m->items[i];
    RECT r = rects[i];
    if (r.left >= r.right) break;
    if (int(i) == highlighted) {
      RECT edge = {r.left, r.top + 1, r.right, r.bottom};
      DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
    }
    if (item.flags & MF_GRAYED) {
      DrawBarText(dc, item, r, 1, COLOR_BTNHIGHLIGHT);
      DrawBarText(dc, item, r, 0, COLOR_BTNSHADOW);
    } else {
      DrawBarText(dc, item, r, 0, COLOR_MENUTEXT);
    }
  }
  SetTextColor(dc, oldColor);
  SetBkMode(dc, oldMode);
  SelectObject(dc, oldFont);
}

// Alt pressed and released with no other key between opens the bar; this is
// the window whose Alt went down last, until another key comes.
HWND altPressedIn = nullptr;

}  // namespace

std::vector<RECT> BarItemRects(HWND window) {
  std::vector<RECT> rects;
  user::Window* w = user::Find(window);
  Menu* m = BarMenu(window);
  if (!w || !m) return rects;
  RECT bar = user::MenuBarRect(w);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  // One row: items past the end of the bar are cut off, or left out.
  int x = bar.left;
  for (const Item& item : m->items) {
    int width = TextWidth(dc, item.text) + 2 * kBarItemPadding;
    rects.push_back({std::min(x, int(bar.right)), bar.top, std::min(x + width, int(bar.right)), bar.bottom});
    x += width;
  }
  SelectObject(dc, oldFont);
  DeleteDC(dc);
  return rects;
}

int BarItemAt(HWND window, POINT screen) {
  RECT frame;
  if (!GetWindowRect(window, &frame)) return -1;
  POINT p = {screen.x - frame.left, screen.y - frame.top};
  std::vector<RECT> rects = BarItemRects(window);
  for (size_t i = 0; i < rects.size(); ++i)
    if (PtInRect(&rects[i], p)) return int(i);
  return -1;
}

void RedrawBar(HWND window) {
  user::Window* w = user::Find(window);
  if (!w) return;
  RECT bar = user::MenuBarRect(w);
  if (bar.right <= bar.left || bar.bottom <= bar.top) return;
  HDC dc = GetWindowDC(window);
  if (!dc) return;
  PaintBar(window, dc, bar);
  ReleaseDC(window, dc);
}

}  // namespace menus

namespace menubar {

int Height(HWND window) { return GetMenu(window) ? GetSystemMetrics(SM_CYMENU) : 0; }

void Paint(HWND window, HDC windowDC, const RECT& barRect) { menus::PaintBar(window, windowDC, barRect); }

bool OnMouse(HWND window, UINT message, POINT screen) {
  if (message != WM_NCLBUTTONDOWN && message != WM_NCLBUTTONDBLCLK) return false;
  int item = menus::BarItemAt(window, screen);
  if (item < 0) return false;
  menus::altPressedIn = nullptr;
  menus::TrackMenuBar(window, item, menus::Start::Mouse);
  return true;
}

// The keys reach the menu the Win32 way, through WM_SYSCOMMAND SC_KEYMENU
// with the character (0 for Alt alone and F10), which a window may take.
bool OnKey(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!menus::BarMenu(window) && !sysmenu::Has(window)) {
    menus::altPressedIn = nullptr;
    return false;
  }
  bool repeat = (lParam & (1 << 30)) != 0;
  switch (message) {
    case WM_SYSKEYDOWN:
      if (wParam == VK_MENU) {
        if (!repeat) menus::altPressedIn = window;
        return true;
      }
      menus::altPressedIn = nullptr;
      // Shift+F10 is the context menu key, not the bar's.
      if (wParam == VK_F10 && GetKeyState(VK_SHIFT) >= 0) {
        if (!repeat) SendMessageA(window, WM_SYSCOMMAND, SC_KEYMENU, 0);
        return true;
      }
      return false;
    case WM_SYSKEYUP:
      if (wParam == VK_MENU && menus::altPressedIn == window) {
        menus::altPressedIn = nullptr;
        SendMessageA(window, WM_SYSCOMMAND, SC_KEYMENU, 0);
        return true;
      }
      return false;
    case WM_SYSCHAR:
      menus::altPressedIn = nullptr;
      SendMessageA(window, WM_SYSCOMMAND, SC_KEYMENU, wParam);
      return true;
    default:
      return false;
  }
}

void KeyMenu(HWND window, unsigned char ch) {
  bool bar = menus::BarMenu(window) != nullptr;
  bool system = sysmenu::Has(window);
  if (ch == ' ') {
    // Alt+Space: the system menu, open at its first item.
    if (system) menus::TrackMenuBar(window, menus::kSystemMenu, menus::Start::Mnemonic);
    return;
  }
  if (ch == 0) {
    // Alt or F10: the bar's first title, or the system menu where there is
    // no bar, selected and not open.
    if (bar || system) menus::TrackMenuBar(window, bar ? 0 : menus::kSystemMenu, menus::Start::Keyboard);
    return;
  }
  std::vector<int> matches = bar ? menus::MatchMnemonic(GetMenu(window), ch) : std::vector<int>();
  if (matches.empty()) {
    MessageBeep(0);
    return;
  }
  // Several items with one letter: the first is selected, as Win32 starts
  // a cycle through them.
  menus::TrackMenuBar(window, matches[0], matches.size() == 1 ? menus::Start::Mnemonic : menus::Start::Keyboard);
}

}  // namespace menubar
