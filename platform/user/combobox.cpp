// The "ComboBox" class as a drop-down list (CBS_DROPDOWNLIST): a box showing
// the selected item with an arrow button, and a list that drops below it.
// The list is a list box (listbox_dropdown.cpp) that keeps the items for the
// box's whole life; the CB_* item messages are its LB_* ones.
// FIXME: CBS_SIMPLE and CBS_DROPDOWN behave as CBS_DROPDOWNLIST (no edit).
#include "combobox.h"

#include <algorithm>
#include <string>

#include "control_record.h"
#include "listbox.h"
#include "system_classes.h"

namespace combo {
namespace {

const int kEdge = 2;     // the box's sunken border
const int kTextGap = 2;  // between the highlight and the text
const int kArrowWidth = 7;

struct Combo {
  HWND list = nullptr;  // the drop-down: holds the items, shown while open
  HFONT font = nullptr;
  int fullHeight = 0;  // the height asked for at creation: the box and its list
  bool hasFocus = false;
  bool openingPress = false;  // the button press that opened the list is still held
};

Combo* Record(HWND combo) { return controls::RecordOf<Combo>(combo); }

void Notify(HWND combo, WORD code) {
  HWND parent = GetParent(combo);
  if (parent) SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), code), reinterpret_cast<LPARAM>(combo));
}

LRESULT ToList(const Combo* c, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendMessageA(c->list, message, wParam, lParam);
}

bool IsOpen(const Combo* c) { return listbox::IsDroppedDown(c->list); }
int Count(const Combo* c) { return int(ToList(c, LB_GETCOUNT)); }
int Selected(const Combo* c) { return int(ToList(c, LB_GETCURSEL)); }

std::string ItemText(const Combo* c, int index) {
  LRESULT length = ToList(c, LB_GETTEXTLEN, WPARAM(index));
  if (length <= 0) return std::string();
  std::string text(size_t(length) + 1, '\0');
  ToList(c, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(&text[0]));
  text.resize(size_t(length));
  return text;
}

// The height of a line of text in the box's font.
int TextHeight(HWND combo, const Combo* c) {
  HDC dc = GetDC(combo);
  HGDIOBJ old = c->font ? SelectObject(dc, c->font) : nullptr;
  int height = listbox::ItemHeight(dc);
  if (old) SelectObject(dc, old);
  ReleaseDC(combo, dc);
  return height;
}

// A pixel above and below each row of the list, so no two rows of text touch.
int ItemHeight(HWND combo, const Combo* c) { return TextHeight(combo, c) + 2; }

int BoxHeight(HWND combo, const Combo* c) { return TextHeight(combo, c) + 2 * kEdge + 4; }

// How many rows the list has room for: as many whole items as the height
// asked for at creation leaves below the box, never less than one.
int RoomRows(HWND combo, const Combo* c) {
  RECT box;
  GetWindowRect(combo, &box);
  int border = GetSystemMetrics(SM_CYBORDER);
  return std::max(1, (c->fullHeight - (box.bottom - box.top) - 2 * border) / ItemHeight(combo, c));
}

// The list's place on the screen with so many rows: below the box, above it
// when the screen ends first.
RECT ListRect(HWND combo, const Combo* c, int rows) {
  RECT box;
  GetWindowRect(combo, &box);
  int height = rows * ItemHeight(combo, c) + 2 * GetSystemMetrics(SM_CYBORDER);
  int y = box.bottom;
  if (y + height > GetSystemMetrics(SM_CYSCREEN) && box.top - height >= 0) y = box.top - height;
  return {box.left, y, box.right, y + height};
}

// The closed list is as tall as the room it has, so the page keys of a
// closed box move as far as those of the open list.
void PlaceClosedList(HWND combo, const Combo* c) {
  RECT r = ListRect(combo, c, RoomRows(combo, c));
  SetWindowPos(c->list, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

void Resize(HWND combo, const Combo* c) {
  RECT r;
  GetWindowRect(combo, &r);
  int height = BoxHeight(combo, c);
  if (r.bottom - r.top != height)
    SetWindowPos(combo, nullptr, 0, 0, r.right - r.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  PlaceClosedList(combo, c);
}

// --- Opening and closing ---

bool CanOpen(HWND combo) { return IsWindowEnabled(combo) && IsWindowVisible(combo); }

void Open(HWND combo, bool byMouse) {
  Combo* c = Record(combo);
  if (!c || IsOpen(c) || !CanOpen(combo)) return;
  Notify(combo, CBN_DROPDOWN);
  c = IsWindow(combo) ? Record(combo) : nullptr;
  if (!c || IsOpen(c) || !CanOpen(combo)) return;
  c->openingPress = byMouse;
  int rows = std::max(1, std::min(Count(c), RoomRows(combo, c)));
  listbox::DropDown(c->list, ListRect(combo, c, rows));
  InvalidateRect(combo, nullptr, FALSE);
}

void Toggle(HWND combo, Combo* c) {
  if (IsOpen(c))
    CloseList(combo, true);
  else
    Open(combo, false);
}

void CloseIfOpen(HWND combo, const Combo* c) {
  if (IsOpen(c)) CloseList(combo, false);
}

// --- Painting ---

RECT ButtonRect(HWND combo) {
  RECT r;
  GetClientRect(combo, &r);
  int width = GetSystemMetrics(SM_CXVSCROLL);
  return {std::max(r.left + kEdge, r.right - kEdge - width), r.top + kEdge, r.right - kEdge, r.bottom - kEdge};
}

void DrawArrow(HDC dc, RECT button, bool pushed, bool enabled) {
  int rows = (kArrowWidth + 1) / 2;
  int x = (button.left + button.right - kArrowWidth) / 2 + (pushed ? 1 : 0);
  int y = (button.top + button.bottom - rows) / 2 + (pushed ? 1 : 0);
  auto triangle = [&](int dx, int dy, int color) {
    for (int i = 0; i < rows; ++i) {
      RECT line = {x + dx + i, y + dy + i, x + dx + kArrowWidth - i, y + dy + i + 1};
      FillRect(dc, &line, GetSysColorBrush(color));
    }
  };
  // A disabled arrow is embossed like disabled text.
  if (!enabled) triangle(1, 1, COLOR_BTNHIGHLIGHT);
  triangle(0, 0, enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
}

void DrawSelectedText(HDC dc, const Combo* c, int selected, RECT r, bool highlighted, bool enabled) {
  std::string text = ItemText(c, selected);
  HGDIOBJ old = c->font ? SelectObject(dc, c->font) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(!enabled ? COLOR_GRAYTEXT : highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  DrawTextA(dc, text.c_str(), int(text.size()), &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (old) SelectObject(dc, old);
}

// The closed box in one pass: border, field, arrow button. A focused box
// shows its text highlighted inside a focus rectangle.
void Paint(HWND combo, HDC dc, const Combo* c) {
  RECT r;
  GetClientRect(combo, &r);
  bool enabled = IsWindowEnabled(combo) != FALSE;
  DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  RECT button = ButtonRect(combo);
  bool pushed = IsOpen(c) && c->openingPress;
  RECT face = button;
  DrawEdge(dc, &face, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE | (pushed ? BF_FLAT : 0));
  DrawArrow(dc, button, pushed, enabled);
  RECT field = {r.left, r.top, button.left, r.bottom};
  FillRect(dc, &field, GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
  RECT inner = field;
  InflateRect(&inner, -1, -1);
  bool focused = c->hasFocus && enabled;
  int selected = Selected(c);
  if (focused && selected >= 0) FillRect(dc, &inner, GetSysColorBrush(COLOR_HIGHLIGHT));
  if (selected >= 0) {
    RECT text = inner;
    text.left += kTextGap;
    DrawSelectedText(dc, c, selected, text, focused, enabled);
  }
  if (focused) DrawFocusRect(dc, &inner);
}

// --- Messages ---

LRESULT OnNcCreate(HWND combo, WPARAM wParam, LPARAM lParam) {
  // The scroll bar and border styles belong to the list; the box has its own 3D border.
  LONG style = GetWindowLongA(combo, GWL_STYLE);
  SetWindowLongA(combo, GWL_STYLE, style & ~LONG(WS_VSCROLL | WS_HSCROLL | WS_BORDER));
  return DefWindowProcA(combo, WM_NCCREATE, wParam, lParam);
}

LRESULT OnCreate(HWND combo, Combo* c, const CREATESTRUCTA* cs) {
  c->fullHeight = cs ? cs->cy : 0;
  c->list = listbox::CreateDropDown(combo, (GetWindowLongA(combo, GWL_STYLE) & CBS_SORT) != 0);
  if (!c->list) return -1;
  ToList(c, LB_SETITEMHEIGHT, 0, ItemHeight(combo, c));
  Resize(combo, c);
  return 0;
}

void OnDestroy(Combo* c) {
  // Cleared first: a list destroyed with the box closes nothing and tells no one.
  HWND list = c->list;
  c->list = nullptr;
  if (IsWindow(list)) DestroyWindow(list);
}

// A new height from the program is the height of the box and its list.
void OnSize(HWND combo, Combo* c, int height) {
  if (height == BoxHeight(combo, c)) return;
  c->fullHeight = height;
  Resize(combo, c);
}

void SetFont(HWND combo, Combo* c, HFONT font, bool redraw) {
  c->font = font;
  ToList(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  ToList(c, LB_SETITEMHEIGHT, 0, ItemHeight(combo, c));
  Resize(combo, c);
  if (redraw) InvalidateRect(combo, nullptr, FALSE);
}

// The box's text is the selected item's.
LRESULT GetText(const Combo* c, WPARAM size, LPSTR buffer) {
  if (!buffer || size == 0) return 0;
  int selected = Selected(c);
  std::string text = selected >= 0 ? ItemText(c, selected) : std::string();
  size_t n = std::min(text.size(), size_t(size) - 1);
  text.copy(buffer, n);
  buffer[n] = 0;
  return LRESULT(n);
}

void SetFocused(HWND combo, Combo* c, bool focused) {
  c->hasFocus = focused;
  if (!focused) CloseIfOpen(combo, c);
  if (!IsWindow(combo)) return;
  InvalidateRect(combo, nullptr, FALSE);
  Notify(combo, focused ? CBN_SETFOCUS : CBN_KILLFOCUS);
}

LRESULT DialogCode(const Combo* c, const MSG* msg) {
  LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
  // An open list keeps Enter and Escape from the dialog.
  if (IsOpen(c) && msg && msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
    code |= DLGC_WANTMESSAGE;
  return code;
}

void ButtonDown(HWND combo) {
  if (GetFocus() != combo) SetFocus(combo);
  if (GetFocus() != combo) return;
  Combo* c = Record(combo);
  if (c && IsOpen(c))
    CloseList(combo, false);
  else
    Open(combo, true);
}

// F4 opens and closes (choosing); Enter chooses in an open list and Escape
// closes it without a change. Every other key is the list's: movement keys
// change the selection of a closed box at once and move the highlight of an
// open list.
void KeyDown(HWND combo, Combo* c, WPARAM key) {
  if (key == VK_F4)
    Toggle(combo, c);
  else if ((key == VK_RETURN || key == VK_ESCAPE) && IsOpen(c))
    CloseList(combo, key == VK_RETURN);
  else
    ToList(c, WM_KEYDOWN, key);
}

// Over the closed box a wheel notch steps the selection as Up and Down do.
void Wheel(const Combo* c, WPARAM wParam) {
  int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
  for (; notches > 0; --notches) ToList(c, WM_KEYDOWN, VK_UP);
  for (; notches < 0; ++notches) ToList(c, WM_KEYDOWN, VK_DOWN);
}

// The list tells of a selection the user changed in the closed box.
void ListCommand(HWND combo, const Combo* c, WPARAM wParam, LPARAM lParam) {
  if (reinterpret_cast<HWND>(lParam) != c->list || HIWORD(wParam) != LBN_SELCHANGE) return;
  InvalidateRect(combo, nullptr, FALSE);
  Notify(combo, CBN_SELCHANGE);
}

// A selection made by the program: no notification. An index out of range
// (such as -1) clears the selection and answers CB_ERR.
LRESULT SetCurSel(HWND combo, const Combo* c, WPARAM index) {
  int now = int(index) >= 0 && int(index) < Count(c) ? int(index) : -1;
  if (now != Selected(c)) InvalidateRect(combo, nullptr, FALSE);
  ToList(c, LB_SETCURSEL, WPARAM(now));
  return now < 0 ? CB_ERR : now;
}

// An item change the box shows: the selected item may have moved.
LRESULT ItemsChanged(HWND combo, LRESULT result) {
  InvalidateRect(combo, nullptr, FALSE);
  return result;
}

LRESULT FindString(const Combo* c, WPARAM start, LPARAM prefix) {
  return prefix ? ToList(c, LB_FINDSTRING, start, prefix) : CB_ERR;
}

LRESULT SelectString(HWND combo, const Combo* c, WPARAM start, LPARAM prefix) {
  LRESULT found = FindString(c, start, prefix);
  if (found != CB_ERR) SetCurSel(combo, c, WPARAM(found));
  return found;
}

LRESULT ShowDropDown(HWND combo, const Combo* c, bool show) {
  if (show && !IsOpen(c)) Open(combo, false);
  if (!show && IsOpen(c)) CloseList(combo, false);
  return TRUE;
}

LRESULT ItemMessage(HWND combo, Combo* c, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case CB_ADDSTRING: return ItemsChanged(combo, ToList(c, LB_ADDSTRING, 0, lParam));
    case CB_INSERTSTRING: return ItemsChanged(combo, ToList(c, LB_INSERTSTRING, wParam, lParam));
    case CB_DELETESTRING: return ItemsChanged(combo, ToList(c, LB_DELETESTRING, wParam));
    case CB_RESETCONTENT: return ItemsChanged(combo, ToList(c, LB_RESETCONTENT));
    case CB_GETCOUNT: return ToList(c, LB_GETCOUNT);
    case CB_SETCURSEL: return SetCurSel(combo, c, wParam);
    case CB_GETCURSEL: return ToList(c, LB_GETCURSEL);
    case CB_GETLBTEXT: return ToList(c, LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN: return ToList(c, LB_GETTEXTLEN, wParam);
    case CB_FINDSTRING: return FindString(c, wParam, lParam);
    case CB_SELECTSTRING: return SelectString(combo, c, wParam, lParam);
    case CB_SETITEMDATA: return ToList(c, LB_SETITEMDATA, wParam, lParam);
    case CB_GETITEMDATA: return ToList(c, LB_GETITEMDATA, wParam);
    case CB_SHOWDROPDOWN: return ShowDropDown(combo, c, wParam != 0);
    case CB_GETDROPPEDSTATE: return IsOpen(c) ? TRUE : FALSE;
    case CB_GETITEMHEIGHT:
      // -1 asks for the selection field, which holds one item inside the border.
      return LRESULT(wParam) == -1 ? BoxHeight(combo, c) - 2 * kEdge : ToList(c, LB_GETITEMHEIGHT);
  }
  return DefWindowProcA(combo, message, wParam, lParam);
}

LRESULT WindowMessage(HWND combo, Combo* c, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: return OnCreate(combo, c, reinterpret_cast<const CREATESTRUCTA*>(lParam));
    case WM_NCCALCSIZE: return 0;  // the client area is the whole window
    case WM_NCPAINT: return 0;
    case WM_SIZE: OnSize(combo, c, HIWORD(lParam)); return 0;
    case WM_DESTROY: OnDestroy(c); return 0;
    case WM_ERASEBKGND: return 1;  // WM_PAINT covers every pixel
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(combo, &ps);
      Paint(combo, dc, c);
      EndPaint(combo, &ps);
      return 0;
    }
    case WM_SETFONT: SetFont(combo, c, reinterpret_cast<HFONT>(wParam), LOWORD(lParam) != 0); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(c->font);
    case WM_GETTEXT: return GetText(c, wParam, reinterpret_cast<LPSTR>(lParam));
    case WM_GETTEXTLENGTH: return Selected(c) >= 0 ? ToList(c, LB_GETTEXTLEN, WPARAM(Selected(c))) : 0;
    case WM_SETFOCUS: SetFocused(combo, c, true); return 0;
    case WM_KILLFOCUS: SetFocused(combo, c, false); return 0;
    case WM_ENABLE:
      if (!wParam) CloseIfOpen(combo, c);
      InvalidateRect(combo, nullptr, FALSE);
      return 0;
    case WM_CANCELMODE: CloseIfOpen(combo, c); return 0;
    case WM_GETDLGCODE: return DialogCode(c, reinterpret_cast<const MSG*>(lParam));
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: ButtonDown(combo); return 0;
    case WM_KEYDOWN: KeyDown(combo, c, wParam); return 0;
    case WM_SYSKEYDOWN:
      // Alt+Down and Alt+Up open and close the list.
      if (wParam != VK_DOWN && wParam != VK_UP) break;
      Toggle(combo, c);
      return 0;
    case WM_CHAR: ToList(c, WM_CHAR, wParam); return 0;
    case WM_MOUSEWHEEL: Wheel(c, wParam); return 0;
    case WM_COMMAND: ListCommand(combo, c, wParam, lParam); return 0;
  }
  return DefWindowProcA(combo, message, wParam, lParam);
}

LRESULT CALLBACK ComboProc(HWND combo, UINT message, WPARAM wParam, LPARAM lParam) {
  Combo* c = controls::AttachRecord<Combo>(combo, message);
  if (message == WM_NCCREATE) return c ? OnNcCreate(combo, wParam, lParam) : FALSE;
  if (!c) return DefWindowProcA(combo, message, wParam, lParam);
  if (message >= CB_GETEDITSEL && message <= CB_GETDROPPEDSTATE) return ItemMessage(combo, c, message, wParam, lParam);
  return WindowMessage(combo, c, message, wParam, lParam);
}

}  // namespace

void CloseList(HWND combo, bool choose) {
  Combo* c = Record(combo);
  if (!c || !IsOpen(c)) return;
  c->openingPress = false;
  int chosen = listbox::CloseUp(c->list);
  PlaceClosedList(combo, c);
  bool changed = choose && chosen >= 0 && chosen != Selected(c);
  if (changed) ToList(c, LB_SETCURSEL, WPARAM(chosen));
  InvalidateRect(combo, nullptr, FALSE);
  // Win32 leaves the order of CBN_CLOSEUP and CBN_SELCHANGE open; this is
  // the order it is usually seen in.
  Notify(combo, choose ? CBN_SELENDOK : CBN_SELENDCANCEL);
  if (IsWindow(combo)) Notify(combo, CBN_CLOSEUP);
  if (changed && IsWindow(combo)) Notify(combo, CBN_SELCHANGE);
}

void EndOpeningPress(HWND combo) {
  Combo* c = Record(combo);
  if (!c || !c->openingPress) return;
  c->openingPress = false;
  InvalidateRect(combo, nullptr, FALSE);
}

extern const system_classes::SystemClass kComboBoxClass = {
    "ComboBox", ComboProc, CS_DBLCLKS | CS_GLOBALCLASS, controls::kRecordBytes, IDC_ARROW, nullptr};

}  // namespace combo
