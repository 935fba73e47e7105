// Keys and the mouse while the menu loop runs: what each does to the open
// levels, as Win32 menus answer them.
#include "menu_loop.h"

#include "menu_track.h"

namespace menus {
namespace {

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
      // A context menu closes at once; the bar stays selected.
      if (deepest == 0 || (deepest == 1 && l.context))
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
      OpenOrChoose(deepest, l.levels[size_t(deepest)].selected);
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
    OpenOrChoose(deepest, matches[0]);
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

// The level under a screen point: an open popup (deepest first), 0 for an
// item of the bar, -1 for anywhere else.
int LevelAt(POINT pt) {
  Loop& l = loop();
  for (int k = LevelCount() - 1; k >= 1; --k)
    if (PtInRect(&l.levels[size_t(k)].screen, pt)) return k;
  return !l.context && BarItemAt(l.owner, pt) >= 0 ? 0 : -1;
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
    SwitchLevel0(l.bar);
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
  // The pointer on the bar: the bar is tracked, not the system menu.
  if (level == 0) SwitchLevel0(l.bar);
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
  if (level < 0 || (level == 0 && OnSystemMenu())) return;
  int index = level == 0 ? BarItemAt(l.owner, pt) : PopupItemAt(level, pt);
  Item* item = ItemOf(level, index);
  if (!item || IsSeparator(*item) || (item->flags & MF_POPUP) || !IsEnabled(*item)) return;
  if (level == 0 && (LevelCount() > 1 || index != l.levels[0].selected)) return;
  Choose(item->id);
}

}  // namespace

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
      if (!l.ending && l.rightButton) OnButtonDown(msg.pt);
      else if (!l.ending && LevelAt(msg.pt) < 0) OnButtonDown(msg.pt);
      return;
    case WM_RBUTTONUP:
      if (l.swallowButtonUp || (!l.ending && l.rightButton)) OnButtonUp(msg.pt);
      return;
    case WM_MBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
      // Other buttons only close the menu from outside it.
      if (!l.ending && LevelAt(msg.pt) < 0) OnButtonDown(msg.pt);
      return;
    case WM_LBUTTONUP:
    case WM_MBUTTONUP:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONUP:
      if (l.swallowButtonUp || (!l.ending && msg.message != WM_MBUTTONUP))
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

}  // namespace menus
