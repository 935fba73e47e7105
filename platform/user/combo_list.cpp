// The drop-down list of a combo box ("ComboLBox"): a captionless popup that
// shows the box's items. While it is open it holds the mouse capture, as in
// Win32, so it hears every click: on an item it chooses, anywhere else it
// closes without a change. The keyboard focus stays on the box.
#include <algorithm>

#include "combobox.h"
#include "scrollbar.h"
#include "window.h"

namespace combo {
namespace {

HWND ComboOf(HWND list) { return reinterpret_cast<HWND>(GetWindowLongPtrA(list, 0)); }

int ClientWidth(HWND list) {
  RECT r;
  GetClientRect(list, &r);
  return r.right;
}

// The item under a point of the list's client area, or -1.
int ItemAt(HWND list, HWND combo, const Combo* c, POINT p) {
  RECT client;
  GetClientRect(list, &client);
  if (!PtInRect(&client, p)) return -1;
  int index = c->top + p.y / ItemHeight(combo);
  return index < int(c->items.size()) ? index : -1;
}

void InvalidateItem(HWND list, HWND combo, const Combo* c, int index) {
  if (index < c->top || index >= c->top + c->rows) return;
  int height = ItemHeight(combo);
  RECT row = {0, (index - c->top) * height, ClientWidth(list), (index - c->top + 1) * height};
  InvalidateRect(list, &row, FALSE);
}

void ScrollTo(Combo* c, int top) {
  top = std::max(0, std::min(top, int(c->items.size()) - c->rows));
  if (top == c->top) return;
  c->top = top;
  SetScrollPos(c->list, SB_VERT, top, TRUE);
  InvalidateRect(c->list, nullptr, FALSE);
}

void Paint(HWND list, HDC dc, HWND combo, const Combo* c) {
  RECT client;
  GetClientRect(list, &client);
  listbox::Look look;
  look.top = c->top;
  look.itemHeight = ItemHeight(combo);
  look.selected = c->highlight;
  look.text = GetSysColor(COLOR_WINDOWTEXT);
  HGDIOBJ old = c->font ? SelectObject(dc, c->font) : nullptr;
  listbox::DrawItems(dc, client, c->items, look);
  if (old) SelectObject(dc, old);
}

// A press on the list's scroll bar drags it; the capture comes back after.
bool TrackScrollBar(HWND list, Combo* c, POINT client) {
  user::Window* w = user::Find(list);
  if (!w) return false;
  RECT bar = user::scrollbar::BarRect(w, SB_VERT);
  POINT inWindow = {client.x + w->client.left, client.y + w->client.top};
  if (!PtInRect(&bar, inWindow)) return false;
  POINT screen = client;
  ClientToScreen(list, &screen);
  c->trackingScroll = true;
  user::scrollbar::Track(w, SB_VERT, screen);
  if (c->list == list) {
    c->trackingScroll = false;
    SetCapture(list);
  }
  return true;
}

void OnScroll(Combo* c, WPARAM wParam) {
  switch (LOWORD(wParam)) {
    case SB_LINEUP: ScrollTo(c, c->top - 1); break;
    case SB_LINEDOWN: ScrollTo(c, c->top + 1); break;
    case SB_PAGEUP: ScrollTo(c, c->top - c->rows); break;
    case SB_PAGEDOWN: ScrollTo(c, c->top + c->rows); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: ScrollTo(c, short(HIWORD(wParam))); break;
    case SB_TOP: ScrollTo(c, 0); break;
    case SB_BOTTOM: ScrollTo(c, int(c->items.size())); break;
  }
}

LRESULT CALLBACK ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(list, 0, reinterpret_cast<LONG_PTR>(cs ? cs->lpCreateParams : nullptr));
    return DefWindowProcA(list, message, wParam, lParam);
  }
  HWND combo = ComboOf(list);
  Combo* c = IsWindow(combo) ? StateOf(combo) : nullptr;
  if (!c || c->list != list) return DefWindowProcA(list, message, wParam, lParam);
  POINT p = {short(LOWORD(lParam)), short(HIWORD(lParam))};
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT covers every pixel
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(list, &ps);
      Paint(list, dc, combo, c);
      EndPaint(list, &ps);
      return 0;
    }
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_MOUSEMOVE: {
      // The highlight follows the mouse over the items.
      int index = ItemAt(list, combo, c, p);
      if (index >= 0) HighlightInList(combo, c, index);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      int index = ItemAt(list, combo, c, p);
      if (index >= 0) {
        HighlightInList(combo, c, index);
        return 0;
      }
      if (TrackScrollBar(list, c, p)) return 0;
      RECT client;
      GetClientRect(list, &client);
      if (!PtInRect(&client, p)) CloseList(combo, false);
      return 0;
    }
    case WM_LBUTTONUP: {
      // The release of the press that opened the list keeps it open unless
      // the mouse was dragged onto an item.
      if (c->openingPress) {
        c->openingPress = false;
        InvalidateRect(combo, nullptr, FALSE);
      }
      int index = ItemAt(list, combo, c, p);
      if (index >= 0) {
        HighlightInList(combo, c, index);
        CloseList(combo, true);
      }
      return 0;
    }
    case WM_VSCROLL:
      OnScroll(c, wParam);
      return 0;
    case WM_MOUSEWHEEL: {
      // A turn scrolls the open list three rows (never more than a page) and
      // leaves the highlight where it is.
      int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
      ScrollTo(c, c->top - notches * std::min(3, std::max(1, c->rows)));
      return 0;
    }
    case WM_CAPTURECHANGED:
      // Another window took the mouse: the list closes as if clicked away.
      if (!c->trackingScroll && reinterpret_cast<HWND>(lParam) != list) CloseList(combo, false);
      return 0;
    case WM_DESTROY:
      // Destroyed from outside (with the window that owns it): the box is closed.
      CloseList(combo, false);
      return 0;
  }
  return DefWindowProcA(list, message, wParam, lParam);
}

}  // namespace

int ListRows(HWND combo, const Combo* c) {
  RECT box;
  GetWindowRect(combo, &box);
  int border = GetSystemMetrics(SM_CYBORDER);
  // As many whole items as the height asked for at creation leaves below
  // the box, fewer when there are fewer; never less than one row.
  int room = std::max(1, (c->fullHeight - (box.bottom - box.top) - 2 * border) / ItemHeight(combo));
  return std::max(1, std::min(int(c->items.size()), room));
}

HWND OpenList(HWND combo, Combo* c) {
  RECT box;
  GetWindowRect(combo, &box);
  int height = ItemHeight(combo);
  int border = GetSystemMetrics(SM_CYBORDER);
  int count = int(c->items.size());
  c->rows = ListRows(combo, c);
  bool scroll = count > c->rows;
  int listHeight = c->rows * height + 2 * border;
  int y = box.bottom;
  if (y + listHeight > GetSystemMetrics(SM_CYSCREEN) && box.top - listHeight >= 0) y = box.top - listHeight;

  c->highlight = c->selected;
  c->top = 0;
  if (c->highlight >= c->rows) c->top = std::min(c->highlight, count - c->rows);
  DWORD style = WS_POPUP | WS_BORDER | (scroll ? WS_VSCROLL : 0);
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(combo, GWLP_HINSTANCE));
  HWND list = CreateWindowExA(WS_EX_TOOLWINDOW, "ComboLBox", "", style, box.left, y, box.right - box.left, listHeight,
                              combo, nullptr, instance, combo);
  if (!list) return nullptr;
  c->list = list;
  if (scroll) {
    SetScrollRange(list, SB_VERT, 0, count - c->rows, FALSE);
    SetScrollPos(list, SB_VERT, c->top, FALSE);
  }
  ShowWindow(list, SW_SHOWNA);
  SetCapture(list);
  return list;
}

void DestroyList(Combo* c) {
  HWND list = c->list;
  if (!list) return;
  // Cleared first, so the list's WM_CAPTURECHANGED does not close it again.
  c->list = nullptr;
  c->openingPress = false;
  c->trackingScroll = false;
  if (GetCapture() == list) ReleaseCapture();
  DestroyWindow(list);
}

void HighlightInList(HWND combo, Combo* c, int index) {
  if (!c->list) return;
  if (index != c->highlight) {
    InvalidateItem(c->list, combo, c, c->highlight);
    c->highlight = index;
    InvalidateItem(c->list, combo, c, index);
  }
  if (index < 0) return;
  if (index < c->top)
    ScrollTo(c, index);
  else if (index >= c->top + c->rows)
    ScrollTo(c, index - c->rows + 1);
}

void RegisterListClass() {
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof(wc);
  wc.style = CS_DBLCLKS | CS_SAVEBITS | CS_GLOBALCLASS;
  wc.lpfnWndProc = ListProc;
  wc.cbWndExtra = sizeof(HWND);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = "ComboLBox";
  RegisterClassExA(&wc);
}

}  // namespace combo
