// The drop-down list of a combo box ("ComboLBox"): a list box owned by the
// box, hidden while the box is closed, a captionless popup while it is open.
// Open, it holds the mouse capture, as in Win32, so it hears every click: on
// an item it chooses, anywhere else it closes without a change. The keyboard
// focus stays on the box, which passes the keys on.
#include <algorithm>

#include "combobox.h"
#include "control_record.h"
#include "listbox_record.h"
#include "system_classes.h"

namespace listbox {
namespace {

// The item under a point of the client area, or -1.
int ItemUnder(HWND list, const ListBox& box, POINT p) {
  RECT client;
  GetClientRect(list, &client);
  return PtInRect(&client, p) ? ItemAt(list, box, p.y) : -1;
}

// A press on the scroll bar drags it (the capture turns the press into a
// client message, so it is passed on as the non-client press it is); the
// capture comes back after.
bool TrackScrollBar(HWND list, ListBox& box, POINT client) {
  POINT screen = client;
  ClientToScreen(list, &screen);
  LPARAM at = MAKELPARAM(short(screen.x), short(screen.y));
  if (SendMessageA(list, WM_NCHITTEST, 0, at) != HTVSCROLL) return false;
  box.trackingScroll = true;
  DefWindowProcA(list, WM_NCLBUTTONDOWN, HTVSCROLL, at);
  ListBox* still = Record(list);
  if (!still) return true;
  still->trackingScroll = false;
  if (IsDropped(*still)) SetCapture(list);
  return true;
}

void ButtonDown(HWND list, ListBox& box, POINT p) {
  int index = ItemUnder(list, box, p);
  if (index >= 0) {
    Highlight(list, box, index);
    return;
  }
  if (TrackScrollBar(list, box, p)) return;
  RECT client;
  GetClientRect(list, &client);
  if (!PtInRect(&client, p)) combo::CloseList(box.combo, false);
}

// The release of the press that opened the list keeps it open unless the
// mouse was dragged onto an item.
void ButtonUp(HWND list, ListBox& box, POINT p) {
  combo::EndOpeningPress(box.combo);
  int index = ItemUnder(list, box, p);
  if (index < 0) return;
  Highlight(list, box, index);
  combo::CloseList(box.combo, true);
}

// The messages a shown drop-down handles itself; false for the others.
bool DroppedMessage(HWND list, ListBox& box, UINT message, LPARAM lParam) {
  POINT p = {short(LOWORD(lParam)), short(HIWORD(lParam))};
  switch (message) {
    case WM_MOUSEMOVE: {
      // The highlight follows the mouse over the items.
      int index = ItemUnder(list, box, p);
      if (index >= 0) Highlight(list, box, index);
      return true;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      ButtonDown(list, box, p);
      return true;
    case WM_LBUTTONUP:
      ButtonUp(list, box, p);
      return true;
    case WM_CAPTURECHANGED:
      // Another window took the mouse: the list closes as if clicked away.
      if (!box.trackingScroll && reinterpret_cast<HWND>(lParam) != list) combo::CloseList(box.combo, false);
      return true;
    case WM_DESTROY:
      // Destroyed from outside (with the window that owns it): the box is closed.
      combo::CloseList(box.combo, false);
      return false;
  }
  return false;
}

LRESULT CALLBACK DropDownProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    LRESULT made = ListBoxProc(list, message, wParam, lParam);
    auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    if (ListBox* box = Record(list)) box->combo = cs ? static_cast<HWND>(cs->lpCreateParams) : nullptr;
    return made;
  }
  if (message == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
  ListBox* box = Record(list);
  if (box && IsDropped(*box) && DroppedMessage(list, *box, message, lParam)) return 0;
  // The list box's own mouse handling (focus, drag selection) is not the drop-down's.
  if (message >= WM_MOUSEMOVE && message <= WM_LBUTTONDBLCLK) return 0;
  return ListBoxProc(list, message, wParam, lParam);
}

}  // namespace

HWND CreateDropDown(HWND combo, bool sorted) {
  DWORD style = WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | (sorted ? LBS_SORT : 0);
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(combo, GWLP_HINSTANCE));
  return CreateWindowExA(WS_EX_TOOLWINDOW, "ComboLBox", "", style, 0, 0, 0, 0, combo, nullptr, instance, combo);
}

bool IsDroppedDown(HWND list) {
  ListBox* box = Record(list);
  return box && IsDropped(*box);
}

void DropDown(HWND list, const RECT& screen) {
  ListBox* box = Record(list);
  if (!box || !box->combo) return;
  SetWindowPos(list, HWND_TOP, screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top,
               SWP_NOACTIVATE);
  box->highlight = box->selected;
  box->top = box->selected >= PageRows(list, *box) ? box->selected : 0;
  UpdateScrollBar(list, *box);
  box->dropped = true;
  ShowWindow(list, SW_SHOWNA);
  SetCapture(list);
}

int CloseUp(HWND list) {
  ListBox* box = Record(list);
  if (!box || !IsDropped(*box)) return -1;
  // Closed first, so the list's WM_CAPTURECHANGED does not close it again.
  box->dropped = false;
  box->trackingScroll = false;
  if (GetCapture() == list) ReleaseCapture();
  ShowWindow(list, SW_HIDE);
  return box->highlight;
}

}  // namespace listbox

namespace combo {

extern const system_classes::SystemClass kDropDownClass = {
    "ComboLBox", listbox::DropDownProc, CS_DBLCLKS | CS_SAVEBITS | CS_GLOBALCLASS, controls::kRecordBytes, IDC_ARROW,
    nullptr};

}  // namespace combo
