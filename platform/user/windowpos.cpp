// Moving and sizing windows: SetWindowPos and MoveWindow, the non-client
// frame, showing and hiding, and the default handling of the position
// messages. The host's own moves and resizes come through here as well.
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

RECT ClientFromWindow(const Window* w, const RECT& clientInParent) {
  RECT c = {clientInParent.left - w->rect.left, clientInParent.top - w->rect.top,
            clientInParent.right - w->rect.left, clientInParent.bottom - w->rect.top};
  if (c.right < c.left) c.right = c.left;
  if (c.bottom < c.top) c.bottom = c.top;
  return c;
}

// Asks the window for its client rectangle (WM_NCCALCSIZE, parent coordinates),
// as the scroll bar and menu changes do.
RECT CalcClient(Window* w) {
  if (w->minimized) return {0, 0, 0, 0};
  RECT r = w->rect;
  Send(w, WM_NCCALCSIZE, FALSE, LPARAM(&r));
  return ClientFromWindow(w, r);
}

// The same during a move: Win32 passes the new and old rectangles and the
// move itself. A minimised window has no client area.
RECT CalcClientForMove(Window* w, const RECT& oldRect, const RECT& oldClient, WINDOWPOS* pos) {
  NCCALCSIZE_PARAMS params = {};
  params.rgrc[0] = w->rect;
  params.rgrc[1] = oldRect;
  params.rgrc[2] = {oldRect.left + oldClient.left, oldRect.top + oldClient.top, oldRect.left + oldClient.right,
                    oldRect.top + oldClient.bottom};
  params.lppos = pos;
  Send(w, WM_NCCALCSIZE, TRUE, LPARAM(&params));
  if (w->minimized) return {0, 0, 0, 0};
  return ClientFromWindow(w, params.rgrc[0]);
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

// A top-level window in its normal state asks the host for its new place.
// While the layer follows the host, only a rectangle the program changed
// goes back; minimise, maximise and restore are the host's to lay out.
void TellHost(Window* w, UINT flags) {
  TopSurface* s = w->surface.get();
  if (!s || !s->host || w->minimized || w->maximized || (flags & SWP_STATECHANGED)) return;
  if (w->hostChanging && EqualRect(&w->rect, &w->hostRect)) return;
  backend::Get().SetBounds(s->host, w->rect.left, w->rect.top, Width(w->rect), Height(w->rect));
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

MINMAXINFO MinMaxInfo(Window* w) {
  MINMAXINFO info = {};
  // The host draws the caption and frame outside the window, so a maximised
  // window is offered the whole work area.
  RECT area = IsTopLevel(w) ? WorkArea() : RECT{0, 0, Width(w->parent->client), Height(w->parent->client)};
  info.ptMaxSize = {Width(area), Height(area)};
  info.ptMaxPosition = {area.left, area.top};
  info.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  info.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  HWND handle = w->handle;
  Send(w, WM_GETMINMAXINFO, 0, LPARAM(&info));
  // The user's own resizing in the host keeps to the same minimum.
  if (Find(handle) && IsTopLevel(w) && (w->style & WS_THICKFRAME) && w->surface && w->surface->host)
    backend::Get().SetMinimumSize(w->surface->host, std::max(0, int(info.ptMinTrackSize.x)),
                                  std::max(0, int(info.ptMinTrackSize.y)));
  return info;
}

// Win32: for a window with WS_THICKFRAME or an overlapped one, the default
// handling asks WM_GETMINMAXINFO and keeps a new size within the track sizes.
void DefWindowPosChanging(Window* w, WINDOWPOS* pos) {
  if (!pos || (pos->flags & SWP_NOSIZE)) return;
  if (!(w->style & WS_THICKFRAME) && (w->style & (WS_POPUP | WS_CHILD))) return;
  MINMAXINFO info = MinMaxInfo(w);
  if (w->minimized) return;  // an icon has its own size
  pos->cx = std::min(std::max(pos->cx, int(info.ptMinTrackSize.x)), std::max(int(info.ptMaxTrackSize.x), 0));
  pos->cy = std::min(std::max(pos->cy, int(info.ptMinTrackSize.y)), std::max(int(info.ptMaxTrackSize.y), 0));
}

// Win32's order: WM_MOVE, then WM_SIZE.
void DefWindowPosChanged(Window* w, const WINDOWPOS* pos) {
  if (!pos) return;
  HWND handle = w->handle;
  if (!(pos->flags & SWP_NOCLIENTMOVE)) SendMove(w);
  if (!Find(handle)) return;
  if (!(pos->flags & SWP_NOCLIENTSIZE)) SendSize(w);
}

void MoveAndSize(Window* w, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  HWND handle = w->handle;
  WINDOWPOS pos = {handle, insertAfter, x, y, cx, cy, flags};
  Send(w, WM_WINDOWPOSCHANGING, 0, LPARAM(&pos));
  if (!Find(handle)) return;

  RECT old = w->rect;
  RECT r = old;
  if (!(pos.flags & SWP_NOMOVE)) r = {pos.x, pos.y, pos.x + Width(old), pos.y + Height(old)};
  if (!(pos.flags & SWP_NOSIZE)) {
    // Win32 takes a negative size as 0.
    r.right = r.left + std::max(pos.cx, 0);
    r.bottom = r.top + std::max(pos.cy, 0);
  }
  // An icon stays where it is: only a restore takes it anywhere.
  if (w->minimized && !(flags & SWP_STATECHANGED)) r = old;
  bool moved = r.left != old.left || r.top != old.top;
  bool sized = Width(r) != Width(old) || Height(r) != Height(old);
  bool stateChanged = (flags & SWP_STATECHANGED) != 0;
  bool frameChanged = (pos.flags & SWP_FRAMECHANGED) != 0;
  UINT done = pos.flags & ~(SWP_NOMOVE | SWP_NOSIZE | SWP_NOCLIENTMOVE | SWP_NOCLIENTSIZE);
  if (!moved) done |= SWP_NOMOVE;
  if (!sized) done |= SWP_NOSIZE;

  bool visible = IsVisibleChain(w);
  bool top = IsTopLevel(w);
  if (visible && !top && (moved || sized) && !(pos.flags & SWP_NOREDRAW)) Expose(w->parent, old, w);
  RECT oldClient = w->client;
  w->rect = r;
  if (top) {
    TellHost(w, flags);
    // A minimised window keeps its pixels for the restore.
    if (sized && !w->minimized) ResizeSurface(w);
  }
  if (sized || frameChanged || stateChanged) {
    w->client = CalcClientForMove(w, old, oldClient, &pos);
    if (!Find(handle)) return;
  }
  // The layer does not move pixels: a moved or resized window repaints whole.
  if (visible && (sized || stateChanged || (moved && !top))) AddUpdateTree(w, nullptr, true, true);

  POINT oldOrigin = {old.left + oldClient.left, old.top + oldClient.top};
  POINT newOrigin = {r.left + w->client.left, r.top + w->client.top};
  if (oldOrigin.x == newOrigin.x && oldOrigin.y == newOrigin.y) done |= SWP_NOCLIENTMOVE;
  if (Width(oldClient) == Width(w->client) && Height(oldClient) == Height(w->client) && !stateChanged)
    done |= SWP_NOCLIENTSIZE;
  if ((done & SWP_NOMOVE) && (done & SWP_NOSIZE) && (done & SWP_NOCLIENTMOVE) && (done & SWP_NOCLIENTSIZE) &&
      !frameChanged && !stateChanged && !(flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) && (flags & SWP_NOZORDER))
    return;  // nothing happened worth a WM_WINDOWPOSCHANGED
  WINDOWPOS changed = {handle, insertAfter, r.left, r.top, Width(r), Height(r), done};
  Send(w, WM_WINDOWPOSCHANGED, 0, LPARAM(&changed));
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

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  Window* w = Lookup(window);
  if (!w || w == Desktop()) return FALSE;
  HWND handle = w->handle;
  if (flags & SWP_HIDEWINDOW) HideInternal(w);
  // Internal flags are the layer's to set.
  MoveAndSize(w, insertAfter, x, y, cx, cy, flags & ~(SWP_STATECHANGED | SWP_NOCLIENTMOVE | SWP_NOCLIENTSIZE));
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
