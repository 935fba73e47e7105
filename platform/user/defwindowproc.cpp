// DefWindowProcA: what a window does with a message its procedure leaves alone.
#include <cstring>

#include "focus.h"
#include "gdi_internal.h"
#include "menubar.h"
#include "move_size.h"
#include "nonclient.h"
#include "paint.h"
#include "scrollbar.h"
#include "window.h"

namespace user {
namespace {

HBRUSH ClassBackground(const Window* w) {
  HBRUSH brush = w->windowClass->background;
  // COLOR_x + 1 stands for the system colour x.
  uintptr_t value = uintptr_t(brush);
  if (value > 0 && value <= COLOR_MENUBAR + 1) return GetSysColorBrush(int(value - 1));
  return brush;
}

LRESULT EraseBackground(Window* w, HDC dc) {
  HBRUSH brush = ClassBackground(w);
  if (!brush) return 0;
  RECT client = {0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
  FillRect(dc, &client, brush);
  return 1;
}

LRESULT SetText(Window* w, LPCSTR text) {
  w->text = text && !IS_INTRESOURCE(text) ? text : "";
  UpdateHostTitle(w);
  return TRUE;
}

LRESULT GetText(Window* w, WPARAM size, LPSTR buffer) {
  if (!buffer || size == 0) return 0;
  size_t n = std::min(size_t(size) - 1, w->text.size());
  std::memcpy(buffer, w->text.data(), n);
  buffer[n] = 0;
  return LRESULT(n);
}

LRESULT SetCursorDefault(Window* w, WPARAM wParam, LPARAM lParam) {
  // The parent decides first: a dialog may set the cursor for its controls.
  if ((w->style & WS_CHILD) && w->parent && w->parent->parent)
    if (Send(w->parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
  short hit = short(LOWORD(lParam));
  if (hit == HTCLIENT) {
    // No class cursor: the shape stays as the program last set it.
    if (!w->windowClass->cursor) return FALSE;
    SetCursor(w->windowClass->cursor);
    return TRUE;
  }
  if (hit == HTERROR) {
    UINT mouse = HIWORD(lParam);
    if (mouse == WM_LBUTTONDOWN || mouse == WM_RBUTTONDOWN || mouse == WM_MBUTTONDOWN) MessageBeep(0);
  }
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  return TRUE;
}

void RestoreFocus(Window* w) {
  Window* last = Find(w->lastFocus);
  if (last && last != w && IsDescendant(w, last) && IsVisibleChain(last) && IsEnabledChain(last))
    SetFocus(last->handle);
  else
    SetFocus(w->handle);
}

LRESULT ControlColor(HDC dc, int background) {
  if (gdi::DC* d = gdi::LookupDC(dc)) {
    d->textColor = GetSysColor(COLOR_WINDOWTEXT);
    d->bkColor = GetSysColor(background);
  }
  return LRESULT(GetSysColorBrush(background));
}

LRESULT NonClientButton(Window* w, UINT message, WPARAM hit, LPARAM lParam) {
  POINT screen = {short(LOWORD(lParam)), short(HIWORD(lParam))};
  if (message == WM_NCLBUTTONDOWN || message == WM_NCLBUTTONDBLCLK) {
    if (hit == HTVSCROLL) {
      scrollbar::Track(w, SB_VERT, screen);
      return 0;
    }
    if (hit == HTHSCROLL) {
      scrollbar::Track(w, SB_HORZ, screen);
      return 0;
    }
  }
  if (hit == HTMENU) menubar::OnMouse(TopLevelOf(w)->handle, message, screen);
  return 0;
}

// The keyboard's ways to a context menu: Shift+F10 and the menu key. Win32
// gives -1, -1 as the point, so the window places the menu itself.
void KeyboardContextMenu(Window* w) { Send(w, WM_CONTEXTMENU, WPARAM(w->handle), LPARAM(-1)); }

LRESULT SystemKey(Window* w, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* top = TopLevelOf(w);
  HWND handle = top->handle;
  if (menubar::OnKey(handle, message, wParam, lParam)) return 0;
  if (!Find(handle)) return 0;
  if (message == WM_SYSKEYDOWN && wParam == VK_F10 && GetKeyState(VK_SHIFT) < 0 && !(lParam & (1 << 30))) {
    KeyboardContextMenu(w);
    return 0;
  }
  if (!Find(handle)) return 0;
  // Alt+F4 closes the window through the system command, as Win32 does.
  if (message == WM_SYSKEYDOWN && wParam == VK_F4 && (lParam & (1 << 29)))
    PostMessageA(handle, WM_SYSCOMMAND, SC_CLOSE, 0);
  if (message == WM_SYSCHAR && wParam != VK_SPACE) MessageBeep(0);
  return 0;
}

LRESULT SystemCommand(Window* w, WPARAM command, LPARAM lParam) {
  switch (command & 0xFFF0) {
    case SC_CLOSE:
      return Send(w, WM_CLOSE, 0, 0);
    case SC_KEYMENU:
      menubar::KeyMenu(TopLevelOf(w)->handle, (unsigned char)lParam);
      return 0;
    case SC_MOVE:
      MoveByKeyboard(w, false);
      return 0;
    case SC_SIZE:
      MoveByKeyboard(w, true);
      return 0;
    case SC_MINIMIZE:
      ShowWindow(w->handle, SW_MINIMIZE);
      return 0;
    case SC_MAXIMIZE:
      ShowWindow(w->handle, SW_MAXIMIZE);
      return 0;
    case SC_RESTORE:
      ShowWindow(w->handle, SW_RESTORE);
      return 0;
    default:
      return 0;
  }
}

}  // namespace
}  // namespace user

using namespace user;

namespace {

// The client area inside a window rectangle, as Win32's default frame leaves it.
LRESULT CalcClient(Window* w, RECT* r) {
  if (!r) return 0;
  RECT c = DefaultClientRect(w, *r);
  *r = {r->left + c.left, r->top + c.top, r->left + c.right, r->top + c.bottom};
  return 0;
}

// A right click asks for the context menu at the point, in screen coordinates.
LRESULT RightButtonUp(Window* w, LPARAM lParam) {
  POINT screen = {short(LOWORD(lParam)), short(HIWORD(lParam))};
  ClientToScreen(w->handle, &screen);
  Send(w, WM_CONTEXTMENU, WPARAM(w->handle), MAKELPARAM(screen.x, screen.y));
  return 0;
}

// What a child leaves unhandled, its parent may handle.
LRESULT ToParent(Window* w, UINT message, WPARAM wParam, LPARAM lParam) {
  if ((w->style & WS_CHILD) && w->parent && w->parent->parent) return Send(w->parent, message, wParam, lParam);
  return 0;
}

}  // namespace

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(window);
  if (!w) return 0;
  switch (message) {
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      if (cs) SetText(w, cs->lpszName);
      return TRUE;
    }
    case WM_NCCALCSIZE:
      return CalcClient(w, reinterpret_cast<RECT*>(lParam));
    case WM_WINDOWPOSCHANGING:
      DefWindowPosChanging(w, reinterpret_cast<WINDOWPOS*>(lParam));
      return 0;
    case WM_WINDOWPOSCHANGED:
      DefWindowPosChanged(w, reinterpret_cast<const WINDOWPOS*>(lParam));
      return 0;
    case WM_QUERYOPEN:
      return TRUE;
    case WM_NCHITTEST:
      return HitTest(w, {short(LOWORD(lParam)), short(HIWORD(lParam))});
    case WM_NCPAINT:
      PaintNonClient(w);
      return 0;
    case WM_NCACTIVATE:
      return TRUE;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(window, &ps);
      EndPaint(window, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return EraseBackground(w, HDC(wParam));
    case WM_SETTEXT:
      return SetText(w, reinterpret_cast<LPCSTR>(lParam));
    case WM_GETTEXT:
      return GetText(w, wParam, reinterpret_cast<LPSTR>(lParam));
    case WM_GETTEXTLENGTH:
      return LRESULT(w->text.size());
    case WM_SETCURSOR:
      return SetCursorDefault(w, wParam, lParam);
    case WM_MOUSEACTIVATE:
      if ((w->style & WS_CHILD) && w->parent && w->parent->parent)
        if (LRESULT r = Send(w->parent, WM_MOUSEACTIVATE, wParam, lParam)) return r;
      return MA_ACTIVATE;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) RestoreFocus(w);
      return 0;
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_SYSCOMMAND:
      return SystemCommand(w, wParam, lParam);
    case WM_SYSKEYDOWN:
    case WM_SYSCHAR:
      return SystemKey(w, message, wParam, lParam);
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCLBUTTONUP:
    case WM_NCMOUSEMOVE:
      return NonClientButton(w, message, wParam, lParam);
    case WM_RBUTTONUP:
      return RightButtonUp(w, lParam);
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (wParam == VK_APPS) {
        KeyboardContextMenu(w);
        return 0;
      }
      return message == WM_SYSKEYUP ? SystemKey(w, message, wParam, lParam) : 0;
    case WM_CONTEXTMENU:  // a child that shows no menu of its own lets its parent show one
    case WM_MOUSEWHEEL:   // unhandled wheel turns go up to the parent
      return ToParent(w, message, wParam, lParam);
    case WM_SETREDRAW:
      // Win32 flips only the visible bit: nothing is hidden or repainted, the
      // program invalidates when it turns redrawing back on.
      w->style = wParam ? (w->style | WS_VISIBLE) : (w->style & ~WS_VISIBLE);
      return 0;
    case WM_CANCELMODE:
      if (state().capture == w) ReleaseCapture();
      return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      return ControlColor(HDC(wParam), COLOR_WINDOW);
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
      return ControlColor(HDC(wParam), COLOR_BTNFACE);
    default:
      return 0;
  }
}
