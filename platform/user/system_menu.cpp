// The system menu of a top-level window with WS_SYSMENU: its items, which of
// them a window's style and state grey, and where it opens. The menu loop
// tracks it beside the menu bar; its commands come as WM_SYSCOMMAND.
#include "system_menu.h"

#include "menu.h"
#include "nonclient.h"
#include "window.h"

namespace sysmenu {
namespace {

struct Entry {
  UINT id;
  const char* text;  // Win32's English texts; 0 for a separator
};

const Entry kItems[] = {
    {SC_RESTORE, "&Restore"}, {SC_MOVE, "&Move"},         {SC_SIZE, "&Size"}, {SC_MINIMIZE, "Mi&nimize"},
    {SC_MAXIMIZE, "Ma&ximize"}, {0, nullptr}, {SC_CLOSE, "&Close\tAlt+F4"},
};

// The menu tracked as if it were a bar: one popup item, the system menu.
HMENU MakeHolder() {
  HMENU popup = CreatePopupMenu();
  for (const Entry& e : kItems) AppendMenuA(popup, e.text ? MF_STRING : MF_SEPARATOR, e.id, e.text);
  // Close is the default item, drawn bold.
  if (menus::Item* close = menus::FindItem(popup, SC_CLOSE, MF_BYCOMMAND)) close->flags |= MF_DEFAULT;
  HMENU holder = CreateMenu();
  if (!AppendMenuA(holder, MF_POPUP, UINT_PTR(popup), "")) {
    DestroyMenu(popup);
    DestroyMenu(holder);
    return nullptr;
  }
  return holder;
}

void Grey(HMENU menu, UINT id, bool grey) { EnableMenuItem(menu, id, MF_BYCOMMAND | (grey ? MF_GRAYED : MF_ENABLED)); }

}  // namespace

bool Has(HWND window) {
  user::Window* w = user::Find(window);
  return w && user::IsTopLevel(w) && (w->style & WS_SYSMENU) && (w->style & WS_CAPTION) == WS_CAPTION;
}

HMENU Holder(HWND window) {
  user::Window* w = user::Find(window);
  if (!w || !Has(window)) return nullptr;
  if (!menus::Get(w->systemMenu)) w->systemMenu = MakeHolder();
  return w->systemMenu;
}

void Prepare(HWND window, HMENU menu) {
  user::Window* w = user::Find(window);
  if (!w) return;
  bool minimized = w->minimized, maximized = w->maximized && !minimized;
  Grey(menu, SC_RESTORE, !minimized && !maximized);
  Grey(menu, SC_MOVE, maximized);
  Grey(menu, SC_SIZE, !(w->style & WS_THICKFRAME) || minimized || maximized);
  Grey(menu, SC_MINIMIZE, !(w->style & WS_MINIMIZEBOX) || minimized);
  Grey(menu, SC_MAXIMIZE, !(w->style & WS_MAXIMIZEBOX) || maximized);
  Grey(menu, SC_CLOSE, (w->windowClass->style & CS_NOCLOSE) != 0);
}

POINT Anchor(HWND window) {
  user::Window* w = user::Find(window);
  POINT p = {0, 0};
  if (!w) return p;
  // Below the caption, at the left of the menu bar or the client area:
  // where Win32 opens it, under the caption's icon.
  RECT bar = user::MenuBarRect(w);
  RECT frame;
  GetWindowRect(window, &frame);
  if (bar.right > bar.left) return {frame.left + bar.left, frame.top + bar.top};
  ClientToScreen(window, &p);
  return p;
}

}  // namespace sysmenu

HMENU GetSystemMenu(HWND window, BOOL revert) {
  user::Window* w = user::Lookup(window);
  if (!w) return nullptr;
  if (revert) {
    if (w->systemMenu) DestroyMenu(w->systemMenu);
    w->systemMenu = nullptr;
    return nullptr;
  }
  HMENU holder = sysmenu::Holder(window);
  return holder ? GetSubMenu(holder, 0) : nullptr;
}
