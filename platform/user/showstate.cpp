// ShowWindow and the three states of a top-level window: normal, minimised
// and maximised, with the placement that remembers the normal rectangle.
// The messages follow Win32 as observed under Wine: the state bits first,
// then the new rectangle through the SetWindowPos path with SWP_STATECHANGED,
// whose WM_SIZE carries SIZE_MINIMIZED, SIZE_MAXIMIZED or SIZE_RESTORED.
#include "focus.h"
#include "paint.h"
#include "window.h"

namespace user {
namespace {

// Win32 parks a minimised top-level window here, at its icon's size.
constexpr int kIconPosition = -32000;

constexpr UINT kStateFlags = SWP_STATECHANGED | SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOACTIVATE;

void SetStateBits(Window* w, bool minimized, bool maximized) {
  w->minimized = minimized;
  w->maximized = maximized;
  w->style = (w->style & ~(WS_MINIMIZE | WS_MAXIMIZE)) | (minimized ? WS_MINIMIZE : 0) | (maximized ? WS_MAXIMIZE : 0);
}

// The host shows the state the window is in now, unless the host made the
// change itself.
void TellHostState(Window* w) {
  if (w->hostChanging || !w->surface || !w->surface->host) return;
  backend::HostState state = w->minimized   ? backend::HostState::Minimized
                             : w->maximized ? backend::HostState::Maximized
                                            : backend::HostState::Normal;
  backend::Get().SetState(w->surface->host, state);
}

void MoveTo(Window* w, const RECT& r) {
  MoveAndSize(w, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, kStateFlags);
}

// A window coming back from its icon is active again, or hands over to its
// modal dialog.
void ActivateRestored(Window* w) {
  if (!(w->style & WS_VISIBLE) || w->minimized) return;
  Window* target = IsEnabledChain(w) ? w : EnabledPopup(w);
  if (target && state().active != target) Activate(target, WA_ACTIVE);
}

}  // namespace

void Minimize(Window* w) {
  if (w->minimized || !IsTopLevel(w)) return;
  HWND handle = w->handle;
  if (!w->maximized) w->restoreRect = w->rect;
  w->restoreToMaximized = w->maximized;
  // Keyboard focus and activation leave the window before it goes.
  LeaveSubtree(w, false);
  if (!Find(handle)) return;
  SetStateBits(w, true, false);
  w->everMinimized = true;
  TellHostState(w);
  MoveAndSize(w, nullptr, kIconPosition, kIconPosition, GetSystemMetrics(SM_CXMINIMIZED),
              GetSystemMetrics(SM_CYMINIMIZED), kStateFlags | SWP_NOCOPYBITS);
}

void Maximize(Window* w) {
  if ((w->maximized && !w->minimized) || !IsTopLevel(w)) return;
  HWND handle = w->handle;
  MINMAXINFO info = MinMaxInfo(w);
  if (!Find(handle)) return;
  if (!w->minimized) w->restoreRect = w->rect;
  SetStateBits(w, false, true);
  TellHostState(w);
  RECT r = {info.ptMaxPosition.x, info.ptMaxPosition.y, info.ptMaxPosition.x + info.ptMaxSize.x,
            info.ptMaxPosition.y + info.ptMaxSize.y};
  MoveTo(w, r);
  if (Find(handle)) ActivateRestored(w);
}

bool Restore(Window* w) {
  if (!IsTopLevel(w) || (!w->minimized && !w->maximized)) return true;
  HWND handle = w->handle;
  if (w->minimized) {
    // The window may refuse to leave its icon.
    if (!Send(w, WM_QUERYOPEN, 0, 0) || !Find(handle)) return false;
    if (w->restoreToMaximized) {
      w->restoreToMaximized = false;
      Maximize(w);
      return true;
    }
  }
  SetStateBits(w, false, false);
  TellHostState(w);
  MoveTo(w, w->restoreRect);
  if (Find(handle)) ActivateRestored(w);
  return true;
}

}  // namespace user

using namespace user;

BOOL ShowWindow(HWND window, int command) {
  Window* w = Lookup(window);
  if (!w || w == Desktop()) return FALSE;
  HWND handle = w->handle;
  BOOL wasVisible = (w->style & WS_VISIBLE) != 0;
  bool minimize = command == SW_MINIMIZE || command == SW_SHOWMINIMIZED || command == SW_SHOWMINNOACTIVE;
  bool maximize = command == SW_MAXIMIZE;
  bool restore = command == SW_SHOWNORMAL || command == SW_RESTORE || command == SW_SHOWDEFAULT;
  switch (command) {
    case SW_HIDE:
      if (!wasVisible) return FALSE;
      Send(w, WM_SHOWWINDOW, FALSE, 0);
      if (!Find(handle)) return wasVisible;
      HideInternal(w);
      return wasVisible;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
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
  if (minimize) {
    // A minimised window is visible, only not on the screen.
    w->style |= WS_VISIBLE;
    w->everShown = true;
    Minimize(w);
    return wasVisible;
  }
  if (maximize) Maximize(w);
  if (restore) Restore(w);
  if (!Find(handle)) return wasVisible;
  bool activate = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE;
  if (!(w->style & WS_VISIBLE)) {
    ShowInternal(w, activate && !w->minimized);
  } else if (activate && IsTopLevel(w) && !w->minimized && !(w->style & WS_DISABLED) && state().active != w) {
    Activate(w, WA_ACTIVE);
  }
  if (IsTopLevel(w) && w->surface && w->surface->host && !w->minimized) w->surface->dirty = true;
  return wasVisible;
}

BOOL IsIconic(HWND window) {
  Window* w = Find(window);
  return w && (w->style & WS_MINIMIZE) != 0;
}

BOOL IsZoomed(HWND window) {
  Window* w = Find(window);
  return w && (w->style & WS_MAXIMIZE) != 0;
}

BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement) {
  Window* w = Lookup(window);
  if (!w || w == Desktop()) return FALSE;
  if (!placement) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  bool top = IsTopLevel(w);
  RECT normal = top && (w->minimized || w->maximized) ? w->restoreRect : w->rect;
  // A top-level window's positions are in workspace coordinates: from the
  // work area's corner.
  RECT area = top && !(w->exStyle & WS_EX_TOOLWINDOW) ? WorkArea() : RECT{0, 0, 0, 0};
  OffsetRect(&normal, -area.left, -area.top);
  placement->length = sizeof(WINDOWPLACEMENT);
  placement->flags = w->minimized && w->restoreToMaximized ? WPF_RESTORETOMAXIMIZED : 0;
  placement->showCmd = w->minimized ? SW_SHOWMINIMIZED : w->maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
  placement->ptMinPosition = w->everMinimized ? POINT{kIconPosition, kIconPosition} : POINT{-1, -1};
  placement->ptMaxPosition = {-1, -1};
  placement->rcNormalPosition = normal;
  return TRUE;
}
