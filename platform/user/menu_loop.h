// The menu loop's record and the steps both its input handlers take:
// selecting, opening and closing levels, choosing. Internal to user/.
#ifndef PLATFORM_USER_MENU_LOOP_H
#define PLATFORM_USER_MENU_LOOP_H

#include <windows.h>

#include <vector>

#include "menu.h"

namespace menus {

// Pointing at an item with a submenu opens it after Win32's default menu
// show delay (SPI_GETMENUSHOWDELAY, 400 ms); a press opens it at once.
constexpr UINT_PTR kHoverTimer = 0xFFE1;
constexpr UINT kHoverDelay = 400;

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
  // Level 0 tracks the owner's bar, or in its place the system menu's
  // holder (sysmenu::Holder): Left and Right go round from one to the other.
  HMENU bar = nullptr;     // null for none
  HMENU system = nullptr;  // null for none
  std::vector<Level> levels;
  bool ending = false;
  // A press that closed the menu is consumed with its release.
  bool swallowButtonUp = false;
  // Alt went down in the loop with no other key since: its release closes.
  bool altAlone = false;
  bool hasChoice = false;
  UINT chosen = 0;
  bool systemChoice = false;  // chosen from the system menu: a WM_SYSCOMMAND
  int hoverLevel = -1;  // the level whose hover timer runs
  // TrackPopupMenu: level 0 is no bar but the owner alone, and level 1 is
  // the menu itself; closing it ends the loop.
  bool context = false;
  bool rightButton = false;  // TPM_RIGHTBUTTON: the right button chooses too
  bool notify = true;        // false for TPM_NONOTIFY
  bool returnCommand = false;
};

// The one loop record: menus open one at a time.
Loop& loop();

int LevelCount();
// The item at index of a level's menu; null when there is none.
Item* ItemOf(int level, int index);
inline bool IsSeparator(const Item& item) { return (item.flags & MF_SEPARATOR) != 0; }
inline bool IsEnabled(const Item& item) { return !(item.flags & (MF_GRAYED | MF_DISABLED)); }
inline bool OpensSubmenu(const Item& item) { return (item.flags & MF_POPUP) && IsEnabled(item); }

// Selects item index of level (-1: none), redraws and tells the owner.
void Select(int level, int index, bool byMouse);
void StartHover(int level);
void CancelHover();
// Closes the popups from level on (level >= 1), deepest first.
void CloseFrom(int level);
void End();
void Choose(UINT id);
// The next item after from (-1: before the first) that can be selected,
// going by step and wrapping; -1 when there is none.
int NextSelectable(int level, int from, int step);
// Opens the submenu of item index of level as the next level.
bool OpenSubmenu(int level, int index, Open select);
// Whether level 0 is the system menu now.
bool OnSystemMenu();
// Level 0 tracks menu (the bar or the system menu's holder) from now on,
// with nothing selected; the levels below stay as they are.
void SwitchLevel0(HMENU menu);
// Moves the bar's selection by step, round through the system menu when the
// window has one; open: with its popup open at its first item.
void MoveAlongBar(int step, bool open);
// Enter, or a mnemonic: opens the item's submenu or chooses its command.
void OpenOrChoose(int level, int index);

// Input while the loop runs (menu_loop_input.cpp).
void OnKeyMessage(MSG& msg);
bool IsMouseMessage(UINT message);
void OnMouseMessage(const MSG& msg);
bool IsHoverTimer(const MSG& msg);
void OnHoverTimer();

}  // namespace menus

#endif
