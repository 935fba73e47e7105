// The "ListBox" class: a single-selection list of texts with item data,
// sorted on request (LBS_SORT), with its own window scroll bar (WS_VSCROLL),
// mouse and keyboard selection, and LBN_* notifications to the parent.
#include <algorithm>
#include <new>

#include "control_record.h"
#include "listbox_record.h"
#include "system_classes.h"

namespace listbox {
namespace {

// Win32's default for SPI_GETWHEELSCROLLLINES.
const int kWheelLines = 3;

DWORD Style(HWND list) { return DWORD(GetWindowLongA(list, GWL_STYLE)); }

// Who hears the list's notifications and chooses its colours: a drop-down's
// combo box (the popup is owned by the box's top-level window), else the parent.
HWND Parent(HWND list, const ListBox& box) { return box.combo ? box.combo : GetParent(list); }

void Notify(HWND list, const ListBox& box, WORD code) {
  HWND parent = Parent(list, box);
  if (parent) SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), code), reinterpret_cast<LPARAM>(list));
}

// Selection changes the user makes are reported only with LBS_NOTIFY.
void NotifyUser(HWND list, const ListBox& box, WORD code) {
  if (Style(list) & LBS_NOTIFY) Notify(list, box, code);
}

int ClientHeight(HWND list) {
  RECT client;
  GetClientRect(list, &client);
  return client.bottom - client.top;
}

int MaxTop(HWND list, const ListBox& box) { return std::max(0, int(box.items.size()) - PageRows(list, box)); }

void Repaint(HWND list, const ListBox& box) {
  if (box.redraw) InvalidateRect(list, nullptr, TRUE);
}

// A selection the user made: shown, and reported.
void SelectByUser(HWND list, ListBox& box, int index) {
  ShowItem(list, box, index);
  if (Select(list, box, index)) NotifyUser(list, box, LBN_SELCHANGE);
}

// The item keys and typing move from: the selection, or the highlight of a
// shown drop-down, which changes the selection only when it closes.
int Current(const ListBox& box) { return IsDropped(box) ? box.highlight : box.selected; }

void MoveByUser(HWND list, ListBox& box, int index) {
  if (IsDropped(box))
    Highlight(list, box, index);
  else
    SelectByUser(list, box, index);
}

void MeasureFont(HWND list, ListBox& box) {
  HDC dc = GetDC(list);
  if (!dc) return;
  HGDIOBJ old = SelectObject(dc, box.font ? static_cast<HGDIOBJ>(box.font) : GetStockObject(SYSTEM_FONT));
  box.itemHeight = listbox::ItemHeight(dc);
  SelectObject(dc, old);
  ReleaseDC(list, dc);
}

void Paint(HWND list, ListBox& box) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(list, &ps);
  if (!dc) return;
  RECT client;
  GetClientRect(list, &client);
  HGDIOBJ oldFont = SelectObject(dc, box.font ? static_cast<HGDIOBJ>(box.font) : GetStockObject(SYSTEM_FONT));
  // The parent chooses the colours, as for every list box (WM_CTLCOLORLISTBOX).
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  HWND parent = Parent(list, box);
  HBRUSH brush = parent ? reinterpret_cast<HBRUSH>(SendMessageA(parent, WM_CTLCOLORLISTBOX,
                                                                 reinterpret_cast<WPARAM>(dc),
                                                                 reinterpret_cast<LPARAM>(list)))
                        : nullptr;
  Look look;
  look.top = box.top;
  look.itemHeight = box.itemHeight;
  look.selected = Current(box);
  look.focus = box.focused && !box.items.empty() ? box.caret : -1;
  look.enabled = IsWindowEnabled(list) != FALSE;
  look.background = brush;
  look.text = GetTextColor(dc);
  DrawItems(dc, client, box.items, look);
  SelectObject(dc, oldFont);
  EndPaint(list, &ps);
}

// After items come or go: the caret and the top row stay on real items.
void AfterItemsChanged(HWND list, ListBox& box) {
  int count = int(box.items.size());
  box.caret = std::max(0, std::min(box.caret, count - 1));
  UpdateScrollBar(list, box);
  Repaint(list, box);
}

LRESULT AddString(HWND list, ListBox& box, int index, const char* text) {
  try {
    std::string value = text ? text : "";
    if (index < 0) index = (Style(list) & LBS_SORT) ? SortedPosition(box.items, value) : int(box.items.size());
    box.items.insert(box.items.begin() + index, Item{value, 0});
  } catch (const std::bad_alloc&) {
    Notify(list, box, WORD(LBN_ERRSPACE));
    return LB_ERRSPACE;
  }
  if (box.selected >= index) ++box.selected;
  if (box.caret >= index && int(box.items.size()) > 1) ++box.caret;
  AfterItemsChanged(list, box);
  return index;
}

LRESULT InsertString(HWND list, ListBox& box, WPARAM where, const char* text) {
  int index = int(where);
  if (index == -1) index = int(box.items.size());
  if (index < 0 || index > int(box.items.size())) return LB_ERR;
  return AddString(list, box, index, text);
}

LRESULT DeleteString(HWND list, ListBox& box, int index) {
  if (index < 0 || index >= int(box.items.size())) return LB_ERR;
  box.items.erase(box.items.begin() + index);
  if (box.selected == index) box.selected = -1;
  else if (box.selected > index) --box.selected;
  if (box.caret > index) --box.caret;
  box.highlight = std::min(box.highlight, int(box.items.size()) - 1);
  AfterItemsChanged(list, box);
  return LRESULT(box.items.size());
}

void ResetContent(HWND list, ListBox& box) {
  box.items.clear();
  box.selected = box.highlight = -1;
  // A press still held (the double click that made the parent refill the
  // list) has no change left to report.
  box.selectedAtPress = -1;
  box.caret = 0;
  box.top = 0;
  AfterItemsChanged(list, box);
}

bool ValidIndex(const ListBox& box, WPARAM index) { return int(index) >= 0 && int(index) < int(box.items.size()); }

// Where Up, Down, Home, End, Page Up and Page Down go, -1 for other keys.
// With nothing selected the first Up or Down selects the caret item; a combo
// box's list starts from its first item instead, for the page keys too.
int KeyTarget(HWND list, const ListBox& box, WPARAM key) {
  int count = int(box.items.size());
  int current = Current(box);
  bool none = current < 0;
  int from = none ? (box.combo ? 0 : box.caret) : current;
  int step = none ? 0 : 1;
  int page = none && box.combo ? 0 : std::max(1, PageRows(list, box) - 1);
  int to;
  switch (key) {
    case VK_UP: to = from - step; break;
    case VK_DOWN: to = from + step; break;
    case VK_PRIOR: to = from - page; break;
    case VK_NEXT: to = from + page; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = count - 1; break;
    default: return -1;
  }
  return std::max(0, std::min(to, count - 1));
}

void KeyDown(HWND list, ListBox& box, WPARAM key) {
  if (box.items.empty()) return;
  int to = KeyTarget(list, box, key);
  if (to >= 0) MoveByUser(list, box, to);
}

// A typed character jumps to the next item that begins with it.
void Char(HWND list, ListBox& box, WPARAM ch) {
  if (ch < 0x20 || ch > 0xFF || box.items.empty()) return;
  std::string prefix(1, char(ch));
  int found = FindPrefix(box.items, Current(box), prefix);
  if (found >= 0) MoveByUser(list, box, found);
}

// While the button is held the selection follows the pointer; above or
// below the list it moves one item past the rows shown, scrolling.
void TrackTo(HWND list, ListBox& box, int y) {
  int count = int(box.items.size());
  if (!count) return;
  int index;
  if (y < 0) {
    index = std::max(0, box.top - 1);
  } else if (y >= ClientHeight(list)) {
    index = std::min(count - 1, box.top + PageRows(list, box));
  } else {
    index = ItemAt(list, box, y);
    if (index < 0) index = count - 1;
  }
  ShowItem(list, box, index);
  Select(list, box, index);
}

void ButtonDown(HWND list, ListBox& box, int y, bool doubleClick) {
  if (GetFocus() != list) SetFocus(list);
  if (!IsWindow(list)) return;
  box.selectedAtPress = box.selected;
  int index = ItemAt(list, box, y);
  if (index >= 0) {
    ShowItem(list, box, index);
    Select(list, box, index);
  }
  box.tracking = true;
  SetCapture(list);
  if (doubleClick && index >= 0) NotifyUser(list, box, LBN_DBLCLK);
}

void ButtonUp(HWND list, ListBox& box) {
  if (!box.tracking) return;
  box.tracking = false;
  if (GetCapture() == list) ReleaseCapture();
  if (box.selected != box.selectedAtPress) NotifyUser(list, box, LBN_SELCHANGE);
}

void Scroll(HWND list, ListBox& box, WPARAM request) {
  int page = PageRows(list, box);
  switch (LOWORD(request)) {
    case SB_LINEUP: SetTop(list, box, box.top - 1); break;
    case SB_LINEDOWN: SetTop(list, box, box.top + 1); break;
    case SB_PAGEUP: SetTop(list, box, box.top - page); break;
    case SB_PAGEDOWN: SetTop(list, box, box.top + page); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: SetTop(list, box, short(HIWORD(request))); break;
    case SB_TOP: SetTop(list, box, 0); break;
    case SB_BOTTOM: SetTop(list, box, MaxTop(list, box)); break;
  }
}

void Wheel(HWND list, ListBox& box, WPARAM wParam) {
  box.wheelRemainder += GET_WHEEL_DELTA_WPARAM(wParam);
  int notches = box.wheelRemainder / WHEEL_DELTA;
  box.wheelRemainder -= notches * WHEEL_DELTA;
  // A turn scrolls three lines, but never more than a page.
  int lines = std::min(kWheelLines, PageRows(list, box));
  SetTop(list, box, box.top - notches * lines);
}

LRESULT StringAnswer(const ListBox& box, WPARAM index, char* buffer) {
  if (!ValidIndex(box, index)) return LB_ERR;
  const std::string& text = box.items[size_t(index)].text;
  if (buffer) {
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = 0;
  }
  return LRESULT(text.size());
}

// Without LBS_NOINTEGRALHEIGHT a list box is as tall as a whole number of
// rows: Win32 shrinks it so that no row shows cut at the bottom. True when it
// had to shrink.
bool FitWholeRows(HWND list, const ListBox& box) {
  if (Style(list) & LBS_NOINTEGRALHEIGHT) return false;
  int rows = std::max(1, box.itemHeight);
  int extra = ClientHeight(list) % rows;
  if (extra == 0 || ClientHeight(list) < rows) return false;
  RECT r;
  GetWindowRect(list, &r);
  SetWindowPos(list, nullptr, 0, 0, r.right - r.left, r.bottom - r.top - extra,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

void OnSize(HWND list, ListBox& box) {
  if (FitWholeRows(list, box)) return;  // the shrink sends its own WM_SIZE
  UpdateScrollBar(list, box);
  Repaint(list, box);
}

void SetFont(HWND list, ListBox& box, HFONT font, bool redraw) {
  box.font = font;
  MeasureFont(list, box);
  FitWholeRows(list, box);
  UpdateScrollBar(list, box);
  if (redraw) Repaint(list, box);
}

void SetRedraw(HWND list, ListBox& box, bool redraw) {
  box.redraw = redraw;
  if (!redraw) return;
  UpdateScrollBar(list, box);
  Repaint(list, box);
}

void SetFocused(HWND list, ListBox& box, bool focused) {
  box.focused = focused;
  Repaint(list, box);
  Notify(list, box, focused ? LBN_SETFOCUS : LBN_KILLFOCUS);
}

// A selection the program makes: shown, not reported. Win32 answers LB_ERR
// for -1 as well, which clears the selection.
LRESULT SetCurSel(HWND list, ListBox& box, WPARAM wParam) {
  int index = int(wParam);
  if (index != -1 && !ValidIndex(box, wParam)) return LB_ERR;
  if (IsDropped(box)) Highlight(list, box, index);
  if (index == -1) {
    Select(list, box, -1);
    return LB_ERR;
  }
  ShowItem(list, box, index);
  Select(list, box, index);
  return index;
}

LRESULT FindString(const ListBox& box, WPARAM start, LPARAM prefix) {
  int found = FindPrefix(box.items, int(start), prefix ? reinterpret_cast<const char*>(prefix) : "");
  return found >= 0 ? found : LB_ERR;
}

LRESULT SelectString(HWND list, ListBox& box, WPARAM start, LPARAM prefix) {
  LRESULT found = FindString(box, start, prefix);
  if (found == LB_ERR) return LB_ERR;
  ShowItem(list, box, int(found));
  Select(list, box, int(found));
  return found;
}

LRESULT SetTopIndex(HWND list, ListBox& box, WPARAM index) {
  if (!ValidIndex(box, index)) return box.items.empty() && index == 0 ? 0 : LB_ERR;
  SetTop(list, box, int(index));
  return 0;
}

LRESULT SetItemData(ListBox& box, WPARAM index, LPARAM data) {
  if (!ValidIndex(box, index)) return LB_ERR;
  box.items[size_t(index)].data = ULONG_PTR(data);
  return TRUE;
}

// Every item has the same height; Win32 refuses more than 255 pixels.
LRESULT SetItemHeight(HWND list, ListBox& box, LPARAM height) {
  if (LOWORD(height) == 0 || LOWORD(height) > 255) return LB_ERR;
  box.itemHeight = LOWORD(height);
  UpdateScrollBar(list, box);
  Repaint(list, box);
  return 0;
}

LRESULT GetItemRect(HWND list, const ListBox& box, WPARAM index, RECT* rect) {
  if (!rect || !ValidIndex(box, index)) return LB_ERR;
  RECT client;
  GetClientRect(list, &client);
  int y = (int(index) - box.top) * box.itemHeight;
  SetRect(rect, client.left, y, client.right, y + box.itemHeight);
  return 1;
}

LRESULT ItemMessage(HWND list, ListBox& box, UINT message, WPARAM wParam, LPARAM lParam) {
  const char* text = reinterpret_cast<const char*>(lParam);
  switch (message) {
    case LB_ADDSTRING: return AddString(list, box, -1, text);
    case LB_INSERTSTRING: return InsertString(list, box, wParam, text);
    case LB_DELETESTRING: return DeleteString(list, box, int(wParam));
    case LB_RESETCONTENT: ResetContent(list, box); return 0;
    case LB_SETCURSEL: return SetCurSel(list, box, wParam);
    case LB_GETCURSEL: return box.selected >= 0 ? box.selected : LB_ERR;
    case LB_GETSEL: return ValidIndex(box, wParam) ? int(wParam) == box.selected : LB_ERR;
    case LB_SETSEL: return LB_ERR;  // multiple selection only
    case LB_GETTEXT: return StringAnswer(box, wParam, reinterpret_cast<char*>(lParam));
    case LB_GETTEXTLEN: return StringAnswer(box, wParam, nullptr);
    case LB_GETCOUNT: return LRESULT(box.items.size());
    case LB_FINDSTRING: return FindString(box, wParam, lParam);
    case LB_SELECTSTRING: return SelectString(list, box, wParam, lParam);
    case LB_SETTOPINDEX: return SetTopIndex(list, box, wParam);
    case LB_GETTOPINDEX: return box.top;
    case LB_SETITEMDATA: return SetItemData(box, wParam, lParam);
    case LB_GETITEMDATA: return ValidIndex(box, wParam) ? LRESULT(box.items[size_t(wParam)].data) : LB_ERR;
    case LB_SETITEMHEIGHT: return SetItemHeight(list, box, lParam);
    case LB_GETITEMHEIGHT: return box.itemHeight;
    case LB_GETITEMRECT: return GetItemRect(list, box, wParam, reinterpret_cast<RECT*>(lParam));
  }
  return DefWindowProcA(list, message, wParam, lParam);
}

LRESULT WindowMessage(HWND list, ListBox& box, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: Paint(list, box); return 0;
    case WM_ERASEBKGND: return 1;  // the items and the space below them are painted in WM_PAINT
    case WM_SIZE: OnSize(list, box); return 0;
    case WM_SETFONT: SetFont(list, box, reinterpret_cast<HFONT>(wParam), LOWORD(lParam) != 0); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(box.font);
    case WM_SETREDRAW: SetRedraw(list, box, wParam != 0); return 0;
    case WM_ENABLE: Repaint(list, box); return 0;
    case WM_SETFOCUS: SetFocused(list, box, true); return 0;
    case WM_KILLFOCUS: SetFocused(list, box, false); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN: KeyDown(list, box, wParam); return 0;
    case WM_CHAR: Char(list, box, wParam); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: ButtonDown(list, box, short(HIWORD(lParam)), message == WM_LBUTTONDBLCLK); return 0;
    case WM_MOUSEMOVE: if (box.tracking) TrackTo(list, box, short(HIWORD(lParam))); return 0;
    case WM_LBUTTONUP: ButtonUp(list, box); return 0;
    case WM_CAPTURECHANGED:
      if (box.tracking && reinterpret_cast<HWND>(lParam) != list) ButtonUp(list, box);
      return 0;
    case WM_VSCROLL: if (!lParam) Scroll(list, box, wParam); return 0;
    case WM_MOUSEWHEEL: Wheel(list, box, wParam); return 0;
  }
  return DefWindowProcA(list, message, wParam, lParam);
}

// The record starts from the creation style.
void Configure(ListBox& box, const CREATESTRUCTA* create, DWORD style) {
  if (create) style = DWORD(create->style);
  box.scrollBar = (style & WS_VSCROLL) != 0;
  box.redraw = !(style & LBS_NOREDRAW);
}

void OnCreate(HWND list, ListBox& box) {
  MeasureFont(list, box);
  FitWholeRows(list, box);
  // A new list is empty: its window scroll bar stays hidden until items
  // overflow.
  UpdateScrollBar(list, box);
}

}  // namespace

ListBox* Record(HWND list) { return controls::RecordOf<ListBox>(list); }

bool IsDropped(const ListBox& box) { return box.combo && box.dropped; }

// Rows wholly inside the client area, at least one.
int PageRows(HWND list, const ListBox& box) { return std::max(1, ClientHeight(list) / std::max(1, box.itemHeight)); }

int ItemAt(HWND list, const ListBox& box, int y) {
  if (y < 0) return -1;
  int index = box.top + y / std::max(1, box.itemHeight);
  return index < int(box.items.size()) ? index : -1;
}

void ShowItem(HWND list, ListBox& box, int index) {
  if (index < 0 || index >= int(box.items.size())) return;
  int rows = PageRows(list, box);
  if (index < box.top) {
    SetTop(list, box, index);
  } else if (index >= box.top + rows) {
    SetTop(list, box, index - rows + 1);
  }
}

// The scroll bar shows while some items lie outside the client area; Win32
// hides a window scroll bar whose range is empty.
void UpdateScrollBar(HWND list, ListBox& box) {
  box.top = std::max(0, std::min(box.top, MaxTop(list, box)));
  if (!box.scrollBar || !box.redraw) return;
  SetScrollRange(list, SB_VERT, 0, MaxTop(list, box), FALSE);
  SetScrollPos(list, SB_VERT, box.top, TRUE);
}

void SetTop(HWND list, ListBox& box, int top) {
  top = std::max(0, std::min(top, MaxTop(list, box)));
  if (top == box.top) return;
  box.top = top;
  if (box.scrollBar && box.redraw) SetScrollPos(list, SB_VERT, top, TRUE);
  Repaint(list, box);
}

bool Select(HWND list, ListBox& box, int index) {
  if (index < -1 || index >= int(box.items.size())) index = -1;
  if (index >= 0) box.caret = index;
  if (index == box.selected) return false;
  box.selected = index;
  Repaint(list, box);
  return true;
}

void Highlight(HWND list, ListBox& box, int index) {
  if (index != box.highlight) {
    box.highlight = index;
    Repaint(list, box);
  }
  ShowItem(list, box, index);
}

LRESULT CALLBACK ListBoxProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  ListBox* box = controls::AttachRecord<ListBox>(list, message);
  if (message == WM_NCCREATE) {
    if (!box) return FALSE;
    Configure(*box, reinterpret_cast<const CREATESTRUCTA*>(lParam), Style(list));
  }
  if (!box || message == WM_NCCREATE) return DefWindowProcA(list, message, wParam, lParam);
  if (message == WM_CREATE) {
    OnCreate(list, *box);
    return 0;
  }
  if (message >= LB_ADDSTRING && message <= LB_GETITEMHEIGHT) return ItemMessage(list, *box, message, wParam, lParam);
  return WindowMessage(list, *box, message, wParam, lParam);
}

}  // namespace listbox

namespace user {

extern const system_classes::SystemClass kListBoxClass = {
    "ListBox", listbox::ListBoxProc, CS_DBLCLKS, controls::kRecordBytes, IDC_ARROW, nullptr};

}  // namespace user
