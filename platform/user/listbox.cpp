// The "ListBox" class: a single-selection list of texts with item data,
// sorted on request (LBS_SORT), with its own window scroll bar (WS_VSCROLL),
// mouse and keyboard selection, and LBN_* notifications to the parent.
#include "listbox.h"

#include <algorithm>
#include <new>

namespace {

using listbox::Item;

struct ListBox {
  std::vector<Item> items;
  int selected = -1;
  int caret = 0;  // the item that shows the focus rectangle
  int top = 0;
  int itemHeight = 16;
  HFONT font = nullptr;
  bool focused = false;
  bool redraw = true;          // WM_SETREDRAW, LBS_NOREDRAW
  bool scrollBar = false;      // created with WS_VSCROLL
  bool tracking = false;       // the left button is down in the list
  int selectedAtPress = -1;
  int wheelRemainder = 0;
};

// Window extra bytes: the record.
const int kRecordSlot = 0;

// Win32's default for SPI_GETWHEELSCROLLLINES.
const int kWheelLines = 3;

ListBox* Record(HWND list) { return reinterpret_cast<ListBox*>(GetWindowLongPtrA(list, kRecordSlot)); }

DWORD Style(HWND list) { return DWORD(GetWindowLongA(list, GWL_STYLE)); }

void Notify(HWND list, WORD code) {
  HWND parent = GetParent(list);
  if (parent) SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), code), reinterpret_cast<LPARAM>(list));
}

// Selection changes the user makes are reported only with LBS_NOTIFY.
void NotifyUser(HWND list, WORD code) {
  if (Style(list) & LBS_NOTIFY) Notify(list, code);
}

int ClientHeight(HWND list) {
  RECT client;
  GetClientRect(list, &client);
  return client.bottom - client.top;
}

// Rows wholly inside the client area, at least one.
int PageRows(HWND list, const ListBox& box) { return std::max(1, ClientHeight(list) / std::max(1, box.itemHeight)); }

int MaxTop(HWND list, const ListBox& box) { return std::max(0, int(box.items.size()) - PageRows(list, box)); }

void Repaint(HWND list, const ListBox& box) {
  if (box.redraw) InvalidateRect(list, nullptr, TRUE);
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

// Scrolls as little as needed for the whole item to be seen.
void ShowItem(HWND list, ListBox& box, int index) {
  if (index < 0 || index >= int(box.items.size())) return;
  int rows = PageRows(list, box);
  if (index < box.top) {
    SetTop(list, box, index);
  } else if (index >= box.top + rows) {
    SetTop(list, box, index - rows + 1);
  }
}

// Selects index (-1: nothing); true when the selection changed.
bool Select(HWND list, ListBox& box, int index) {
  if (index < -1 || index >= int(box.items.size())) index = -1;
  if (index >= 0) box.caret = index;
  if (index == box.selected) return false;
  box.selected = index;
  Repaint(list, box);
  return true;
}

// A selection the user made: shown, and reported.
void SelectByUser(HWND list, ListBox& box, int index) {
  ShowItem(list, box, index);
  if (Select(list, box, index)) NotifyUser(list, LBN_SELCHANGE);
}

int ItemAt(HWND list, const ListBox& box, int y) {
  if (y < 0) return -1;
  int index = box.top + y / std::max(1, box.itemHeight);
  return index < int(box.items.size()) ? index : -1;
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
  HWND parent = GetParent(list);
  HBRUSH brush = parent ? reinterpret_cast<HBRUSH>(SendMessageA(parent, WM_CTLCOLORLISTBOX,
                                                                 reinterpret_cast<WPARAM>(dc),
                                                                 reinterpret_cast<LPARAM>(list)))
                        : nullptr;
  listbox::Look look;
  look.top = box.top;
  look.itemHeight = box.itemHeight;
  look.selected = box.selected;
  look.focus = box.focused && !box.items.empty() ? box.caret : -1;
  look.enabled = IsWindowEnabled(list) != FALSE;
  look.background = brush;
  look.text = GetTextColor(dc);
  listbox::DrawItems(dc, client, box.items, look);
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
    if (index < 0) index = (Style(list) & LBS_SORT) ? listbox::SortedPosition(box.items, value) : int(box.items.size());
    box.items.insert(box.items.begin() + index, Item{value, 0});
  } catch (const std::bad_alloc&) {
    Notify(list, WORD(LBN_ERRSPACE));
    return LB_ERRSPACE;
  }
  if (box.selected >= index) ++box.selected;
  if (box.caret >= index && int(box.items.size()) > 1) ++box.caret;
  AfterItemsChanged(list, box);
  return index;
}

LRESULT DeleteString(HWND list, ListBox& box, int index) {
  if (index < 0 || index >= int(box.items.size())) return LB_ERR;
  box.items.erase(box.items.begin() + index);
  if (box.selected == index) box.selected = -1;
  else if (box.selected > index) --box.selected;
  if (box.caret > index) --box.caret;
  AfterItemsChanged(list, box);
  return LRESULT(box.items.size());
}

void ResetContent(HWND list, ListBox& box) {
  box.items.clear();
  box.selected = -1;
  // A press still held (the double click that made the parent refill the
  // list) has no change left to report.
  box.selectedAtPress = -1;
  box.caret = 0;
  box.top = 0;
  AfterItemsChanged(list, box);
}

bool ValidIndex(const ListBox& box, WPARAM index) { return int(index) >= 0 && int(index) < int(box.items.size()); }

// Up, Down, Home, End, Page Up and Page Down move the selection from the
// caret; with nothing selected the first key selects the caret item.
void KeyDown(HWND list, ListBox& box, WPARAM key) {
  int count = int(box.items.size());
  if (!count) return;
  int from = box.selected >= 0 ? box.selected : box.caret;
  int page = std::max(1, PageRows(list, box) - 1);
  int to = from;
  switch (key) {
    case VK_UP: to = box.selected >= 0 ? from - 1 : from; break;
    case VK_DOWN: to = box.selected >= 0 ? from + 1 : from; break;
    case VK_PRIOR: to = from - page; break;
    case VK_NEXT: to = from + page; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = count - 1; break;
    default: return;
  }
  SelectByUser(list, box, std::max(0, std::min(to, count - 1)));
}

// A typed character jumps to the next item that begins with it.
void Char(HWND list, ListBox& box, WPARAM ch) {
  if (ch < 0x20 || ch > 0xFF || box.items.empty()) return;
  std::string prefix(1, char(ch));
  int from = box.selected >= 0 ? box.selected : -1;
  int found = listbox::FindPrefix(box.items, from, prefix);
  if (found >= 0) SelectByUser(list, box, found);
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
  if (doubleClick && index >= 0) NotifyUser(list, LBN_DBLCLK);
}

void ButtonUp(HWND list, ListBox& box) {
  if (!box.tracking) return;
  box.tracking = false;
  if (GetCapture() == list) ReleaseCapture();
  if (box.selected != box.selectedAtPress) NotifyUser(list, LBN_SELCHANGE);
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

LRESULT Message(HWND list, ListBox& box, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(list, box);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the items and the space below them are painted in WM_PAINT
    case WM_SIZE:
      if (FitWholeRows(list, box)) return 0;  // the shrink sends its own WM_SIZE
      UpdateScrollBar(list, box);
      Repaint(list, box);
      return 0;
    case WM_SETFONT:
      box.font = reinterpret_cast<HFONT>(wParam);
      MeasureFont(list, box);
      FitWholeRows(list, box);
      UpdateScrollBar(list, box);
      if (LOWORD(lParam)) Repaint(list, box);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(box.font);
    case WM_SETREDRAW:
      box.redraw = wParam != 0;
      if (box.redraw) {
        UpdateScrollBar(list, box);
        Repaint(list, box);
      }
      return 0;
    case WM_ENABLE:
      Repaint(list, box);
      return 0;
    case WM_SETFOCUS:
      box.focused = true;
      Repaint(list, box);
      Notify(list, LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      box.focused = false;
      Repaint(list, box);
      Notify(list, LBN_KILLFOCUS);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
      KeyDown(list, box, wParam);
      return 0;
    case WM_CHAR:
      Char(list, box, wParam);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      ButtonDown(list, box, short(HIWORD(lParam)), message == WM_LBUTTONDBLCLK);
      return 0;
    case WM_MOUSEMOVE:
      if (box.tracking) TrackTo(list, box, short(HIWORD(lParam)));
      return 0;
    case WM_LBUTTONUP:
      ButtonUp(list, box);
      return 0;
    case WM_CAPTURECHANGED:
      if (box.tracking && reinterpret_cast<HWND>(lParam) != list) ButtonUp(list, box);
      return 0;
    case WM_VSCROLL:
      if (!lParam) Scroll(list, box, wParam);
      return 0;
    case WM_MOUSEWHEEL:
      Wheel(list, box, wParam);
      return 0;

    case LB_ADDSTRING:
      return AddString(list, box, -1, reinterpret_cast<const char*>(lParam));
    case LB_INSERTSTRING: {
      int index = int(wParam);
      if (index == -1) index = int(box.items.size());
      if (index < 0 || index > int(box.items.size())) return LB_ERR;
      return AddString(list, box, index, reinterpret_cast<const char*>(lParam));
    }
    case LB_DELETESTRING:
      return DeleteString(list, box, int(wParam));
    case LB_RESETCONTENT:
      ResetContent(list, box);
      return 0;
    case LB_SETCURSEL: {
      int index = int(wParam);
      // Win32 answers LB_ERR for -1 as well, which clears the selection.
      if (index == -1) {
        Select(list, box, -1);
        return LB_ERR;
      }
      if (!ValidIndex(box, wParam)) return LB_ERR;
      ShowItem(list, box, index);
      Select(list, box, index);
      return index;
    }
    case LB_GETCURSEL:
      return box.selected >= 0 ? box.selected : LB_ERR;
    case LB_GETSEL:
      if (!ValidIndex(box, wParam)) return LB_ERR;
      return int(wParam) == box.selected ? 1 : 0;
    case LB_SETSEL:
      return LB_ERR;  // multiple selection only
    case LB_GETTEXT:
      return StringAnswer(box, wParam, reinterpret_cast<char*>(lParam));
    case LB_GETTEXTLEN:
      return StringAnswer(box, wParam, nullptr);
    case LB_GETCOUNT:
      return LRESULT(box.items.size());
    case LB_FINDSTRING: {
      int found = listbox::FindPrefix(box.items, int(wParam), lParam ? reinterpret_cast<const char*>(lParam) : "");
      return found >= 0 ? found : LB_ERR;
    }
    case LB_SELECTSTRING: {
      int found = listbox::FindPrefix(box.items, int(wParam), lParam ? reinterpret_cast<const char*>(lParam) : "");
      if (found < 0) return LB_ERR;
      ShowItem(list, box, found);
      Select(list, box, found);
      return found;
    }
    case LB_SETTOPINDEX:
      if (!ValidIndex(box, wParam)) return box.items.empty() && wParam == 0 ? 0 : LB_ERR;
      SetTop(list, box, int(wParam));
      return 0;
    case LB_GETTOPINDEX:
      return box.top;
    case LB_SETITEMDATA:
      if (!ValidIndex(box, wParam)) return LB_ERR;
      box.items[size_t(wParam)].data = ULONG_PTR(lParam);
      return TRUE;
    case LB_GETITEMDATA:
      if (!ValidIndex(box, wParam)) return LB_ERR;
      return LRESULT(box.items[size_t(wParam)].data);
    case LB_GETITEMHEIGHT:
      return box.itemHeight;
    case LB_GETITEMRECT: {
      RECT* rect = reinterpret_cast<RECT*>(lParam);
      if (!rect || !ValidIndex(box, wParam)) return LB_ERR;
      RECT client;
      GetClientRect(list, &client);
      int y = (int(wParam) - box.top) * box.itemHeight;
      SetRect(rect, client.left, y, client.right, y + box.itemHeight);
      return 1;
    }
  }
  return DefWindowProcA(list, message, wParam, lParam);
}

LRESULT CALLBACK ListBoxProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* box = new (std::nothrow) ListBox;
    if (!box) return FALSE;
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    DWORD style = create ? DWORD(create->style) : Style(list);
    box->scrollBar = (style & WS_VSCROLL) != 0;
    box->redraw = !(style & LBS_NOREDRAW);
    SetWindowLongPtrA(list, kRecordSlot, reinterpret_cast<LONG_PTR>(box));
    return DefWindowProcA(list, message, wParam, lParam);
  }
  ListBox* box = Record(list);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrA(list, kRecordSlot, 0);
    delete box;
    return DefWindowProcA(list, message, wParam, lParam);
  }
  if (!box) return DefWindowProcA(list, message, wParam, lParam);
  if (message == WM_CREATE) {
    MeasureFont(list, *box);
    FitWholeRows(list, *box);
    // A new list is empty: its window scroll bar stays hidden until items
    // overflow.
    UpdateScrollBar(list, *box);
    return 0;
  }
  return Message(list, *box, message, wParam, lParam);
}

}  // namespace

namespace user {

void RegisterListBoxClass() {
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof(wc);
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = ListBoxProc;
  wc.cbWndExtra = sizeof(LONG_PTR);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = "ListBox";
  RegisterClassExA(&wc);
}

}  // namespace user
