// The "ComboBox" class as a drop-down list (CBS_DROPDOWNLIST): a box showing
// the selected item with an arrow button, and a list that drops below it.
// FIXME: CBS_SIMPLE and CBS_DROPDOWN behave as CBS_DROPDOWNLIST (no edit).
#include "combobox.h"

#include <algorithm>
#include <string>

namespace combo {
namespace {

const int kEdge = 2;     // the box's sunken border
const int kTextGap = 2;  // between the highlight and the text
const int kArrowWidth = 7;

DWORD StyleOf(HWND combo) { return DWORD(GetWindowLongA(combo, GWL_STYLE)); }

void Notify(HWND combo, WORD code) {
  HWND parent = GetParent(combo);
  if (parent) SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), code), reinterpret_cast<LPARAM>(combo));
}

bool Valid(const Combo* c, WPARAM index) { return int(index) >= 0 && size_t(index) < c->items.size(); }

// --- Items ---

LRESULT AddString(HWND combo, Combo* c, LPCSTR text) {
  listbox::Item item;
  item.text = text ? text : "";
  size_t at = c->items.size();
  if (StyleOf(combo) & CBS_SORT) at = size_t(listbox::SortedPosition(c->items, item.text));
  c->items.insert(c->items.begin() + long(at), item);
  if (c->selected >= int(at)) ++c->selected;
  InvalidateRect(combo, nullptr, FALSE);
  if (c->list) InvalidateRect(c->list, nullptr, FALSE);
  return LRESULT(at);
}

LRESULT InsertString(HWND combo, Combo* c, WPARAM index, LPCSTR text) {
  int at = int(index);
  if (at == -1) at = int(c->items.size());
  if (at < 0 || size_t(at) > c->items.size()) return CB_ERR;
  listbox::Item item;
  item.text = text ? text : "";
  c->items.insert(c->items.begin() + at, item);
  if (c->selected >= at) ++c->selected;
  InvalidateRect(combo, nullptr, FALSE);
  if (c->list) InvalidateRect(c->list, nullptr, FALSE);
  return at;
}

LRESULT DeleteString(HWND combo, Combo* c, WPARAM index) {
  if (!Valid(c, index)) return CB_ERR;
  int at = int(index);
  c->items.erase(c->items.begin() + at);
  if (c->selected == at)
    c->selected = -1;
  else if (c->selected > at)
    --c->selected;
  if (c->highlight >= int(c->items.size())) c->highlight = int(c->items.size()) - 1;
  InvalidateRect(combo, nullptr, FALSE);
  if (c->list) InvalidateRect(c->list, nullptr, FALSE);
  return LRESULT(c->items.size());
}

// The first item after start (-1: from the first), wrapping around, whose
// text begins with prefix; CB_ERR when none does.
LRESULT FindString(const Combo* c, WPARAM start, LPCSTR prefix) {
  if (!prefix) return CB_ERR;
  int found = listbox::FindPrefix(c->items, Valid(c, start) ? int(start) : -1, prefix);
  return found < 0 ? CB_ERR : found;
}

// A selection made by the program: no notification.
LRESULT SetCurSel(HWND combo, Combo* c, WPARAM index) {
  // An index out of range (such as -1) clears the selection and answers CB_ERR.
  int now = Valid(c, index) ? int(index) : -1;
  if (now != c->selected) {
    c->selected = now;
    InvalidateRect(combo, nullptr, FALSE);
  }
  if (c->list) HighlightInList(combo, c, now);
  return now < 0 ? CB_ERR : now;
}

// A selection made by the user while the list is closed.
void UserSelect(HWND combo, Combo* c, int index) {
  if (index < 0 || index == c->selected) return;
  c->selected = index;
  InvalidateRect(combo, nullptr, FALSE);
  Notify(combo, CBN_SELCHANGE);
}

LRESULT CopyText(const Combo* c, WPARAM index, LPSTR buffer) {
  if (!Valid(c, index)) return CB_ERR;
  const std::string& text = c->items[index].text;
  if (buffer) {
    text.copy(buffer, text.size());
    buffer[text.size()] = 0;
  }
  return LRESULT(text.size());
}

// --- Opening and closing ---

bool CanOpen(HWND combo) { return IsWindowEnabled(combo) && IsWindowVisible(combo); }

void Open(HWND combo, bool byMouse) {
  Combo* c = StateOf(combo);
  if (!c || c->list || !CanOpen(combo)) return;
  Notify(combo, CBN_DROPDOWN);
  c = IsWindow(combo) ? StateOf(combo) : nullptr;
  if (!c || c->list || !CanOpen(combo)) return;
  c->openingPress = byMouse;
  OpenList(combo, c);
  InvalidateRect(combo, nullptr, FALSE);
}

void Toggle(HWND combo, Combo* c) {
  if (c->list)
    CloseList(combo, true);
  else
    Open(combo, false);
}

// --- Keyboard ---

// Where a movement key takes the selection (or the list's highlight) from
// current; -1 for a key that moves nothing.
int Target(HWND combo, const Combo* c, WPARAM key, int current) {
  int count = int(c->items.size());
  if (count == 0) return -1;
  // Page keys move by a list's height less one item, open or not.
  int page = std::max(1, ListRows(combo, c) - 1);
  switch (key) {
    case VK_UP:
      return current < 0 ? 0 : std::max(current - 1, 0);
    case VK_DOWN:
      return current < 0 ? 0 : std::min(current + 1, count - 1);
    case VK_PRIOR:
      return current < 0 ? 0 : std::max(current - page, 0);
    case VK_NEXT:
      return current < 0 ? 0 : std::min(current + page, count - 1);
    case VK_HOME:
      return 0;
    case VK_END:
      return count - 1;
    default:
      return -1;
  }
}

// Up/Down/Home/End/PageUp/PageDown change the selection of a closed box at
// once, and move the highlight of an open list; Enter chooses it, Escape
// closes without a change, F4 opens and closes (choosing).
bool OnKeyDown(HWND combo, Combo* c, WPARAM key) {
  switch (key) {
    case VK_F4:
      Toggle(combo, c);
      return true;
    case VK_RETURN:
      if (!c->list) return false;
      CloseList(combo, true);
      return true;
    case VK_ESCAPE:
      if (!c->list) return false;
      CloseList(combo, false);
      return true;
  }
  int target = Target(combo, c, key, c->list ? c->highlight : c->selected);
  if (target < 0) return key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT || key == VK_HOME ||
                         key == VK_END;
  if (c->list)
    HighlightInList(combo, c, target);
  else
    UserSelect(combo, c, target);
  return true;
}

// A typed letter goes to the next item that begins with it.
void OnChar(HWND combo, Combo* c, WPARAM ch) {
  if (ch < ' ') return;
  std::string prefix(1, char(ch));
  int current = c->list ? c->highlight : c->selected;
  LRESULT found = FindString(c, WPARAM(current), prefix.c_str());
  if (found == CB_ERR) return;
  if (c->list)
    HighlightInList(combo, c, int(found));
  else
    UserSelect(combo, c, int(found));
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

void DrawSelectedText(HDC dc, const Combo* c, RECT r, bool highlighted, bool enabled) {
  const std::string& text = c->items[size_t(c->selected)].text;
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
  bool pushed = c->list && c->openingPress;
  RECT face = button;
  DrawEdge(dc, &face, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE | (pushed ? BF_FLAT : 0));
  DrawArrow(dc, button, pushed, enabled);
  RECT field = {r.left, r.top, button.left, r.bottom};
  FillRect(dc, &field, GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
  RECT inner = field;
  InflateRect(&inner, -1, -1);
  bool focused = c->hasFocus && enabled;
  if (focused && c->selected >= 0) FillRect(dc, &inner, GetSysColorBrush(COLOR_HIGHLIGHT));
  if (c->selected >= 0) {
    RECT text = inner;
    text.left += kTextGap;
    DrawSelectedText(dc, c, text, focused, enabled);
  }
  if (focused) DrawFocusRect(dc, &inner);
}

void Resize(HWND combo, Combo* c) {
  RECT r;
  GetWindowRect(combo, &r);
  int height = BoxHeight(combo);
  if (r.bottom - r.top != height)
    SetWindowPos(combo, nullptr, 0, 0, r.right - r.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  (void)c;
}

LRESULT CALLBACK ComboProc(HWND combo, UINT message, WPARAM wParam, LPARAM lParam) {
  Combo* c = StateOf(combo);
  if (!c && message != WM_NCCREATE) return DefWindowProcA(combo, message, wParam, lParam);
  switch (message) {
    case WM_NCCREATE: {
      // The scroll bar and border styles belong to the list; the box has its own 3D border.
      LONG style = GetWindowLongA(combo, GWL_STYLE);
      SetWindowLongA(combo, GWL_STYLE, style & ~LONG(WS_VSCROLL | WS_HSCROLL | WS_BORDER));
      SetWindowLongPtrA(combo, 0, reinterpret_cast<LONG_PTR>(new Combo));
      break;
    }
    case WM_CREATE: {
      auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      c->fullHeight = cs ? cs->cy : 0;
      Resize(combo, c);
      return 0;
    }
    case WM_NCCALCSIZE:
      return 0;  // the client area is the whole window
    case WM_NCPAINT:
      return 0;
    case WM_SIZE: {
      // A new height from the program is the height of the box and its list.
      int height = HIWORD(lParam);
      if (height != BoxHeight(combo)) {
        c->fullHeight = height;
        Resize(combo, c);
      }
      return 0;
    }
    case WM_DESTROY:
      DestroyList(c);
      return 0;
    case WM_NCDESTROY:
      SetWindowLongPtrA(combo, 0, 0);
      delete c;
      return 0;
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT covers every pixel
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(combo, &ps);
      Paint(combo, dc, c);
      EndPaint(combo, &ps);
      return 0;
    }
    case WM_SETFONT:
      c->font = reinterpret_cast<HFONT>(wParam);
      Resize(combo, c);
      if (LOWORD(lParam)) InvalidateRect(combo, nullptr, FALSE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(c->font);
    case WM_GETTEXT: {
      // The box's text is the selected item's.
      if (!lParam || wParam == 0) return 0;
      std::string text = c->selected >= 0 ? c->items[size_t(c->selected)].text : std::string();
      size_t n = std::min(text.size(), size_t(wParam) - 1);
      text.copy(reinterpret_cast<LPSTR>(lParam), n);
      reinterpret_cast<LPSTR>(lParam)[n] = 0;
      return LRESULT(n);
    }
    case WM_GETTEXTLENGTH:
      return c->selected >= 0 ? LRESULT(c->items[size_t(c->selected)].text.size()) : 0;
    case WM_SETFOCUS:
      c->hasFocus = true;
      InvalidateRect(combo, nullptr, FALSE);
      Notify(combo, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      c->hasFocus = false;
      if (c->list) CloseList(combo, false);
      if (!IsWindow(combo)) return 0;
      InvalidateRect(combo, nullptr, FALSE);
      Notify(combo, CBN_KILLFOCUS);
      return 0;
    case WM_ENABLE:
      if (!wParam && c->list) CloseList(combo, false);
      InvalidateRect(combo, nullptr, FALSE);
      return 0;
    case WM_CANCELMODE:
      if (c->list) CloseList(combo, false);
      return 0;
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
      // An open list keeps Enter and Escape from the dialog.
      auto* msg = reinterpret_cast<const MSG*>(lParam);
      if (c->list && msg && msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
        code |= DLGC_WANTMESSAGE;
      return code;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (GetFocus() != combo) SetFocus(combo);
      if (GetFocus() != combo) return 0;
      c = StateOf(combo);
      if (c && c->list)
        CloseList(combo, false);
      else
        Open(combo, true);
      return 0;
    case WM_KEYDOWN:
      if (OnKeyDown(combo, c, wParam)) return 0;
      break;
    case WM_SYSKEYDOWN:
      // Alt+Down and Alt+Up open and close the list.
      if (wParam == VK_DOWN || wParam == VK_UP) {
        Toggle(combo, c);
        return 0;
      }
      break;
    case WM_CHAR:
      OnChar(combo, c, wParam);
      return 0;
    case WM_MOUSEWHEEL: {
      int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
      for (; notches > 0; --notches) OnKeyDown(combo, c, VK_UP);
      for (; notches < 0; ++notches) OnKeyDown(combo, c, VK_DOWN);
      return 0;
    }
    case CB_ADDSTRING:
      return AddString(combo, c, reinterpret_cast<LPCSTR>(lParam));
    case CB_INSERTSTRING:
      return InsertString(combo, c, wParam, reinterpret_cast<LPCSTR>(lParam));
    case CB_DELETESTRING:
      return DeleteString(combo, c, wParam);
    case CB_RESETCONTENT:
      c->items.clear();
      c->selected = c->highlight = -1;
      c->top = 0;
      InvalidateRect(combo, nullptr, FALSE);
      if (c->list) InvalidateRect(c->list, nullptr, FALSE);
      return 0;
    case CB_GETCOUNT:
      return LRESULT(c->items.size());
    case CB_SETCURSEL:
      return SetCurSel(combo, c, wParam);
    case CB_GETCURSEL:
      return c->selected < 0 ? CB_ERR : c->selected;
    case CB_GETLBTEXT:
      return CopyText(c, wParam, reinterpret_cast<LPSTR>(lParam));
    case CB_GETLBTEXTLEN:
      return Valid(c, wParam) ? LRESULT(c->items[wParam].text.size()) : CB_ERR;
    case CB_FINDSTRING:
      return FindString(c, wParam, reinterpret_cast<LPCSTR>(lParam));
    case CB_SELECTSTRING: {
      LRESULT found = FindString(c, wParam, reinterpret_cast<LPCSTR>(lParam));
      if (found != CB_ERR) SetCurSel(combo, c, WPARAM(found));
      return found;
    }
    case CB_SETITEMDATA:
      if (!Valid(c, wParam)) return CB_ERR;
      c->items[wParam].data = ULONG_PTR(lParam);
      return TRUE;
    case CB_GETITEMDATA:
      return Valid(c, wParam) ? LRESULT(c->items[wParam].data) : CB_ERR;
    case CB_SHOWDROPDOWN:
      if (wParam && !c->list) Open(combo, false);
      if (!wParam && c->list) CloseList(combo, false);
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return c->list ? TRUE : FALSE;
    case CB_GETITEMHEIGHT:
      // -1 asks for the selection field, which holds one item inside the border.
      return LRESULT(wParam) == -1 ? BoxHeight(combo) - 2 * kEdge : ItemHeight(combo);
  }
  return DefWindowProcA(combo, message, wParam, lParam);
}

}  // namespace

Combo* StateOf(HWND combo) { return reinterpret_cast<Combo*>(GetWindowLongPtrA(combo, 0)); }

namespace {

// The height of a line of text in the box's font.
int TextHeight(HWND combo) {
  Combo* c = StateOf(combo);
  HDC dc = GetDC(combo);
  HGDIOBJ old = c && c->font ? SelectObject(dc, c->font) : nullptr;
  int height = listbox::ItemHeight(dc);
  if (old) SelectObject(dc, old);
  ReleaseDC(combo, dc);
  return height;
}

}  // namespace

// A pixel above and below each row of the list, so no two rows of text touch.
int ItemHeight(HWND combo) { return TextHeight(combo) + 2; }

int BoxHeight(HWND combo) { return TextHeight(combo) + 2 * kEdge + 4; }

void CloseList(HWND combo, bool choose) {
  Combo* c = StateOf(combo);
  if (!c || !c->list) return;
  int chosen = c->highlight;
  DestroyList(c);
  bool changed = choose && chosen >= 0 && chosen != c->selected;
  if (changed) c->selected = chosen;
  InvalidateRect(combo, nullptr, FALSE);
  // Win32 leaves the order of CBN_CLOSEUP and CBN_SELCHANGE open; this is
  // the order it is usually seen in.
  Notify(combo, choose ? CBN_SELENDOK : CBN_SELENDCANCEL);
  if (IsWindow(combo)) Notify(combo, CBN_CLOSEUP);
  if (changed && IsWindow(combo)) Notify(combo, CBN_SELCHANGE);
}

void RegisterComboBoxClass() {
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof(wc);
  wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
  wc.lpfnWndProc = ComboProc;
  wc.cbWndExtra = sizeof(Combo*);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = "ComboBox";
  RegisterClassExA(&wc);
}

}  // namespace combo
