// The dialog keyboard: Tab order, groups and arrow keys, Enter and Escape,
// and IsDialogMessageA, which runs them for every message of a dialog.
#include "dialog.h"

namespace dialog {
namespace {

DWORD StyleOf(HWND window) { return DWORD(GetWindowLongA(window, GWL_STYLE)); }

// A control's own WS_VISIBLE and WS_DISABLED decide, as in Win32, so the
// tab order is known while the dialog itself is still hidden.
bool CanTakeFocus(HWND window) { return (StyleOf(window) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE; }

// A child that the dialog manager searches as part of the dialog: a
// visible, enabled WS_EX_CONTROLPARENT window (a child dialog made with
// DS_CONTROL). Win32 looks at its controls as if they were the dialog's own
// and never stops at the container itself, tab stop or not.
bool IsControlParent(HWND window) {
  return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) && CanTakeFocus(window);
}

// The controls of a dialog in tab order, control parents opened in place;
// spans records where each one's controls lie in the list.
struct TabOrder {
  std::vector<HWND> controls;
  struct Span {
    HWND container;
    size_t begin, end;
  };
  std::vector<Span> spans;
};

void Collect(HWND parent, TabOrder* order) {
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (IsControlParent(c)) {
      size_t begin = order->controls.size();
      Collect(c, order);
      order->spans.push_back({c, begin, order->controls.size()});
    } else {
      order->controls.push_back(c);
    }
  }
}

// Where a search from control starts, as a position between list entries
// for each direction: forward it goes on after *after, back before *before.
// A control parent counts as one control standing where its controls are,
// so the search leaves it in both directions; a window inside a control
// (a combo box's edit) stands for that control. False for none of them.
bool StartOf(const TabOrder& order, HWND control, int* after, int* before) {
  for (HWND w = control; w; w = GetParent(w)) {
    for (size_t i = 0; i < order.controls.size(); ++i)
      if (order.controls[i] == w) {
        *after = *before = int(i);
        return true;
      }
    for (const TabOrder::Span& span : order.spans)
      if (span.container == w) {
        *after = int(span.end) - 1;
        *before = int(span.begin);
        return true;
      }
    if (!(StyleOf(w) & WS_CHILD)) break;
  }
  return false;
}

LRESULT DialogCode(HWND control, const MSG* msg) {
  return SendMessageA(control, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg));
}

// Tab and Shift+Tab: the next tab stop, whatever it is. A static or group
// box with WS_TABSTOP takes the focus too, though it cannot show it.
void MoveTab(HWND dialog, HWND control, bool previous) {
  HWND next = GetNextDlgTabItem(dialog, control, previous);
  if (next && next != control) SetControlFocus(next);
}

// Arrow keys: in a group of radio buttons focus moves to the next radio
// button, which is checked as if clicked; elsewhere focus moves to the next
// control of the group that can show focus.
void MoveInGroup(HWND dialog, HWND control, LRESULT code, bool previous) {
  bool radio = (code & DLGC_RADIOBUTTON) != 0;
  size_t limit = GroupOf(control).size();
  HWND next = control;
  for (size_t i = 0; i < limit; ++i) {
    next = GetNextDlgGroupItem(dialog, next, previous);
    if (!next || next == control) return;
    LRESULT nextCode = SendMessageA(next, WM_GETDLGCODE, 0, 0);
    if (radio ? (nextCode & DLGC_RADIOBUTTON) != 0 : !(nextCode & DLGC_STATIC)) break;
  }
  if (!next || next == control) return;
  if (radio) {
    SetFocus(next);
    if (SendMessageA(next, BM_GETCHECK, 0, 0) != BST_CHECKED) SendMessageA(next, BM_CLICK, 0, 0);
  } else {
    SetControlFocus(next);
  }
}

// Enter: a focused push button is pressed; otherwise the dialog's default
// button, or IDOK when it has none. A disabled default button takes nothing.
void PressDefault(HWND dialog, HWND control, LRESULT code) {
  if (control && (code & DLGC_DEFPUSHBUTTON) && IsChild(dialog, control)) {
    SendMessageA(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), BN_CLICKED),
                 reinterpret_cast<LPARAM>(control));
    return;
  }
  DWORD defId = DWORD(SendMessageA(dialog, DM_GETDEFID, 0, 0));
  int id = HIWORD(defId) == DC_HASDEFID ? int(short(LOWORD(defId))) : IDOK;
  HWND button = GetDlgItem(dialog, id);
  if (button && !IsWindowEnabled(button)) return;
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// Escape: IDCANCEL, whether or not a Cancel button exists, unless it is disabled.
void PressCancel(HWND dialog) {
  HWND button = GetDlgItem(dialog, IDCANCEL);
  if (button && !IsWindowEnabled(button)) return;
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

bool HandleKeyDown(HWND dialog, MSG* msg) {
  HWND focus = GetFocus();
  HWND control = focus && focus != dialog && IsChild(dialog, focus) ? focus : nullptr;
  LRESULT code = control ? DialogCode(control, msg) : 0;
  if (code & DLGC_WANTMESSAGE) return false;
  switch (msg->wParam) {
    case VK_TAB:
      // With Ctrl too: a dialog has no key of its own for a tab control's pages.
      if (code & DLGC_WANTTAB) return false;
      MoveTab(dialog, control, GetKeyState(VK_SHIFT) < 0);
      return true;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      if ((code & DLGC_WANTARROWS) || !control) return false;
      MoveInGroup(dialog, control, code, msg->wParam == VK_LEFT || msg->wParam == VK_UP);
      return true;
    case VK_RETURN:
      PressDefault(dialog, control, code);
      return true;
    case VK_ESCAPE:
      PressCancel(dialog);
      return true;
  }
  return false;
}

}  // namespace

std::vector<HWND> GroupOf(HWND control) {
  std::vector<HWND> siblings;
  HWND parent = GetParent(control);
  if (!parent) return siblings;
  size_t index = 0;
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (c == control) index = siblings.size();
    siblings.push_back(c);
  }
  if (siblings.empty()) return siblings;
  size_t start = index;
  while (start > 0 && !(StyleOf(siblings[start]) & WS_GROUP)) --start;
  size_t end = index + 1;
  while (end < siblings.size() && !(StyleOf(siblings[end]) & WS_GROUP)) ++end;
  return std::vector<HWND>(siblings.begin() + long(start), siblings.begin() + long(end));
}

}  // namespace dialog

using namespace dialog;

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  if (!IsWindow(dialog)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  TabOrder order;
  Collect(dialog, &order);
  int count = int(order.controls.size());
  if (!count) return nullptr;
  // With no control (or one outside the dialog), the search starts before
  // the first control, or after the last one going back.
  int after = -1, before = count;
  if (!(control && control != dialog && IsChild(dialog, control) && StartOf(order, control, &after, &before))) {
    after = -1;
    before = count;
  }
  int from = previous ? before : after;
  for (int step = 1; step <= count; ++step) {
    int i = ((from + (previous ? -step : step)) % count + count) % count;
    HWND c = order.controls[size_t(i)];
    if ((StyleOf(c) & WS_TABSTOP) && CanTakeFocus(c)) return c;
  }
  return nullptr;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  if (!IsWindow(dialog)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if (!control) control = GetWindow(dialog, GW_CHILD);
  if (!control || !IsChild(dialog, control)) return nullptr;
  std::vector<HWND> group = GroupOf(control);
  int count = int(group.size());
  int index = 0;
  for (int i = 0; i < count; ++i) {
    if (group[size_t(i)] == control) index = i;
  }
  for (int step = 1; step < count; ++step) {
    int i = ((index + (previous ? -step : step)) % count + count) % count;
    if (CanTakeFocus(group[size_t(i)])) return group[size_t(i)];
  }
  return control;
}

BOOL IsDialogMessageA(HWND dialog, LPMSG msg) {
  if (!msg || !IsWindow(dialog)) return FALSE;
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  if (msg->message == WM_KEYDOWN && HandleKeyDown(dialog, msg)) return TRUE;
  TranslateMessage(msg);
  DispatchMessageA(msg);
  return TRUE;
}
