// The host's own changes to a top-level window (the user dragging its title
// bar or an edge, the window manager placing it, the caption's buttons),
// taken the way Win32 takes them: minimise, maximise and restore as the
// system commands DefWindowProcA carries out, moves and sizes through the
// SetWindowPos path. The window then is where the host shows it.
#include "window.h"

namespace user {
namespace {

UINT CommandFor(backend::HostState state) {
  switch (state) {
    case backend::HostState::Minimized: return SC_MINIMIZE;
    case backend::HostState::Maximized: return SC_MAXIMIZE;
    default: return SC_RESTORE;
  }
}

backend::HostState StateOf(const Window* w) {
  if (w->minimized) return backend::HostState::Minimized;
  return w->maximized ? backend::HostState::Maximized : backend::HostState::Normal;
}

// A host may hide a window it cannot minimise (a dialog goes with its
// minimised owner) or offer a state the style leaves out; Win32 has no such
// state for the window, which stays as it is.
bool Allows(const Window* w, backend::HostState state) {
  if (state == backend::HostState::Minimized) return (w->style & WS_MINIMIZEBOX) && (w->style & WS_SYSMENU);
  if (state == backend::HostState::Maximized) return (w->style & WS_MAXIMIZEBOX) && (w->style & WS_SYSMENU);
  return true;
}

bool OwnerMinimized(const Window* w) {
  for (const Window* o = w->owner; o; o = o->owner) {
    if (o->minimized) return true;
    if (o->surface && o->surface->host &&
        backend::Get().GetState(o->surface->host) == backend::HostState::Minimized)
      return true;
  }
  return false;
}

}  // namespace

void OnHostChanged(Window* top, const backend::Event& event) {
  HWND handle = top->handle;
  top->hostChanging = true;
  top->hostRect = {event.x, event.y, event.x + event.width, event.y + event.height};
  backend::HostState wanted = event.state;
  // Back from the icon is a restore, which returns a window to the state it
  // left; another command follows if the host shows it otherwise.
  if (top->minimized && wanted != backend::HostState::Minimized) {
    Send(top, WM_SYSCOMMAND, SC_RESTORE, 0);
    if (!Find(handle)) return;
  }
  if (StateOf(top) != wanted && (Allows(top, wanted) || StateOf(top) != backend::HostState::Normal)) {
    Send(top, WM_SYSCOMMAND, CommandFor(wanted), 0);
    if (!Find(handle)) return;
  }
  // Then the place and size the host gave it, unless it is an icon now.
  if (!top->minimized && !EqualRect(&top->rect, &top->hostRect) && event.width > 0 && event.height > 0)
    MoveAndSize(top, nullptr, event.x, event.y, event.width, event.height, SWP_NOZORDER | SWP_NOACTIVATE);
  if (!Find(handle)) return;
  top->hostChanging = false;
  // A program that kept its window from the host's state gets it back
  // there, and so does a window whose style has no such state (a dialog the
  // host let the user minimise: its disabled owner would wait for it
  // unseen), unless it went with its minimised owner and returns with it.
  if (StateOf(top) == wanted || !top->surface || !top->surface->host) return;
  if (!Allows(top, wanted) && OwnerMinimized(top)) return;
  backend::Get().SetState(top->surface->host, StateOf(top));
}

}  // namespace user
