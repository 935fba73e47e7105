// The modal menu loop: while a menu of the bar is open, the loop takes the
// mouse capture and reads the message queue itself, as Win32's does. Mouse
// and key messages go to the menu; everything else (paints, timers, posted
// messages) is dispatched as usual.
#include "menu_loop.h"

#include "menu_track.h"
#include "queue.h"
#include "system_menu.h"
#include "trace.h"

namespace menus {
namespace {

// A submenu overlaps its parent's border, so their edges meet.
constexpr int kSubmenuOverlap = 3;

// The capital of a code page 1251 letter; other bytes as they are.
unsigned char Upper1251(unsigned char c) {
  if (c >= 'a' && c <= 'z') return (unsigned char)(c - 'a' + 'A');
  if (c >= 0xE0) return (unsigned char)(c - 0x20);  // а..я
  switch (c) {
    case 0xB8: return 0xA8;  // ё
    case 0xA2: return 0xA1;  // ў
    case 0xB3: return 0xB2;  // і
    case 0xBA: return 0xAA;  // є
    case 0xBF: return 0xAF;  // ї
    case 0xB4: return 0xA5;  // ґ
    case 0xBC: return 0xA3;  // ј
    case 0xBE: return 0xBD;  // ѕ
    case 0x83: return 0x81;  // ѓ
    case 0x90: return 0x80;  // ђ
    case 0x9A: return 0x8A;  // љ
    case 0x9C: return 0x8C;  // њ
    case 0x9D: return 0x8D;  // ќ
    case 0x9E: return 0x8E;  // ћ
    case 0x9F: return 0x8F;  // џ
    default: return c;
  }
}

void SendMenuSelect(int level, bool byMouse) {
  Loop& l = loop();
  if (!l.notify) return;
  Level& lv = l.levels[size_t(level)];
  Item* item = ItemOf(level, lv.selected);
  if (!item) return;
  UINT flags = (item->flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_POPUP)) | MF_HILITE;
  if (byMouse) flags |= MF_MOUSESELECT;
  if (OnSystemMenu()) flags |= MF_SYSMENU;
  // A popup item is known by its position, any other by its command.
  UINT idOrIndex = (item->flags & MF_POPUP) ? UINT(lv.selected) : item->id;
  HMENU menu = lv.menu;
  SendMessageA(l.owner, WM_MENUSELECT, MAKEWPARAM(idOrIndex, flags), LPARAM(menu));
}

void InvalidateItem(int level, int index) {
  Level& lv = loop().levels[size_t(level)];
  if (index < 0 || size_t(index) >= lv.items.size() || !lv.window) return;
  InvalidateRect(lv.window, &lv.items[size_t(index)], FALSE);
}

RECT ItemScreenRect(int level, int index) {
  Loop& l = loop();
  RECT r = {0, 0, 0, 0};
  if (level == 0 && OnSystemMenu()) {
    POINT at = sysmenu::Anchor(l.owner);
    return {at.x, at.y, at.x, at.y};
  }
  if (level == 0) {
    std::vector<RECT> rects = BarItemRects(l.owner);
    RECT frame;
    if (index < 0 || size_t(index) >= rects.size() || !GetWindowRect(l.owner, &frame)) return r;
    r = rects[size_t(index)];
    OffsetRect(&r, frame.left, frame.top);
    return r;
  }
  Level& lv = l.levels[size_t(level)];
  if (index < 0 || size_t(index) >= lv.items.size()) return r;
  r = lv.items[size_t(index)];
  OffsetRect(&r, lv.screen.left, lv.screen.top);
  return r;
}

// Where a popup of the given size opens: below its bar item, or beside its
// parent's item; flipped or pushed back when it would leave the screen.
POINT PlacePopup(int parentLevel, const RECT& anchor, SIZE size) {
  int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  POINT p;
  if (parentLevel == 0) {
    p = {anchor.left, anchor.bottom};
    if (p.y + size.cy > screenHeight && anchor.top - size.cy >= 0) p.y = anchor.top - size.cy;
  } else {
    const RECT& parent = loop().levels[size_t(parentLevel)].screen;
    p = {parent.right - kSubmenuOverlap, anchor.top - kPopupBorder};
    if (p.x + size.cx > screenWidth) p.x = parent.left - size.cx + kSubmenuOverlap;
  }
  if (p.x + size.cx > screenWidth) p.x = screenWidth - size.cx;
  if (p.y + size.cy > screenHeight) p.y = screenHeight - size.cy;
  if (p.x < 0) p.x = 0;
  if (p.y < 0) p.y = 0;
  return p;
}

void Run() {
  Loop& l = loop();
  for (;;) {
    if (l.ending && !l.swallowButtonUp) return;
    // The menu ends when its window goes or anyone takes the capture away
    // (WM_CANCELMODE releases it).
    if (!IsWindow(l.owner) || GetCapture() != l.owner) return;
    MSG msg;
    if (!user::GetModalMessage(&msg)) return;
    if (IsMouseMessage(msg.message)) {
      OnMouseMessage(msg);
    } else if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
      if (!l.ending) OnKeyMessage(msg);
    } else if (IsHoverTimer(msg)) {
      OnHoverTimer();
    } else {
      DispatchMessageA(&msg);
    }
  }
}

// Closes every level and gives back the capture; then tells the owner, and
// posts the command chosen, if any.
// Returns the command chosen, 0 for none.
UINT Finish() {
  Loop& l = loop();
  HWND owner = l.owner;
  bool hasChoice = l.hasChoice;
  UINT chosen = l.chosen;
  UINT command = l.systemChoice ? WM_SYSCOMMAND : WM_COMMAND;
  bool context = l.context, notify = l.notify, returnCommand = l.returnCommand;
  CloseFrom(1);
  l = Loop{};
  PLATFORM_TRACE(trace::Focus, "menu off");
  if (!context) RedrawBar(owner);
  if (GetCapture() == owner) ReleaseCapture();
  if (!IsWindow(owner)) return hasChoice ? chosen : 0;
  if (notify) {
    SendMessageA(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    SendMessageA(owner, WM_EXITMENULOOP, context ? TRUE : FALSE, 0);
  }
  if (hasChoice && !returnCommand && IsWindow(owner)) PostMessageA(owner, command, MAKEWPARAM(chosen, 0), 0);
  return hasChoice ? chosen : 0;
}

// Where TrackPopupMenu puts a menu of the given size: aligned to the point as
// the flags ask, flipped to the other side of it where the screen ends.
POINT PlaceAt(POINT at, SIZE size, UINT flags) {
  int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  POINT p = at;
  if (flags & TPM_RIGHTALIGN) p.x -= size.cx;
  else if (flags & TPM_CENTERALIGN) p.x -= size.cx / 2;
  if (flags & TPM_BOTTOMALIGN) p.y -= size.cy;
  else if (flags & TPM_VCENTERALIGN) p.y -= size.cy / 2;
  if (p.x + size.cx > screenWidth && at.x - size.cx >= 0) p.x = at.x - size.cx;
  if (p.y + size.cy > screenHeight && at.y - size.cy >= 0) p.y = at.y - size.cy;
  if (p.x + size.cx > screenWidth) p.x = screenWidth - size.cx;
  if (p.y + size.cy > screenHeight) p.y = screenHeight - size.cy;
  if (p.x < 0) p.x = 0;
  if (p.y < 0) p.y = 0;
  return p;
}

HWND CreatePopupWindow(Level* lv, HMENU menu, POINT at, SIZE size) {
  lv->menu = menu;
  lv->screen = {at.x, at.y, at.x + size.cx, at.y + size.cy};
  // Created where it shows: a host window that moves after it appears flickers.
  lv->window = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kPopupClassName, "", WS_POPUP, at.x, at.y, size.cx,
                               size.cy, loop().owner, nullptr, nullptr, nullptr);
  return lv->window;
}


}  // namespace

Loop& loop() {
  static Loop l;
  return l;
}

int LevelCount() { return int(loop().levels.size()); }

Item* ItemOf(int level, int index) {
  if (level < 0 || level >= LevelCount()) return nullptr;
  Menu* m = Get(loop().levels[size_t(level)].menu);
  if (!m || index < 0 || size_t(index) >= m->items.size()) return nullptr;
  return &m->items[size_t(index)];
}

void Select(int level, int index, bool byMouse) {
  Loop& l = loop();
  if (level >= LevelCount()) return;
  Level& lv = l.levels[size_t(level)];
  if (lv.selected == index || (level == 0 && l.context)) return;
  int old = lv.selected;
  lv.selected = index;
  if (level == 0) {
    RedrawBar(l.owner);
  } else {
    InvalidateItem(level, old);
    InvalidateItem(level, index);
  }
  if (index >= 0) SendMenuSelect(level, byMouse);
}

void CancelHover() {
  Loop& l = loop();
  if (l.hoverLevel >= 1 && l.hoverLevel < LevelCount()) {
    HWND window = l.levels[size_t(l.hoverLevel)].window;
    if (window) KillTimer(window, kHoverTimer);
  }
  l.hoverLevel = -1;
}

void StartHover(int level) {
  Loop& l = loop();
  CancelHover();
  HWND window = l.levels[size_t(level)].window;
  if (!window) return;
  l.hoverLevel = level;
  SetTimer(window, kHoverTimer, kHoverDelay, nullptr);
}

void CloseFrom(int level) {
  Loop& l = loop();
  if (level < 1) level = 1;
  if (l.hoverLevel >= level) CancelHover();
  while (LevelCount() > level) {
    HWND window = l.levels.back().window;
    l.levels.pop_back();
    if (window) DestroyWindow(window);
  }
}

void End() { loop().ending = true; }

void Choose(UINT id) {
  Loop& l = loop();
  l.hasChoice = true;
  l.chosen = id;
  l.systemChoice = OnSystemMenu();
  End();
}

int NextSelectable(int level, int from, int step) {
  Menu* m = Get(loop().levels[size_t(level)].menu);
  if (!m || m->items.empty()) return -1;
  int n = int(m->items.size());
  int start = from >= 0 ? from : (step > 0 ? -1 : n);
  for (int k = 1; k <= n; ++k) {
    int i = ((start + step * k) % n + n) % n;
    if (!IsSeparator(m->items[size_t(i)])) return i;
  }
  return -1;
}

bool OpenSubmenu(int level, int index, Open select) {
  Loop& l = loop();
  CloseFrom(level + 1);
  Item* item = ItemOf(level, index);
  if (!item || !OpensSubmenu(*item)) return false;
  HMENU submenu = item->submenu;
  bool system = level == 0 && OnSystemMenu();
  if (system) sysmenu::Prepare(l.owner, submenu);
  if (l.notify) SendMessageA(l.owner, WM_INITMENUPOPUP, WPARAM(submenu), MAKELPARAM(index, system ? TRUE : FALSE));
  // The owner may change the menu here, or end everything.
  Menu* m = Get(submenu);
  if (!m || m->items.empty() || l.ending || !IsWindow(l.owner) || level >= LevelCount()) return false;
  Level lv;
  lv.openedFrom = index;
  SIZE size;
  lv.items = LayoutPopup(submenu, &size);
  HWND popup = CreatePopupWindow(&lv, submenu, PlacePopup(level, ItemScreenRect(level, index), size), size);
  if (!popup) return false;
  l.levels.push_back(lv);
  ShowWindow(popup, SW_SHOWNOACTIVATE);
  int opened = LevelCount() - 1;
  if (select == Open::First) Select(opened, NextSelectable(opened, -1, 1), false);
  if (select == Open::Last) Select(opened, NextSelectable(opened, -1, -1), false);
  return true;
}

bool OnSystemMenu() {
  Loop& l = loop();
  return l.system && !l.levels.empty() && l.levels[0].menu == l.system;
}

void SwitchLevel0(HMENU menu) {
  Loop& l = loop();
  if (l.levels.empty() || l.levels[0].menu == menu) return;
  l.levels[0].menu = menu;
  l.levels[0].selected = -1;
  RedrawBar(l.owner);
}

// Win32 goes round the bar through the system menu: Left from the first
// title and Right from the last one reach it, and it leads on to the bar's
// ends.
void MoveAlongBar(int step, bool open) {
  Loop& l = loop();
  if (l.context) return;
  CloseFrom(1);
  int next = -1;
  if (OnSystemMenu()) {
    if (l.bar) {
      SwitchLevel0(l.bar);
      next = NextSelectable(0, -1, step);
    }
    if (next < 0) {
      SwitchLevel0(l.system);
      next = 0;
    }
  } else {
    int from = l.levels[0].selected;
    next = NextSelectable(0, from, step);
    bool wrapped = from >= 0 && next >= 0 && (step > 0 ? next <= from : next >= from);
    if (wrapped && l.system) {
      SwitchLevel0(l.system);
      next = 0;
    }
  }
  if (next < 0) return;
  Select(0, next, false);
  if (open) OpenSubmenu(0, next, Open::First);
}

void OpenOrChoose(int level, int index) {
  Item* item = ItemOf(level, index);
  if (!item || IsSeparator(*item)) return;
  if (item->flags & MF_POPUP) {
    OpenSubmenu(level, index, Open::First);
  } else if (IsEnabled(*item)) {
    Choose(item->id);
  }
}

std::vector<int> MatchMnemonic(HMENU menu, unsigned char ch) {
  std::vector<int> matches;
  Menu* m = Get(menu);
  if (!m) return matches;
  unsigned char wanted = Upper1251(ch);
  for (size_t i = 0; i < m->items.size(); ++i) {
    const Item& item = m->items[i];
    if (IsSeparator(item) || item.text.empty()) continue;
    // An item without an underlined letter answers to its first one, as
    // in Win32 menus.
    unsigned char key = Mnemonic(item.text);
    if (!key && item.text[0] != '&') key = (unsigned char)item.text[0];
    if (key && Upper1251(key) == wanted) matches.push_back(int(i));
  }
  return matches;
}

void TrackMenuBar(HWND window, int barItem, Start start) {
  Loop& l = loop();
  if (l.running) return;
  Menu* m = Get(GetMenu(window));
  HMENU bar = m && !m->items.empty() ? GetMenu(window) : nullptr;
  HMENU system = sysmenu::Holder(window);
  if (barItem == kSystemMenu ? !system : !bar || size_t(barItem) >= m->items.size()) return;
  l = Loop{};
  l.running = true;
  l.owner = window;
  l.bar = bar;
  l.system = system;
  Level top;
  top.menu = barItem == kSystemMenu ? system : bar;
  if (barItem == kSystemMenu) barItem = 0;
  l.levels.push_back(top);
  PLATFORM_TRACE(trace::Focus, "menu on");
  SendMessageA(window, WM_ENTERMENULOOP, FALSE, 0);
  if (IsWindow(window)) {
    SetCapture(window);
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    SendMessageA(window, WM_INITMENU, WPARAM(bar ? bar : GetSubMenu(system, 0)), 0);
  }
  if (IsWindow(window) && !l.ending) {
    Select(0, barItem, start == Start::Mouse);
    if (start == Start::Mouse) OpenSubmenu(0, barItem, Open::Nothing);
    if (start == Start::Mnemonic) OpenOrChoose(0, barItem);
  }
  Run();
  Finish();
}

int HighlightedBarItem(HWND window) {
  Loop& l = loop();
  if (!l.running || l.owner != window || l.levels.empty() || OnSystemMenu()) return -1;
  return l.levels[0].selected;
}

bool PopupState(HWND popup, HMENU* menu, int* selected) {
  for (const Level& lv : loop().levels) {
    if (!lv.window || lv.window != popup) continue;
    if (menu) *menu = lv.menu;
    if (selected) *selected = lv.selected;
    return true;
  }
  return false;
}

void PopupDestroyed(HWND popup) {
  for (Level& lv : loop().levels)
    if (lv.window == popup) lv.window = nullptr;
}

}  // namespace menus

using menus::loop;

BOOL GetMenuItemRect(HWND window, HMENU menu, UINT item, LPRECT rect) {
  if (!rect || !menus::Get(menu)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (window && GetMenu(window) == menu) {
    std::vector<RECT> rects = menus::BarItemRects(window);
    RECT frame;
    if (item >= rects.size() || !GetWindowRect(window, &frame)) return FALSE;
    *rect = rects[item];
    OffsetRect(rect, frame.left, frame.top);
    return TRUE;
  }
  // A popup menu is found in its window, while the menu loop shows it.
  for (const menus::Level& lv : loop().levels) {
    if (lv.menu != menu || !lv.window) continue;
    if (item >= lv.items.size()) return FALSE;
    *rect = lv.items[item];
    OffsetRect(rect, lv.screen.left, lv.screen.top);
    return TRUE;
  }
  return FALSE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect) {
  menus::Menu* m = menus::Get(menu);
  if (!m || !IsWindow(owner)) {
    SetLastError(m ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  menus::Loop& l = loop();
  if (l.running || m->items.empty()) return FALSE;
  l = menus::Loop{};
  l.running = true;
  l.context = true;
  l.owner = owner;
  l.rightButton = (flags & TPM_RIGHTBUTTON) != 0;
  l.notify = !(flags & TPM_NONOTIFY);
  l.returnCommand = (flags & TPM_RETURNCMD) != 0;
  l.levels.push_back(menus::Level{});
  PLATFORM_TRACE(trace::Focus, "menu on");
  if (l.notify) {
    SendMessageA(owner, WM_ENTERMENULOOP, TRUE, 0);
    if (IsWindow(owner)) SendMessageA(owner, WM_INITMENUPOPUP, WPARAM(menu), MAKELPARAM(0, FALSE));
  }
  if (IsWindow(owner) && !l.ending && menus::Get(menu) && !m->items.empty()) {
    SetCapture(owner);
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    menus::Level lv;
    SIZE size;
    lv.items = menus::LayoutPopup(menu, &size);
    if (menus::CreatePopupWindow(&lv, menu, menus::PlaceAt({x, y}, size, flags), size)) {
      l.levels.push_back(lv);
      ShowWindow(lv.window, SW_SHOWNOACTIVATE);
    } else {
      menus::End();
    }
  } else {
    menus::End();
  }
  menus::Run();
  UINT chosen = menus::Finish();
  return (flags & TPM_RETURNCMD) ? BOOL(chosen) : TRUE;
}
