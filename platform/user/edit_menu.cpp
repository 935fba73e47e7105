// The menu every Win32 edit shows on a right click, Shift+F10 or the menu
// key. Its commands are the edit's own messages, sent to the edit, so what
// the menu does is exactly what the messages do.
#include "edit_menu.h"

#include <string>

#include "clipboard.h"

namespace editmenu {
namespace {

// Select All is no message of its own; its command is EM_SETSEL.
struct Entry {
  UINT command;  // 0: a separator
  const char* text;
};

const Entry kEntries[] = {
    {WM_UNDO, "&Undo"}, {0, nullptr},       {WM_CUT, "Cu&t"},  {WM_COPY, "&Copy"},
    {WM_PASTE, "&Paste"}, {WM_CLEAR, "&Delete"}, {0, nullptr}, {EM_SETSEL, "Select &All"},
};

// Which commands can apply now: greyed items are the ones that would do nothing.
bool Applies(HWND edit, UINT command) {
  bool readOnly = (GetWindowLongA(edit, GWL_STYLE) & ES_READONLY) != 0;
  DWORD start = 0, end = 0;
  SendMessageA(edit, EM_GETSEL, WPARAM(&start), LPARAM(&end));
  bool selection = end > start;
  switch (command) {
    case WM_UNDO:
      return !readOnly && SendMessageA(edit, EM_CANUNDO, 0, 0);
    case WM_CUT:
    case WM_CLEAR:
      return !readOnly && selection;
    case WM_COPY:
      return selection;
    case WM_PASTE: {
      std::string text;
      return !readOnly && user::ClipboardText(&text) && !text.empty();
    }
    case EM_SETSEL:
      // Greyed once everything is selected, an empty text included.
      return start != 0 || end != DWORD(GetWindowTextLengthA(edit));
    default:
      return false;
  }
}

}  // namespace

void Show(HWND edit, int x, int y) {
  if (GetFocus() != edit) SetFocus(edit);
  if (!IsWindow(edit)) return;
  if (x == -1 && y == -1) {
    RECT client;
    GetClientRect(edit, &client);
    POINT centre = {client.right / 2, client.bottom / 2};
    ClientToScreen(edit, &centre);
    x = centre.x;
    y = centre.y;
  }
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  for (const Entry& entry : kEntries) {
    if (!entry.command)
      AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    else
      AppendMenuA(menu, MF_STRING | (Applies(edit, entry.command) ? MF_ENABLED : MF_GRAYED), entry.command,
                  entry.text);
  }
  UINT command = UINT(TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, x, y, 0,
                                     edit, nullptr));
  DestroyMenu(menu);
  if (!command || !IsWindow(edit)) return;
  if (command == EM_SETSEL)
    SendMessageA(edit, EM_SETSEL, 0, -1);
  else
    SendMessageA(edit, command, 0, 0);
}

}  // namespace editmenu
