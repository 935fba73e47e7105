// The tab control "SysTabControl32": one row of tabs sized to their labels
// over a framed page area. The pages a program shows are usually its own
// child windows (modeless child dialogs); they paint above the body because
// a window never paints over its visible children.
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "control_record.h"
#include "system_classes.h"

namespace {

struct TabItem {
  std::string text;  // code page 1251
  LPARAM param = 0;
};

struct TabControl {
  std::vector<TabItem> items;
  int selected = -1;
  int focused = -1;  // the tab that shows the focus rectangle; the selected one without TCS_BUTTONS
  HFONT font = nullptr;
  bool hasFocus = false;
};

// Room around a label inside its tab, and how far the selected tab stands
// out of the row on each side and above.
const int kPadX = 6;
const int kPadY = 2;
const int kRise = 2;
// The page area: its 3D border and the margin inside it that TCM_ADJUSTRECT keeps.
const int kBorder = 2;
const int kMargin = 2;

TabControl* Record(HWND tab) { return controls::RecordOf<TabControl>(tab); }

bool Valid(const TabControl* t, WPARAM index) { return int(index) >= 0 && size_t(index) < t->items.size(); }

// Label sizes and the row's height for the control's font.
struct Layout {
  std::vector<RECT> items;  // client coordinates, as TCM_GETITEMRECT gives them
  int bodyTop = 0;          // where the page area's frame starts
};

Layout Measure(HWND tab, const TabControl* t) {
  Layout layout;
  HDC dc = GetDC(tab);
  HGDIOBJ old = t->font ? SelectObject(dc, t->font) : nullptr;
  TEXTMETRICA tm = {};
  GetTextMetricsA(dc, &tm);
  int height = tm.tmHeight + 2 * kPadY;
  int x = kRise;
  for (const TabItem& item : t->items) {
    RECT r = {0, 0, 0, 0};
    DrawTextA(dc, item.text.c_str(), int(item.text.size()), &r, DT_SINGLELINE | DT_CALCRECT);
    int width = (r.right - r.left) + 2 * kPadX;
    layout.items.push_back({x, kRise, x + width, kRise + height});
    x += width;
  }
  if (old) SelectObject(dc, old);
  ReleaseDC(tab, dc);
  layout.bodyTop = kRise + height;
  return layout;
}

RECT ClientRect(HWND tab) {
  RECT r;
  GetClientRect(tab, &r);
  return r;
}

// --- Painting ---

void Fill(HDC dc, int left, int top, int right, int bottom, int color) {
  RECT r = {left, top, right, bottom};
  if (left < right && top < bottom) FillRect(dc, &r, GetSysColorBrush(color));
}

// A tab's outline: highlight on the left and top, shadow on the right, the
// top corners cut, open at the bottom where it meets the page area.
void DrawTabOutline(HDC dc, const RECT& r) {
  Fill(dc, r.left, r.top + 2, r.left + 1, r.bottom, COLOR_BTNHIGHLIGHT);
  Fill(dc, r.left + 1, r.top + 1, r.left + 2, r.top + 2, COLOR_BTNHIGHLIGHT);
  Fill(dc, r.left + 2, r.top, r.right - 2, r.top + 1, COLOR_BTNHIGHLIGHT);
  Fill(dc, r.left + 1, r.top + 2, r.left + 2, r.bottom, COLOR_3DLIGHT);
  Fill(dc, r.left + 2, r.top + 1, r.right - 2, r.top + 2, COLOR_3DLIGHT);
  Fill(dc, r.right - 2, r.top + 1, r.right - 1, r.top + 2, COLOR_3DDKSHADOW);
  Fill(dc, r.right - 1, r.top + 2, r.right, r.bottom, COLOR_3DDKSHADOW);
  Fill(dc, r.right - 2, r.top + 2, r.right - 1, r.bottom, COLOR_BTNSHADOW);
}

void DrawLabel(HDC dc, const TabItem& item, RECT r, bool enabled) {
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  DrawTextA(dc, item.text.c_str(), int(item.text.size()), &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
}

// The whole control in one pass over the background, so nothing is drawn
// twice: the row, the page area's frame, then the selected tab over the
// frame's top edge, joining the two.
void Paint(HWND tab, HDC dc, const TabControl* t) {
  RECT client = ClientRect(tab);
  Layout layout = Measure(tab, t);
  bool enabled = IsWindowEnabled(tab) != FALSE;
  HGDIOBJ oldFont = t->font ? SelectObject(dc, t->font) : nullptr;
  Fill(dc, client.left, client.top, client.right, client.bottom, COLOR_BTNFACE);
  for (size_t i = 0; i < t->items.size(); ++i) {
    if (int(i) == t->selected) continue;
    const RECT& r = layout.items[i];
    DrawTabOutline(dc, r);
    DrawLabel(dc, t->items[i], r, enabled);
  }
  RECT body = {client.left, layout.bodyTop, client.right, client.bottom};
  if (body.bottom > body.top) DrawEdge(dc, &body, EDGE_RAISED, BF_RECT | BF_SOFT);
  if (Valid(t, WPARAM(t->selected))) {
    RECT r = layout.items[size_t(t->selected)];
    RECT raised = {r.left - kRise, r.top - kRise, r.right + kRise, r.bottom + 1};
    Fill(dc, raised.left + 2, raised.top + 2, raised.right - 2, raised.bottom + 1, COLOR_BTNFACE);
    DrawTabOutline(dc, raised);
    RECT label = {r.left, r.top - 1, r.right, r.bottom - 1};
    DrawLabel(dc, t->items[size_t(t->selected)], label, enabled);
  }
  if (t->hasFocus && Valid(t, WPARAM(t->focused))) {
    RECT r = layout.items[size_t(t->focused)];
    RECT focus = {r.left + 2, r.top, r.right - 2, r.bottom - 2};
    if (t->focused == t->selected) OffsetRect(&focus, 0, -1);
    DrawFocusRect(dc, &focus);
  }
  if (oldFont) SelectObject(dc, oldFont);
}

// --- Selection ---

// WM_NOTIFY to the parent with the control's NMHDR; the parent's answer.
LRESULT Notify(HWND tab, UINT code) {
  NMHDR header = {tab, UINT_PTR(GetDlgCtrlID(tab)), code};
  HWND parent = GetParent(tab);
  if (!parent) return 0;
  return SendMessageA(parent, WM_NOTIFY, WPARAM(header.idFrom), reinterpret_cast<LPARAM>(&header));
}

void SetSelection(HWND tab, TabControl* t, int index) {
  t->selected = index;
  t->focused = index;
  InvalidateRect(tab, nullptr, FALSE);
}

// A selection the user makes: the parent may refuse it at TCN_SELCHANGING
// (a nonzero answer), and hears TCN_SELCHANGE once it is made.
void UserSelect(HWND tab, int index) {
  TabControl* t = Record(tab);
  if (!t || !Valid(t, WPARAM(index)) || index == t->selected) return;
  if (Notify(tab, TCN_SELCHANGING)) return;
  t = IsWindow(tab) ? Record(tab) : nullptr;
  if (!t || !Valid(t, WPARAM(index))) return;
  SetSelection(tab, t, index);
  Notify(tab, TCN_SELCHANGE);
}

int ItemAt(HWND tab, const TabControl* t, POINT p) {
  Layout layout = Measure(tab, t);
  // The selected tab stands out of the row, so it is tried first.
  if (Valid(t, WPARAM(t->selected))) {
    RECT r = layout.items[size_t(t->selected)];
    InflateRect(&r, kRise, kRise);
    if (PtInRect(&r, p)) return t->selected;
  }
  for (size_t i = 0; i < layout.items.size(); ++i)
    if (PtInRect(&layout.items[i], p)) return int(i);
  return -1;
}

void OnButtonDown(HWND tab, LPARAM lParam) {
  TabControl* t = Record(tab);
  POINT p = {short(LOWORD(lParam)), short(HIWORD(lParam))};
  int index = ItemAt(tab, t, p);
  if (index < 0) return;
  if (!(GetWindowLongA(tab, GWL_STYLE) & TCS_FOCUSNEVER) && GetFocus() != tab) SetFocus(tab);
  if (IsWindow(tab)) UserSelect(tab, index);
}

// Left and Right step along the row without wrapping. Ctrl+Tab is a
// property sheet's key, not the tab control's: a dialog gives it to Tab.
bool OnKeyDown(HWND tab, WPARAM key) {
  TabControl* t = Record(tab);
  int count = int(t->items.size());
  if (count == 0) return false;
  int current = t->selected;
  switch (key) {
    case VK_LEFT:
      if (current > 0) UserSelect(tab, current - 1);
      return true;
    case VK_RIGHT:
      if (current < count - 1) UserSelect(tab, current + 1);
      return true;
    default:
      return false;
  }
}

// --- Messages ---

LRESULT InsertItem(HWND tab, TabControl* t, WPARAM wParam, const TCITEMA* item) {
  int index = int(wParam);
  if (!item || index < 0) return -1;
  if (size_t(index) > t->items.size()) index = int(t->items.size());
  TabItem entry;
  if ((item->mask & TCIF_TEXT) && item->pszText && item->pszText != LPSTR(intptr_t(-1))) entry.text = item->pszText;
  if (item->mask & TCIF_PARAM) entry.param = item->lParam;
  t->items.insert(t->items.begin() + index, entry);
  // The first tab is selected; later ones keep the selection on its tab.
  if (t->selected < 0)
    t->selected = t->focused = 0;
  else {
    if (t->selected >= index) ++t->selected;
    if (t->focused >= index) ++t->focused;
  }
  InvalidateRect(tab, nullptr, FALSE);
  return index;
}

LRESULT GetItem(const TabControl* t, WPARAM index, TCITEMA* item) {
  if (!item || !Valid(t, index)) return FALSE;
  const TabItem& entry = t->items[index];
  if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0) {
    size_t n = std::min(entry.text.size(), size_t(item->cchTextMax - 1));
    entry.text.copy(item->pszText, n);
    item->pszText[n] = 0;
  }
  if (item->mask & TCIF_PARAM) item->lParam = entry.param;
  return TRUE;
}

LRESULT SetItem(HWND tab, TabControl* t, WPARAM index, const TCITEMA* item) {
  if (!item || !Valid(t, index)) return FALSE;
  TabItem& entry = t->items[index];
  if (item->mask & TCIF_TEXT) entry.text = item->pszText && item->pszText != LPSTR(intptr_t(-1)) ? item->pszText : "";
  if (item->mask & TCIF_PARAM) entry.param = item->lParam;
  InvalidateRect(tab, nullptr, FALSE);
  return TRUE;
}

LRESULT DeleteItem(HWND tab, TabControl* t, WPARAM index) {
  if (!Valid(t, index)) return FALSE;
  int i = int(index);
  t->items.erase(t->items.begin() + i);
  // Deleting the selected tab leaves none selected.
  if (t->selected == i)
    t->selected = -1;
  else if (t->selected > i)
    --t->selected;
  if (t->focused == i)
    t->focused = -1;
  else if (t->focused > i)
    --t->focused;
  InvalidateRect(tab, nullptr, FALSE);
  return TRUE;
}

// TCM_ADJUSTRECT: a window rectangle to the page area inside it, or back.
void AdjustRect(HWND tab, const TabControl* t, BOOL larger, RECT* r) {
  int top = Measure(tab, t).bodyTop + kBorder + kMargin;
  int side = kBorder + kMargin;
  if (larger) {
    r->left -= side;
    r->top -= top;
    r->right += side;
    r->bottom += side;
  } else {
    r->left += side;
    r->top += top;
    r->right -= side;
    r->bottom -= side;
  }
}

LRESULT CALLBACK TabProc(HWND tab, UINT message, WPARAM wParam, LPARAM lParam) {
  TabControl* t = controls::AttachRecord<TabControl>(tab, message);
  if (message == WM_NCCREATE && !t) return FALSE;
  if (!t || message == WM_NCCREATE) return DefWindowProcA(tab, message, wParam, lParam);
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT covers every pixel
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(tab, &ps);
      Paint(tab, dc, t);
      EndPaint(tab, &ps);
      return 0;
    }
    case WM_SETFONT:
      t->font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam)) InvalidateRect(tab, nullptr, FALSE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(t->font);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      t->hasFocus = message == WM_SETFOCUS;
      InvalidateRect(tab, nullptr, FALSE);
      return 0;
    case WM_ENABLE:
      InvalidateRect(tab, nullptr, FALSE);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      OnButtonDown(tab, lParam);
      return 0;
    case WM_LBUTTONUP: {
      POINT p = {short(LOWORD(lParam)), short(HIWORD(lParam))};
      if (ItemAt(tab, t, p) >= 0) Notify(tab, NM_CLICK);
      return 0;
    }
    case WM_KEYDOWN:
      if (OnKeyDown(tab, wParam)) return 0;
      break;
    case TCM_GETITEMCOUNT:
      return LRESULT(t->items.size());
    case TCM_INSERTITEMA:
      return InsertItem(tab, t, wParam, reinterpret_cast<const TCITEMA*>(lParam));
    case TCM_GETITEMA:
      return GetItem(t, wParam, reinterpret_cast<TCITEMA*>(lParam));
    case TCM_SETITEMA:
      return SetItem(tab, t, wParam, reinterpret_cast<const TCITEMA*>(lParam));
    case TCM_DELETEITEM:
      return DeleteItem(tab, t, wParam);
    case TCM_DELETEALLITEMS:
      t->items.clear();
      t->selected = t->focused = -1;
      InvalidateRect(tab, nullptr, FALSE);
      return TRUE;
    case TCM_GETCURSEL:
      return t->selected;
    case TCM_SETCURSEL: {
      // A program's own selection sends no notification, as in Win32.
      if (!Valid(t, wParam)) return -1;
      int previous = t->selected;
      SetSelection(tab, t, int(wParam));
      return previous;
    }
    case TCM_GETCURFOCUS:
      return t->focused;
    case TCM_SETCURFOCUS:
      // Without TCS_BUTTONS the focused tab is the selected one, so this
      // selects, with the notifications of a user's choice.
      UserSelect(tab, int(wParam));
      return 0;
    case TCM_GETITEMRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!r || !Valid(t, wParam)) return FALSE;
      *r = Measure(tab, t).items[wParam];
      return TRUE;
    }
    case TCM_ADJUSTRECT:
      if (lParam) AdjustRect(tab, t, BOOL(wParam), reinterpret_cast<RECT*>(lParam));
      return 0;
  }
  return DefWindowProcA(tab, message, wParam, lParam);
}

}  // namespace

namespace comctl {

extern const system_classes::SystemClass kTabControlClass = {
    WC_TABCONTROLA, TabProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW | CS_GLOBALCLASS, controls::kRecordBytes, IDC_ARROW,
    nullptr};

}  // namespace comctl
