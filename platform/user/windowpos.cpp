// Window geometry: showing, moving, sizing, the non-client frame and
// coordinate conversions.
#include <algorithm>

#include "focus.h"
#include "input.h"
#include "menubar.h"
#include "paint.h"
#include "window.h"

namespace user {

namespace {

// Top-level windows with a caption get their caption and outer frame from
// the host; so do overlapped windows. Captionless popups (menus, lists) are
// drawn entirely by the layer.
bool HostDecorated(const Window* w) {
  if (!IsTopLevel(w)) return false;
  if (!(w->style & WS_POPUP)) return true;
  return (w->style & WS_CAPTION) == WS_CAPTION;
}

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

void SendMove(Window* w) {
  POINT o = {w->rect.left + w->client.left, w->rect.top + w->client.top};
  Send(w, WM_MOVE, 0, MAKELPARAM(o.x, o.y));
}

void SendSize(Window* w) {
  WPARAM type = w->minimized ? SIZE_MINIMIZED : w->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED;
  Send(w, WM_SIZE, type, MAKELPARAM(Width(w->client), Height(w->client)));
}

// Asks the window for its client rectangle (WM_NCCALCSIZE, parent coordinates).
RECT CalcClient(Window* w) {
  if (w->minimized) return {0, 0, 0, 0};
  RECT r = w->rect;
  Send(w, WM_NCCALCSIZE, FALSE, LPARAM(&r));
  RECT c = {r.left - w->rect.left, r.top - w->rect.top, r.right - w->rect.left, r.bottom - w->rect.top};
  if (c.right < c.left) c.right = c.left;
  if (c.bottom < c.top) c.bottom = c.top;
  return c;
}

void Reorder(Window* w, HWND insertAfter) {
  auto& list = w->parent->children;
  list.erase(std::remove(list.begin(), list.end(), w), list.end());
  if (insertAfter == HWND_BOTTOM) {
    list.push_back(w);
    return;
  }
  if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
    list.insert(list.begin(), w);
    return;
  }
  Window* after = Find(insertAfter);
  auto it = after ? std::find(list.begin(), list.end(), after) : list.end();
  if (it == list.end())
    list.insert(list.begin(), w);
  else
    list.insert(it + 1, w);
}

}  // namespace

int BorderWidth(const Window* w) {
  if (!w->parent || HostDecorated(w)) return 0;
  int b = 0;
  if (w->exStyle & WS_EX_CLIENTEDGE) b += GetSystemMetrics(SM_CXEDGE);
  if (w->exStyle & WS_EX_STATICEDGE) b += GetSystemMetrics(SM_CXBORDER);
  if (w->exStyle & WS_EX_DLGMODALFRAME) b += GetSystemMetrics(SM_CXDLGFRAME);
  if (w->style & WS_DLGFRAME)
    b += GetSystemMetrics(SM_CXDLGFRAME);
  else if (w->style & WS_BORDER)
    b += GetSystemMetrics(SM_CXBORDER);
  return b;
}

RECT DefaultClientRect(Window* w, const RECT& windowRect) {
  int width = Width(windowRect), height = Height(windowRect);
  int b = BorderWidth(w);
  RECT c = {b, b, width - b, height - b};
  if (IsTopLevel(w) && w->menu) c.top += menubar::Height(w->handle);
  if (w->style & WS_VSCROLL) c.right -= GetSystemMetrics(SM_CXVSCROLL);
  if (w->style & WS_HSCROLL) c.bottom -= GetSystemMetrics(SM_CYHSCROLL);
  if (c.right < c.left) c.right = c.left;
  if (c.bottom < c.top) c.bottom = c.top;
  return c;
}

void RecalcFrame(Window* w) {
  if (w->destroyed) return;
  RECT old = w->client;
  w->client = CalcClient(w);
  if (w->destroyed) return;
  if (IsVisibleChain(w)) {
    bool originMoved = old.left != w->client.left || old.top != w->client.top;
    if (originMoved)
      AddUpdateTree(w, nullptr, true, true);
    else
      AddUpdate(w, nullptr, true, true);
  }
  if (Width(old) != Width(w->client) || Height(old) != Height(w->client)) SendSize(w);
}

// Moves and sizes w to r (parent client coordinates) with the repaints and
// messages Win32 gives: WM_MOVE, then WM_SIZE.
static void ApplyRect(Window* w, RECT r, bool redraw) {
  RECT old = w->rect;
  bool moved = r.left != old.left || r.top != old.top;
  bool sized = Width(r) != Width(old) || Height(r) != Height(old);
  if (!moved && !sized) return;
  bool visible = IsVisibleChain(w);
  if (visible && !IsTopLevel(w) && redraw) Expose(w->parent, old, w);
  w->rect = r;
  if (IsTopLevel(w)) {
    if (w->surface && w->surface->host) backend::Get().SetBounds(w->surface->host, r.left, r.top, Width(r), Height(r));
    if (sized) ResizeSurface(w);
  }
  RECT oldClient = w->client;
  w->client = CalcClient(w);
  if (w->destroyed) return;
  // The layer does not move pixels: a moved or resized window repaints whole.
  if (visible && (sized || !IsTopLevel(w))) AddUpdateTree(w, nullptr, true, true);
  if (moved) SendMove(w);
  if (w->destroyed) return;
  if (sized || Width(oldClient) != Width(w->client) || Height(oldClient) != Height(w->client)) SendSize(w);
}

void ShowInternal(Window* w, bool activate) {
  if (w->style & WS_VISIBLE) return;
  w->style |= WS_VISIBLE;
  w->everShown = true;
  if (IsVisibleChain(w)) AddUpdateTree(w, nullptr, true, true);
  if (IsTopLevel(w)) {
    if (w->surface) w->surface->dirty = true;
    if (activate && !(w->style & WS_DISABLED)) Activate(w, WA_ACTIVE);
  }
}

void HideInternal(Window* w) {
  if (!(w->style & WS_VISIBLE)) return;
  bool wasVisible = IsVisibleChain(w);
  if (wasVisible) LeaveSubtree(w, false);
  w->style &= ~WS_VISIBLE;
  if (IsTopLevel(w)) {
    if (w->surface && w->surface->host && w->surface->hostVisible) {
      backend::Get().Show(w->surface->host, false);
      w->surface->hostVisible = false;
    }
  } else if (wasVisible) {
    Expose(w->parent, w->rect, w);
  }
}

}  // namespace user

using namespace user;

BOOL ShowWindow(HWND window, int command) {
  Window* w = Lookup(window);
  if (!w || w == Desktop()) return FALSE;
  HWND handle = w->handle;
  BOOL wasVisible = (w->style & WS_VISIBLE) != 0;
  switch (command) {
    case SW_HIDE:
      if (!wasVisible) return FALSE;
      Send(w, WM_SHOWWINDOW, FALSE, 0);
      if (!Find(handle)) return wasVisible;
      HideInternal(w);
      return wasVisible;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
      if (!wasVisible) Send(w, WM_SHOWWINDOW, TRUE, 0);
      if (!Find(handle)) return wasVisible;
      w->style |= WS_VISIBLE;
      if (!w->minimized && IsTopLevel(w)) {
        w->minimized = true;
        w->style |= WS_MINIMIZE;
        LeaveSubtree(w, false);
        if (w->surface && w->surface->host && w->surface->hostVisible) {
          backend::Get().Show(w->surface->host, false);
          w->surface->hostVisible = false;
        }
        w->client = {0, 0, 0, 0};
        Send(w, WM_SIZE, SIZE_MINIMIZED, 0);
      }
      return wasVisible;
    case SW_MAXIMIZE:
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
    case SW_SHOW:
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
      break;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
  }
  if (!wasVisible) {
    Send(w, WM_SHOWWINDOW, TRUE, 0);
    if (!Find(handle)) return FALSE;
  }
  bool restore = command == SW_SHOWNORMAL || command == SW_RESTORE || command == SW_SHOWDEFAULT;
  if (w->minimized && (restore || command == SW_MAXIMIZE)) {
    w->minimized = false;
    w->style &= ~WS_MINIMIZE;
    w->client = DefaultClientRect(w, w->rect);
    RecalcFrame(w);
    if (w->surface) w->surface->dirty = true;
    AddUpdateTree(w, nullptr, true, true);
    Send(w, WM_SIZE, w->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED,
         MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
    if (!Find(handle)) return wasVisible;
  }
  if (command == SW_MAXIMIZE && IsTopLevel(w) && !w->maximized) {
    w->restoreRect = w->rect;
    w->maximized = true;
    w->style |= WS_MAXIMIZE;
    ApplyRect(w, Desktop()->rect, true);
  } else if (restore && w->maximized) {
    w->maximized = false;
    w->style &= ~WS_MAXIMIZE;
    ApplyRect(w, w->restoreRect, true);
  }
  if (!Find(handle)) return wasVisible;
  bool activate = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE;
  if (!(w->style & WS_VISIBLE)) {
    ShowInternal(w, activate);
  } else if (activate && IsTopLevel(w) && !(w->style & WS_DISABLED) && state().active != w) {
    Activate(w, WA_ACTIVE);
  }
  if (IsTopLevel(w) && w->surface && w->surface->host && !w->minimized) w->surface->dirty = true;
  return wasVisible;
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  Window* w = Lookup(window);
  if (!w || w == Desktop()) return FALSE;
  HWND handle = w->handle;
  if (flags & SWP_HIDEWINDOW) HideInternal(w);
  RECT r = w->rect;
  if (!(flags & SWP_NOMOVE)) {
    r = {x, y, x + Width(w->rect), y + Height(w->rect)};
  }
  if (!(flags & SWP_NOSIZE)) {
    // Win32 takes a negative size as 0.
    r.right = r.left + std::max(cx, 0);
    r.bottom = r.top + std::max(cy, 0);
  }
  ApplyRect(w, r, !(flags & SWP_NOREDRAW));
  if (!Find(handle)) return TRUE;
  if (flags & SWP_FRAMECHANGED) RecalcFrame(w);
  if (!Find(handle)) return TRUE;
  if (!(flags & SWP_NOZORDER)) {
    if (IsTopLevel(w)) {
      if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST)
        BringToTop(w);
      else
        Reorder(w, insertAfter);
    } else {
      Reorder(w, insertAfter);
      if (IsVisibleChain(w)) {
        AddUpdateTree(w, nullptr, true, true);
        Expose(w->parent, w->rect, w);
      }
    }
  }
  if (flags & SWP_SHOWWINDOW) ShowInternal(w, !(flags & SWP_NOACTIVATE));
  if (!Find(handle)) return TRUE;
  if (!(flags & (SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_HIDEWINDOW)) && IsTopLevel(w) &&
      IsVisibleChain(w) && !(w->style & WS_DISABLED) && state().active != w)
    Activate(w, WA_ACTIVE);
  return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(window, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL GetClientRect(HWND window, LPRECT rect) {
  Window* w = Lookup(window);
  if (!w) return FALSE;
  if (!rect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *rect = {0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
  return TRUE;
}

BOOL GetWindowRect(HWND window, LPRECT rect) {
  Window* w = Lookup(window);
  if (!w) return FALSE;
  if (!rect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *rect = ScreenRect(w);
  return TRUE;
}

BOOL ClientToScreen(HWND window, LPPOINT point) {
  Window* w = Lookup(window);
  if (!w || !point) return FALSE;
  POINT o = ClientOrigin(w);
  point->x += o.x;
  point->y += o.y;
  return TRUE;
}

BOOL ScreenToClient(HWND window, LPPOINT point) {
  Window* w = Lookup(window);
  if (!w || !point) return FALSE;
  POINT o = ClientOrigin(w);
  point->x -= o.x;
  point->y -= o.y;
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  Window* a = from ? Lookup(from) : Desktop();
  Window* b = to ? Lookup(to) : Desktop();
  if (!a || !b) return 0;
  POINT oa = ClientOrigin(a), ob = ClientOrigin(b);
  int dx = oa.x - ob.x, dy = oa.y - ob.y;
  SetLastError(0);
  if (points)
    for (UINT i = 0; i < count; ++i) {
      points[i].x += dx;
      points[i].y += dy;
    }
  WORD low = WORD(dx), high = WORD(dy);
  return MAKELONG(low, high);
}

static bool Contains(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

HWND WindowFromPoint(POINT point) {
  Window* desktop = Desktop();
  for (Window* top : desktop->children) {
    if (!(top->style & WS_VISIBLE) || top->minimized || !Contains(ScreenRect(top), point)) continue;
    Window* w = top;
    // Down through the visible children under the point; disabled ones count.
    for (bool descended = true; descended;) {
      descended = false;
      if (!Contains(ClientScreenRect(w), point)) break;
      for (Window* child : w->children) {
        if ((child->style & WS_VISIBLE) && Contains(ScreenRect(child), point)) {
          w = child;
          descended = true;
          break;
        }
      }
    }
    return w->handle;
  }
  return nullptr;
}

HWND ChildWindowFromPoint(HWND parent, POINT point) {
  Window* p = Lookup(parent);
  if (!p) return nullptr;
  RECT client = {0, 0, p->client.right - p->client.left, p->client.bottom - p->client.top};
  if (p != Desktop() && !Contains(client, point)) return nullptr;
  POINT origin = ClientOrigin(p);
  POINT screen = {point.x + origin.x, point.y + origin.y};
  for (Window* child : p->children)
    if ((child->style & WS_VISIBLE) && Contains(ScreenRect(child), screen)) return child->handle;
  return p->handle;
}
