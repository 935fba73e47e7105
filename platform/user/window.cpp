// Windows: creation, destruction, the parent/child tree and its queries.
#include "window.h"

#include <algorithm>

#include "focus.h"
#include "handles.h"
#include "input.h"
#include "paint.h"
#include "queue.h"
#include "system_classes.h"
#include "trace.h"

namespace user {

State& state() {
  // Never destroyed: records of destroyed windows wait here until nobody is
  // calling into them, also while the process exits.
  static State* instance = new State;
  return *instance;
}

namespace {

LRESULT CALLBACK DesktopProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

void Unlink(Window* w) {
  if (!w->parent) return;
  auto& siblings = w->parent->children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), w), siblings.end());
}

// Where CW_USEDEFAULT puts a new overlapped window: staggered down the screen.
void DefaultPlacement(int* x, int* y, int* width, int* height, bool position, bool size) {
  static int next = 0;
  RECT screen = Desktop()->rect;
  int sw = screen.right - screen.left, sh = screen.bottom - screen.top;
  if (size) {
    *width = sw * 3 / 4;
    *height = sh * 3 / 4;
  }
  if (position) {
    int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    *x = *y = step * (next % 8 + 1);
    ++next;
  }
}

}  // namespace

extern const system_classes::SystemClass kDesktopClass = {
    "#32769", DesktopProc, 0, 0, nullptr, HBRUSH(uintptr_t(COLOR_BACKGROUND + 1))};

Window* Desktop() {
  State& s = state();
  if (!s.desktop) {
    system_classes::RegisterAll();
    auto* w = new Window;
    w->windowClass = FindClass("#32769", nullptr);
    w->proc = DesktopProc;
    w->style = WS_VISIBLE | WS_CLIPCHILDREN;
    int width = 0, height = 0;
    backend::Get().ScreenSize(&width, &height);
    w->rect = {0, 0, width, height};
    w->client = w->rect;
    w->handle = HWND(handles::Add(handles::Kind::Window, w));
    s.desktop = w;
  }
  return s.desktop;
}

Window* Find(HWND window) {
  Window* w = handles::As<Window>(window, handles::Kind::Window);
  return w && !w->destroyed ? w : nullptr;
}

Window* Lookup(HWND window) {
  Window* w = Find(window);
  if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return w;
}

Window* TopLevelOf(Window* w) {
  while (w && w->parent && w->parent->parent) w = w->parent;
  return w;
}

bool IsVisibleChain(const Window* w) {
  for (; w && w->parent; w = w->parent)
    if (!(w->style & WS_VISIBLE)) return false;
  return w != nullptr;
}

bool IsEnabledChain(const Window* w) {
  for (; w && w->parent; w = w->parent)
    if (w->style & WS_DISABLED) return false;
  return w != nullptr;
}

bool IsDescendant(const Window* ancestor, const Window* w) {
  for (; w; w = w->parent)
    if (w == ancestor) return true;
  return false;
}

LRESULT Call(Window* w, WNDPROC proc, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!proc) return 0;
  HWND handle = w->handle;
  ++w->busy;
  LRESULT result = proc(handle, message, wParam, lParam);
  --w->busy;
  return result;
}

LRESULT Send(Window* w, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!w || w->destroyed) return 0;
  PLATFORM_TRACE(trace::Msg, "send %p %04x %llx %llx", static_cast<void*>(w->handle), message,
                 (unsigned long long)wParam, (unsigned long long)lParam);
  return Call(w, w->proc, message, wParam, lParam);
}

POINT ClientOrigin(const Window* w) {
  POINT p = {0, 0};
  for (; w; w = w->parent) {
    p.x += w->client.left;
    p.y += w->client.top;
    if (w->parent) {
      p.x += w->rect.left;
      p.y += w->rect.top;
    }
  }
  return p;
}

RECT ScreenRect(const Window* w) {
  if (!w->parent) return w->rect;
  POINT o = ClientOrigin(w->parent);
  return {o.x + w->rect.left, o.y + w->rect.top, o.x + w->rect.right, o.y + w->rect.bottom};
}

RECT ClientScreenRect(const Window* w) {
  POINT o = ClientOrigin(w);
  return {o.x, o.y, o.x + (w->client.right - w->client.left), o.y + (w->client.bottom - w->client.top)};
}

POINT OriginInTop(const Window* w) {
  POINT p = {0, 0};
  for (; w && w->parent && w->parent->parent; w = w->parent) {
    p.x += w->rect.left + w->parent->client.left;
    p.y += w->rect.top + w->parent->client.top;
  }
  return p;
}

void CollectDestroyed() {
  auto& g = state().graveyard;
  for (size_t i = 0; i < g.size();) {
    if (g[i]->busy == 0) {
      delete g[i];
      g[i] = g.back();
      g.pop_back();
    } else {
      ++i;
    }
  }
}

namespace {

void SendSizeAndMove(Window* w) {
  int cw = w->client.right - w->client.left, ch = w->client.bottom - w->client.top;
  Send(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(cw, ch));
  if (w->destroyed) return;
  POINT o = {w->rect.left + w->client.left, w->rect.top + w->client.top};
  Send(w, WM_MOVE, 0, MAKELPARAM(o.x, o.y));
}

// The last part of destruction, after WM_DESTROY: children, then WM_NCDESTROY.
void FinishDestroy(Window* w);

void DestroyTree(Window* w) {
  w->destroying = true;
  Send(w, WM_DESTROY, 0, 0);
  FinishDestroy(w);
}

void FinishDestroy(Window* w) {
  // Children go after the parent's WM_DESTROY, each with its own WM_DESTROY
  // and WM_NCDESTROY, before the parent's WM_NCDESTROY (the order Win32 keeps).
  while (!w->children.empty()) {
    Window* child = w->children.front();
    if (child->destroying) {
      Unlink(child);
      continue;
    }
    DestroyTree(child);
  }
  Send(w, WM_NCDESTROY, 0, 0);
  KillTimersOf(w);
  DetachDCs(w);
  if (IsTopLevel(w)) {
    DestroySurface(w);
    // Win32 destroys the menu a window holds when the window goes.
    if (w->menu && !(w->style & WS_CHILD)) DestroyMenu(w->menu);
    w->menu = nullptr;
    if (w->systemMenu) DestroyMenu(w->systemMenu);
    w->systemMenu = nullptr;
  }
  State& s = state();
  if (s.focus == w) s.focus = nullptr;
  if (s.active == w) s.active = nullptr;
  if (s.capture == w) s.capture = nullptr;
  for (Window* top : Desktop()->children) {
    if (top->owner == w) top->owner = nullptr;
    if (top->lastFocus == w->handle) top->lastFocus = nullptr;
  }
  Unlink(w);
  w->windowClass->windows--;
  handles::Remove(w->handle);
  w->destroyed = true;
  s.graveyard.push_back(w);
}

}  // namespace

RECT DefaultClientRect(Window* w, const RECT& windowRect);

}  // namespace user

using namespace user;

namespace {

// Where a new window goes: a child into its parent; any other window into
// the desktop, owned by the top-level window of the parent it was given.
// False when the parent is missing or stale.
bool PlaceInTree(DWORD style, HWND parent, Window** parentWindow, Window** owner) {
  *parentWindow = Desktop();
  *owner = nullptr;
  if (style & WS_CHILD) {
    if (!parent) {
      SetLastError(ERROR_TLW_WITH_WSCHILD);
      return false;
    }
    *parentWindow = Lookup(parent);
    return *parentWindow != nullptr;
  }
  if (!parent) return true;
  Window* p = Lookup(parent);
  if (!p) return false;
  if (p != Desktop()) *owner = TopLevelOf(p);
  return true;
}

// The style and rectangle Win32 actually gives the new window.
void AdjustPlacement(DWORD* style, int* x, int* y, int* width, int* height) {
  if (!(*style & (WS_CHILD | WS_POPUP))) {
    // Win32 gives every overlapped window a caption.
    *style |= WS_CAPTION | WS_CLIPSIBLINGS;
    DefaultPlacement(x, y, width, height, *x == CW_USEDEFAULT, *width == CW_USEDEFAULT);
  } else {
    if (*x == CW_USEDEFAULT) *x = *y = 0;
    if (*width == CW_USEDEFAULT) *width = *height = 0;
  }
  if (*width < 0) *width = 0;
  if (*height < 0) *height = 0;
}

// The window's record, entered in the handle table and the z-order; null
// when there is no handle for it.
Window* NewWindow(WindowClass* c, const CREATESTRUCTA& cs, Window* parentWindow, Window* owner) {
  bool child = parentWindow != Desktop();
  auto* w = new Window;
  w->windowClass = c;
  w->proc = c->proc;
  w->style = DWORD(cs.style) & ~WS_VISIBLE;  // the window is shown after WM_CREATE
  w->exStyle = cs.dwExStyle;
  w->instance = cs.hInstance;
  if (child)
    w->id = UINT_PTR(cs.hMenu);
  else
    w->menu = cs.hMenu;
  w->extra.assign(size_t(c->windowExtraBytes), 0);
  w->parent = parentWindow;
  w->owner = owner;
  w->rect = {cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy};
  w->handle = HWND(handles::Add(handles::Kind::Window, w));
  if (!w->handle) {
    delete w;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  c->windows++;
  // New children go below their siblings, so the z-order keeps creation
  // order (a dialog's tab order); new top-level windows go on top.
  if (child)
    parentWindow->children.push_back(w);
  else
    parentWindow->children.insert(parentWindow->children.begin(), w);
  w->client = DefaultClientRect(w, w->rect);
  if (!child) CreateSurface(w);
  return w;
}

// WM_GETMINMAXINFO (for a window the user can size), WM_NCCREATE,
// WM_NCCALCSIZE, WM_CREATE, then the first size and move, in Win32's order; the window is gone (and null answered) when any of them
// fails or destroys it.
HWND SendCreationMessages(Window* w, CREATESTRUCTA* cs) {
  HWND handle = w->handle;
  // Win32 asks a sizable or overlapped window for its track sizes first.
  DWORD style = DWORD(cs->style);
  if ((style & WS_THICKFRAME) || !(style & (WS_POPUP | WS_CHILD))) {
    MinMaxInfo(w);
    if (!Find(handle)) return nullptr;
  }
  if (!Send(w, WM_NCCREATE, 0, LPARAM(cs))) {
    if (!w->destroyed) {
      w->destroying = true;
      FinishDestroy(w);
    }
    return nullptr;
  }
  if (w->destroyed) return nullptr;
  RECT r = w->rect;
  Send(w, WM_NCCALCSIZE, FALSE, LPARAM(&r));
  if (w->destroyed) return nullptr;
  w->client = {r.left - w->rect.left, r.top - w->rect.top, r.right - w->rect.left, r.bottom - w->rect.top};
  if (w->client.right < w->client.left) w->client.right = w->client.left;
  if (w->client.bottom < w->client.top) w->client.bottom = w->client.top;
  if (Send(w, WM_CREATE, 0, LPARAM(cs)) == -1) {
    if (Find(handle)) DestroyWindow(handle);
    return nullptr;
  }
  if (!Find(handle)) return nullptr;
  SendSizeAndMove(w);
  return Find(handle) ? handle : nullptr;
}

}  // namespace

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  WindowClass* c = FindClass(className, instance);
  if (!c) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  Window* parentWindow = nullptr;
  Window* owner = nullptr;
  if (!PlaceInTree(style, parent, &parentWindow, &owner)) return nullptr;
  AdjustPlacement(&style, &x, &y, &width, &height);
  // A class menu serves top-level windows created without one of their own.
  if (parentWindow == Desktop() && !menu && c->menuName) menu = LoadMenuA(c->instance, c->menuName);

  CREATESTRUCTA cs = {};
  cs.lpCreateParams = param;
  cs.hInstance = instance;
  cs.hMenu = menu;
  cs.hwndParent = parent;
  cs.cx = width;
  cs.cy = height;
  cs.x = x;
  cs.y = y;
  cs.style = LONG(style);
  cs.lpszName = windowName;
  cs.lpszClass = className;
  cs.dwExStyle = exStyle;

  Window* w = NewWindow(c, cs, parentWindow, owner);
  if (!w) return nullptr;
  HWND handle = SendCreationMessages(w, &cs);
  if (!handle) return nullptr;
  if (style & WS_VISIBLE) ShowWindow(handle, SW_SHOW);
  return Find(handle) ? handle : nullptr;
}

BOOL DestroyWindow(HWND window) {
  Window* w = Lookup(window);
  if (!w) return FALSE;
  if (w == Desktop()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (w->destroying) return TRUE;
  w->destroying = true;

  // Owned windows go first, as Win32 destroys them before their owner.
  if (IsTopLevel(w)) {
    for (bool found = true; found;) {
      found = false;
      for (Window* top : Desktop()->children) {
        if (top->owner == w && !top->destroying) {
          DestroyWindow(top->handle);
          found = true;
          break;
        }
      }
    }
  }
  // Off the screen first: the area it covered repaints, and focus, capture
  // and activation move away while the window still exists.
  if (w->style & WS_VISIBLE) {
    LeaveSubtree(w, true);
    w->style &= ~WS_VISIBLE;
    if (!IsTopLevel(w)) {
      Expose(w->parent, w->rect, w);
    } else if (w->surface && w->surface->host) {
      backend::Get().Show(w->surface->host, false);
      w->surface->hostVisible = false;
    }
  } else {
    LeaveSubtree(w, true);
  }
  Send(w, WM_DESTROY, 0, 0);
  if (!w->destroyed) FinishDestroy(w);
  return TRUE;
}

BOOL IsWindow(HWND window) { return Find(window) != nullptr; }

BOOL IsWindowVisible(HWND window) {
  Window* w = Find(window);
  return w && IsVisibleChain(w);
}

BOOL IsWindowEnabled(HWND window) {
  Window* w = Find(window);
  return w && !(w->style & WS_DISABLED);
}

BOOL EnableWindow(HWND window, BOOL enable) {
  Window* w = Lookup(window);
  if (!w) return FALSE;
  BOOL wasDisabled = (w->style & WS_DISABLED) != 0;
  if (bool(enable) == !wasDisabled) return wasDisabled;
  if (!enable) {
    Send(w, WM_CANCELMODE, 0, 0);
    w->style |= WS_DISABLED;
    // A disabled window keeps neither the focus nor the mouse.
    State& s = state();
    if (s.focus && IsDescendant(w, s.focus)) MoveFocus(nullptr);
    if (s.capture && IsDescendant(w, s.capture)) EndCaptureWithin(w);
  } else {
    w->style &= ~WS_DISABLED;
  }
  if (IsTopLevel(w) && w->surface && w->surface->host) backend::Get().SetEnabled(w->surface->host, enable != FALSE);
  if (!w->destroyed) Send(w, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled;
}

HWND GetDesktopWindow(void) { return Desktop()->handle; }

HWND GetParent(HWND window) {
  Window* w = Lookup(window);
  if (!w) return nullptr;
  if (w->style & WS_CHILD) return w->parent && w->parent != Desktop() ? w->parent->handle : nullptr;
  if (w->style & WS_POPUP) return w->owner ? w->owner->handle : nullptr;
  return nullptr;
}

HWND GetAncestor(HWND window, UINT flags) {
  Window* w = Lookup(window);
  if (!w || w == Desktop()) return nullptr;
  switch (flags) {
    case GA_PARENT:
      return w->parent ? w->parent->handle : nullptr;
    case GA_ROOT:
      return TopLevelOf(w)->handle;
    case GA_ROOTOWNER: {
      Window* top = TopLevelOf(w);
      while (top->owner) top = top->owner;
      return top->handle;
    }
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
  }
}

BOOL IsChild(HWND parent, HWND window) {
  Window* p = Find(parent);
  Window* w = Find(window);
  if (!p || !w || p == w) return FALSE;
  // Only the chain of WS_CHILD windows counts; an owned popup is no child.
  for (Window* a = w; a->style & WS_CHILD; a = a->parent) {
    if (!a->parent) return FALSE;
    if (a->parent == p) return TRUE;
  }
  return FALSE;
}

HWND GetWindow(HWND window, UINT relation) {
  Window* w = Lookup(window);
  if (!w) return nullptr;
  auto siblingsOf = [](Window* x) -> std::vector<Window*>* { return x->parent ? &x->parent->children : nullptr; };
  switch (relation) {
    case GW_CHILD:
      return w->children.empty() ? nullptr : w->children.front()->handle;
    case GW_OWNER:
      return w->owner ? w->owner->handle : nullptr;
    case GW_ENABLEDPOPUP: {
      Window* p = EnabledPopup(TopLevelOf(w));
      return p ? p->handle : nullptr;
    }
    case GW_HWNDFIRST:
    case GW_HWNDLAST:
    case GW_HWNDNEXT:
    case GW_HWNDPREV: {
      auto* list = siblingsOf(w);
      if (!list || list->empty()) return nullptr;
      if (relation == GW_HWNDFIRST) return list->front()->handle;
      if (relation == GW_HWNDLAST) return list->back()->handle;
      auto it = std::find(list->begin(), list->end(), w);
      if (it == list->end()) return nullptr;
      if (relation == GW_HWNDNEXT) return it + 1 == list->end() ? nullptr : (*(it + 1))->handle;
      return it == list->begin() ? nullptr : (*(it - 1))->handle;
    }
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
  }
}

HWND GetDlgItem(HWND dialog, int id) {
  Window* w = Lookup(dialog);
  if (!w) return nullptr;
  for (Window* child : w->children)
    if (child->id == UINT_PTR(unsigned(id)) || int(child->id) == id) return child->handle;
  SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
  return nullptr;
}

int GetDlgCtrlID(HWND window) {
  Window* w = Lookup(window);
  if (!w) return 0;
  if (!(w->style & WS_CHILD)) return 0;
  return int(w->id);
}
