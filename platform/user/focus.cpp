// Activation of top-level windows and the keyboard focus within them.
#include "focus.h"

#include <algorithm>

#include "codepage.h"
#include "input.h"
#include "trace.h"
#include "window.h"

namespace user {
namespace {

bool Activatable(const Window* top) {
  return top && !top->destroying && (top->style & WS_VISIBLE) && IsEnabledChain(top);
}

bool OwnedBy(const Window* w, const Window* owner) {
  for (const Window* o = w->owner; o; o = o->owner)
    if (o == owner) return true;
  return false;
}

// The window to activate when `leaving` goes away: its owner if it can be,
// else the topmost other window that can.
Window* Successor(Window* leaving) {
  for (Window* o = leaving->owner; o; o = o->owner)
    if (Activatable(o)) return o;
  for (Window* top : Desktop()->children) {
    if (top == leaving || IsDescendant(leaving, top) || OwnedBy(top, leaving)) continue;
    if (Activatable(top) && !((top->style & WS_POPUP) && (top->style & WS_CAPTION) != WS_CAPTION)) return top;
  }
  return nullptr;
}

// One line for each change of the active window or the focus: the active
// window's title, and the focused window's class and control id (0 for a
// top-level window), as a test outside the process reads them.
void TraceKeyboard() {
  if (!trace::On(trace::Focus)) return;
  State& s = state();
  std::string title = s.active ? codepage::Cp1251ToUtf8(s.active->text) : "";
  const char* className = s.focus ? s.focus->windowClass->name.c_str() : "none";
  int id = s.focus && (s.focus->style & WS_CHILD) ? int(short(s.focus->id)) : 0;
  trace::Print(trace::Focus, "active \"%s\" focus %s %d", title.c_str(), className, id);
}

}  // namespace

Window* EnabledPopup(Window* top) {
  if (!top) return nullptr;
  for (Window* w : Desktop()->children) {
    if (w->owner != top || !(w->style & WS_VISIBLE) || w->destroying) continue;
    if (!(w->style & WS_DISABLED)) {
      // A dialog that itself has a modal dialog hands over further.
      Window* deeper = EnabledPopup(w);
      return deeper ? deeper : w;
    }
    if (Window* deeper = EnabledPopup(w)) return deeper;
  }
  return nullptr;
}

void BringToTop(Window* top) {
  auto& list = Desktop()->children;
  // The windows it owns stay above it, in their own order.
  std::vector<Window*> front;
  for (Window* w : list)
    if (w != top && OwnedBy(w, top)) front.push_back(w);
  front.push_back(top);
  for (Window* w : front) list.erase(std::remove(list.begin(), list.end(), w), list.end());
  list.insert(list.begin(), front.begin(), front.end());
  for (auto it = front.rbegin(); it != front.rend(); ++it)
    if ((*it)->surface && (*it)->surface->host) backend::Get().Raise((*it)->surface->host);
}

void FocusHost(Window* top) {
  // A window the host does not show yet takes the focus when it appears.
  if (top && top->surface && top->surface->host && top->surface->hostVisible)
    backend::Get().Focus(top->surface->host);
}

void HandToPopup(Window* disabled) {
  Window* popup = EnabledPopup(disabled);
  if (!popup) return;
  if (state().active != popup) {
    Activate(popup, WA_ACTIVE);
    return;
  }
  // It is active already, and the host gave the keys to the window under it.
  FocusHost(popup);
  BringToTop(popup);
}

void OnHostFocus(Window* top) {
  State& s = state();
  if (!IsEnabledChain(top)) {
    HandToPopup(top);
  } else if (!Activatable(top)) {
    // The host tells of a focus given before the layer hid the window: the
    // keys go back to the window that is active now.
    if (s.active && s.active != top) FocusHost(s.active);
  } else if (s.active != top) {
    Activate(top, WA_ACTIVE);
  }
}

void MoveFocus(Window* w) {
  State& s = state();
  Window* old = s.focus;
  if (old == w) return;
  s.focus = w;
  if (w) TopLevelOf(w)->lastFocus = w->handle;
  TraceKeyboard();
  HWND oldHandle = old && !old->destroyed ? old->handle : nullptr;
  if (old && !old->destroyed) Send(old, WM_KILLFOCUS, WPARAM(w ? w->handle : nullptr), 0);
  if (w && !w->destroyed && s.focus == w) Send(w, WM_SETFOCUS, WPARAM(oldHandle), 0);
}

void Activate(Window* top, int how) {
  State& s = state();
  Window* old = s.active;
  if (old == top) return;
  s.active = top;
  if (old && !old->destroyed) {
    if (s.focus && IsDescendant(old, s.focus)) old->lastFocus = s.focus->handle;
    Send(old, WM_NCACTIVATE, FALSE, 0);
    Send(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, old->minimized ? 1 : 0), LPARAM(top ? top->handle : nullptr));
  }
  if (top && s.active == top && !top->destroyed) {
    // Only the window activated takes the host's keyboard focus: the windows
    // it owns come up with it, above it, and one of them may be going away.
    FocusHost(top);
    BringToTop(top);
    HWND oldHandle = old && !old->destroyed ? old->handle : nullptr;
    Send(top, WM_NCACTIVATE, TRUE, 0);
    if (s.active == top)
      Send(top, WM_ACTIVATE, MAKEWPARAM(how, top->minimized ? 1 : 0), LPARAM(oldHandle));
  }
  // Focus lives inside the active window or nowhere.
  if (s.focus && (!s.active || !IsDescendant(s.active, s.focus))) MoveFocus(nullptr);
  TraceKeyboard();
}

void LeaveSubtree(Window* w, bool destroying) {
  State& s = state();
  EndCaptureWithin(w);
  if (s.focus && IsDescendant(w, s.focus)) {
    // A child's focus falls back to its parent, as Win32 does when the focus
    // window is hidden or destroyed.
    Window* parent = IsTopLevel(w) ? nullptr : w->parent;
    if (parent && (parent->destroying || !IsVisibleChain(parent))) parent = nullptr;
    MoveFocus(parent);
  }
  if (s.active && IsDescendant(w, s.active)) {
    Window* next = Successor(s.active);
    Activate(next, WA_ACTIVE);
  }
  (void)destroying;
}

}  // namespace user

using namespace user;

HWND SetFocus(HWND window) {
  State& s = state();
  HWND old = s.focus ? s.focus->handle : nullptr;
  if (!window) {
    MoveFocus(nullptr);
    return old;
  }
  Window* w = Lookup(window);
  if (!w || w == Desktop()) return nullptr;
  // Disabled windows take no keyboard input. A hidden one may take the focus,
  // as a dialog's control does when WM_INITDIALOG focuses it before showing.
  if (!IsEnabledChain(w)) return nullptr;
  Window* top = TopLevelOf(w);
  if (s.active != top) {
    Activate(top, WA_ACTIVE);
    if (!Find(window)) return nullptr;
  }
  MoveFocus(w);
  return old && Find(old) ? old : nullptr;
}

HWND GetFocus(void) {
  Window* f = state().focus;
  return f ? f->handle : nullptr;
}

HWND GetActiveWindow(void) {
  Window* a = state().active;
  return a ? a->handle : nullptr;
}

HWND SetActiveWindow(HWND window) {
  State& s = state();
  HWND old = s.active ? s.active->handle : nullptr;
  Window* w = Lookup(window);
  if (!w || w == Desktop()) return nullptr;
  Activate(TopLevelOf(w), WA_ACTIVE);
  return old;
}

HWND GetForegroundWindow(void) { return GetActiveWindow(); }

BOOL SetForegroundWindow(HWND window) {
  Window* w = Lookup(window);
  if (!w || w == Desktop()) return FALSE;
  Activate(TopLevelOf(w), WA_ACTIVE);
  return TRUE;
}
