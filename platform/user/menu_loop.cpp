// The modal menu loop: while a menu of the bar is open, the loop takes the
// mouse capture and reads the message queue itself, as Win32's does. Mouse
// and key messages go to the menu; everything else (paints, timers, posted
// messages) is dispatched as usual.
#include "menu.h"
#include "menu_track.h"

namespace menus {
namespace {

// Pointing at an item with a submenu opens it after Win32's default menu
// show delay (SPI_GETMENUSHOWDELAY, 400 ms); a press opens it at once.
constexpr UINT_PTR kHoverTimer = 0xFFE1;
constexpr UINT kHoverDelay = 400;
// A submenu overlaps its parent's border, so their edges meet.
constexpr int kSubmenuOverlap = 3;

// Which item of a popup is selected when it opens.
enum class Open { Nothing, First, Last };

// Level 0 is the bar; each open popup adds one level.
struct Level {
  HMENU menu = nullptr;
  HWND window = nullptr;     // the popup window; null for the bar
  RECT screen = {0, 0, 0, 0};  // the popup on screen
  std::vector<RECT> items;   // item rectangles in the popup's client area
  int selected = -1;
  int openedFrom = -1;       // the item of the level above that opened it
};

struct Loop {
  bool running = false;
  HWND owner = nullptr;
  std::vector<Level> levels;
  bool ending = false;
  // A press that closed the menu is consumed with its release.
  bool swallowButtonUp = false;
  // Alt went down in the loop with no other key since: its release closes.
  bool altAlone = false;
  bool hasChoice = false;
  UINT chosen = 0;
  int hoverLevel = -1;  // the level whose hover timer runs
};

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

bool IsSeparator(const Item& item) { return (item.flags & MF_SEPARATOR) != 0; }
bool IsEnabled(const Item& item) { return !(item.flags & (MF_GRAYED | MF_DISABLED)); }
bool OpensSubmenu(const Item& item) { return (item.flags & MF_POPUP) && IsEnabled(item); }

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
  Level& lv = l.levels[size_t(level)];
  Item* item = ItemOf(level, lv.selected);
  if (!item) return;
  UINT flags = (item->flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_POPUP)) | MF_HILITE;
  if (byMouse) flags |= MF_MOUSESELECT;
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

void Select(int level, int index, bool byMouse) {
  Loop& l = loop();
  if (level >= LevelCount()) return;
  Level& lv = l.levels[size_t(level)];
  if (lv.selected == index) return;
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

// Closes the popups from level on (level >= 1), deepest first.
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
  End();
}

// The next item after from (-1: before the first) that can be selected,
// going by step and wrapping; -1 when there is none.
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

RECT ItemScreenRect(int level, int index) {
  Loop& l = loop();
  RECT r = {0, 0, 0, 0};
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

// Opens the submenu of item index of level as the next level.
bool OpenSubmenu(int level, int index, Open select) {
  Loop& l = loop();
  CloseFrom(level + 1);
  Item* item = ItemOf(level, index);
  if (!item || !OpensSubmenu(*item)) return false;
  HMENU submenu = item->submenu;
  SendMessageA(l.owner, WM_INITMENUPOPUP, WPARAM(submenu), MAKELPARAM(index, FALSE));
  // The owner may change the menu here, or end everything.
  Menu* m = Get(submenu);
  if (!m || m->items.empty() || l.ending || !IsWindow(l.owner) || level >= LevelCount()) return false;
  Level lv;
  lv.menu = submenu;
  lv.openedFrom = index;
  SIZE size;
  lv.items = LayoutPopup(submenu, &size);
  POINT at = PlacePopup(level, ItemScreenRect(level, index), size);
  lv.screen = {at.x, at.y, at.x + size.cx, at.y + size.cy};
  // Created where it shows: a host window that moves after it appears flickers.
  HWND popup = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kPopupClassName, "", WS_POPUP, at.x, at.y, size.cx,
                               size.cy, l.owner, nullptr, nullptr, nullptr);
  if (!popup) return false;
  lv.window = popup;
  l.levels.push_back(lv);
  ShowWindow(popup, SW_SHOWNOACTIVATE);
  int opened = LevelCount() - 1;
  if (select == Open::First) Select(opened, NextSelectable(opened, -1, 1), false);
  if (select == Open::Last) Select(opened, NextSelectable(opened, -1, -1), false);
  return true;
}

// Moves the bar's selection by step; open: with its popup open at its first item.
void MoveAlongBar(int step, bool open) {
  CloseFrom(1);
  int next = NextSelectable(0, loop().levels[0].selected, step);
  if (next < 0) return;
  Select(0, next, false);
  if (open) OpenSubmenu(0, next, Open::First);
}

// Enter, or a mnemonic: opens the item's submenu or chooses its command.
void Activate(int level, int index) {
  Item* item = ItemOf(level, index);
  if (!item || IsSeparator(*item)) return;
  if (item->flags & MF_POPUP) {
    OpenSubmenu(level, index, Open::First);
  } else if (IsEnabled(*item)) {
    Choose(item->id);
  }
}

// Keys the menu acts on when they go down; false for the others, which
// become characters.
bool OnKeyDown(UINT vk, bool repeat) {
  Loop& l = loop();
  int deepest = LevelCount() - 1;
  if (vk != VK_MENU) l.altAlone = false;
  switch (vk) {
    case VK_MENU:
      if (!repeat) l.altAlone = true;
      return true;
    case VK_F10:
      End();
      return true;
    case VK_ESCAPE:
      if (deepest == 0)
        End();
      else
        CloseFrom(deepest);
      return true;
    case VK_LEFT:
      if (deepest >= 2)
        CloseFrom(deepest);
      else
        MoveAlongBar(-1, deepest == 1);
      return true;
    case VK_RIGHT: {
      if (deepest >= 1) {
        Item* item = ItemOf(deepest, l.levels[size_t(deepest)].selected);
        if (item && OpensSubmenu(*item)) {
          OpenSubmenu(deepest, l.levels[size_t(deepest)].selected, Open::First);
          return true;
        }
      }
      MoveAlongBar(1, deepest >= 1);
      return true;
    }
    case VK_UP:
    case VK_DOWN: {
      if (deepest == 0) {
        OpenSubmenu(0, l.levels[0].selected, vk == VK_UP ? Open::Last : Open::First);
        return true;
      }
      CancelHover();
      int next = NextSelectable(deepest, l.levels[size_t(deepest)].selected, vk == VK_DOWN ? 1 : -1);
      if (next >= 0) Select(deepest, next, false);
      return true;
    }
    case VK_RETURN:
      Activate(deepest, l.levels[size_t(deepest)].selected);
      return true;
    default:
      return false;
  }
}

void OnChar(unsigned char ch) {
  Loop& l = loop();
  if (ch < 0x20) return;  // Enter, Escape and the like acted as keys
  int deepest = LevelCount() - 1;
  Level& lv = l.levels[size_t(deepest)];
  std::vector<int> matches = MatchMnemonic(lv.menu, ch);
  if (matches.empty()) {
    MessageBeep(0);
    return;
  }
  if (matches.size() == 1) {
    Select(deepest, matches[0], false);
    Activate(deepest, matches[0]);
    return;
  }
  // Several items share the letter: each press selects the next of them.
  int next = matches[0];
  for (int m : matches)
    if (m > lv.selected) {
      next = m;
      break;
    }
  if (deepest == 0) CloseFrom(1);
  Select(deepest, next, false);
}

void OnKeyMessage(MSG& msg) {
  Loop& l = loop();
  switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (!OnKeyDown(UINT(msg.wParam), (msg.lParam & (1 << 30)) != 0)) TranslateMessage(&msg);
      return;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (msg.wParam == VK_MENU && l.altAlone) End();
      return;
    case WM_CHAR:
    case WM_SYSCHAR:
      OnChar((unsigned char)msg.wParam);
      return;
    default:
      return;
  }
}

// The level under a screen point: an open popup (deepest first), 0 for an
// item of the bar, -1 for anywhere else.
int LevelAt(POINT pt) {
  Loop& l = loop();
  for (int k = LevelCount() - 1; k >= 1; --k)
    if (PtInRect(&l.levels[size_t(k)].screen, pt)) return k;
  return BarItemAt(l.owner, pt) >= 0 ? 0 : -1;
}

int PopupItemAt(int level, POINT pt) {
  Level& lv = loop().levels[size_t(level)];
  POINT p = {pt.x - lv.screen.left, pt.y - lv.screen.top};
  for (size_t i = 0; i < lv.items.size(); ++i)
    if (PtInRect(&lv.items[i], p)) return int(i);
  return -1;
}

// The pointer is in level: each level above keeps the item that opened the
// one below selected, and a pending switch of a parent's submenu is off.
void KeepParentsOf(int level) {
  Loop& l = loop();
  if (l.hoverLevel >= 1 && l.hoverLevel < level) CancelHover();
  for (int k = level; k >= 2; --k) Select(k - 1, l.levels[size_t(k)].openedFrom, true);
}

void OnMouseMove(POINT pt) {
  Loop& l = loop();
  int level = LevelAt(pt);
  if (level == 0) {
    int item = BarItemAt(l.owner, pt);
    if (item == l.levels[0].selected) return;
    bool open = LevelCount() > 1;
    CloseFrom(1);
    Select(0, item, true);
    if (open) OpenSubmenu(0, item, Open::Nothing);
    return;
  }
  if (level >= 1) {
    KeepParentsOf(level);
    int index = PopupItemAt(level, pt);
    Item* item = ItemOf(level, index);
    if (!item || IsSeparator(*item)) index = -1;
    if (index == l.levels[size_t(level)].selected) return;
    Select(level, index, true);
    bool submenuOpen = LevelCount() > level + 1;
    if (submenuOpen || (item && index >= 0 && OpensSubmenu(*item)))
      StartHover(level);
    else
      CancelHover();
    return;
  }
  // Outside every menu the deepest popup shows no selection.
  int deepest = LevelCount() - 1;
  if (deepest >= 1) {
    if (l.hoverLevel == deepest) CancelHover();
    Select(deepest, -1, true);
  }
}

void OnButtonDown(POINT pt) {
  Loop& l = loop();
  int level = LevelAt(pt);
  if (level < 0 || (level == 0 && BarItemAt(l.owner, pt) == l.levels[0].selected && LevelCount() > 1)) {
    // A press elsewhere, or on the open bar item, closes the menu now and
    // is not seen by anyone.
    CloseFrom(1);
    Select(0, -1, true);
    End();
    l.swallowButtonUp = true;
    return;
  }
  if (level == 0) {
    int item = BarItemAt(l.owner, pt);
    CloseFrom(1);
    Select(0, item, true);
    OpenSubmenu(0, item, Open::Nothing);
    return;
  }
  KeepParentsOf(level);
  CancelHover();
  int index = PopupItemAt(level, pt);
  Item* item = ItemOf(level, index);
  if (!item || IsSeparator(*item)) return;
  Select(level, index, true);
  bool open = LevelCount() > level + 1 && l.levels[size_t(level) + 1].openedFrom == index;
  if (!open) CloseFrom(level + 1);
  if (OpensSubmenu(*item) && !open) OpenSubmenu(level, index, Open::Nothing);
}

// A release on a command item chooses it.
void OnButtonUp(POINT pt) {
  Loop& l = loop();
  if (l.swallowButtonUp) {
    l.swallowButtonUp = false;
    return;
  }
  int level = LevelAt(pt);
  if (level < 0) return;
  int index = level == 0 ? BarItemAt(l.owner, pt) : PopupItemAt(level, pt);
  Item* item = ItemOf(level, index);
  if (!item || IsSeparator(*item) || (item->flags & MF_POPUP) || !IsEnabled(*item)) return;
  if (level == 0 && (LevelCount() > 1 || index != l.levels[0].selected)) return;
  Choose(item->id);
}

bool IsMouseMessage(UINT message) {
  return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONUP);
}

void OnMouseMessage(const MSG& msg) {
  Loop& l = loop();
  switch (msg.message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
      if (!l.ending) OnMouseMove(msg.pt);
      return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      if (!l.ending) OnButtonDown(msg.pt);
      return;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
      // Other buttons only close the menu from outside it.
      if (!l.ending && LevelAt(msg.pt) < 0) OnButtonDown(msg.pt);
      return;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONUP:
      if (l.swallowButtonUp || (!l.ending && msg.message != WM_RBUTTONUP && msg.message != WM_MBUTTONUP))
        OnButtonUp(msg.pt);
      return;
    default:
      return;
  }
}

bool IsHoverTimer(const MSG& msg) {
  if (msg.message != WM_TIMER || msg.wParam != kHoverTimer || !msg.hwnd) return false;
  for (const Level& lv : loop().levels)
    if (lv.window == msg.hwnd) return true;
  return false;
}

void OnHoverTimer() {
  Loop& l = loop();
  int level = l.hoverLevel;
  CancelHover();
  if (level < 1 || level >= LevelCount()) return;
  int index = l.levels[size_t(level)].selected;
  if (LevelCount() > level + 1 && l.levels[size_t(level) + 1].openedFrom == index) return;
  CloseFrom(level + 1);
  OpenSubmenu(level, index, Open::Nothing);
}

void Run() {
  Loop& l = loop();
  for (;;) {
    if (l.ending && !l.swallowButtonUp) return;
    // The menu ends when its window goes or anyone takes the capture away
    // (WM_CANCELMODE releases it).
    if (!IsWindow(l.owner) || GetCapture() != l.owner) return;
    MSG msg;
    BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0) {
      // Leave the quit message for the program's own loop.
      PostQuitMessage(int(msg.wParam));
      return;
    }
    if (got < 0) return;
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
void Finish() {
  Loop& l = loop();
  HWND owner = l.owner;
  bool hasChoice = l.hasChoice;
  UINT chosen = l.chosen;
  CloseFrom(1);
  l = Loop{};
  RedrawBar(owner);
  if (GetCapture() == owner) ReleaseCapture();
  if (!IsWindow(owner)) return;
  SendMessageA(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  SendMessageA(owner, WM_EXITMENULOOP, FALSE, 0);
  if (hasChoice && IsWindow(owner)) PostMessageA(owner, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
}

}  // namespace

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
  HMENU bar = GetMenu(window);
  Menu* m = Get(bar);
  if (!m || barItem < 0 || size_t(barItem) >= m->items.size()) return;
  l = Loop{};
  l.running = true;
  l.owner = window;
  Level top;
  top.menu = bar;
  l.levels.push_back(top);
  SendMessageA(window, WM_ENTERMENULOOP, FALSE, 0);
  if (IsWindow(window)) {
    SetCapture(window);
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    SendMessageA(window, WM_INITMENU, WPARAM(bar), 0);
  }
  if (IsWindow(window) && !l.ending) {
    Select(0, barItem, start == Start::Mouse);
    if (start == Start::Mouse) OpenSubmenu(0, barItem, Open::Nothing);
    if (start == Start::Mnemonic) Activate(0, barItem);
  }
  Run();
  Finish();
}

int HighlightedBarItem(HWND window) {
  Loop& l = loop();
  if (!l.running || l.owner != window || l.levels.empty()) return -1;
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
