// The popup menu window (class "#32768"): the layout of a popup's items and
// its drawing. The menu loop creates, places and destroys these windows and
// keeps which item is selected.
#include "menu.h"
#include "menu_track.h"

namespace menus {

const char kPopupClassName[] = "#32768";

namespace {

// A raised two-pixel edge and one pixel of space inside it.
constexpr int kBorder = kPopupBorder;
// The column left of the texts holds the check mark; the one right of them
// the submenu triangle.
constexpr int kCheckColumn = 20;
constexpr int kArrowColumn = 20;
constexpr int kSeparatorHeight = 8;
constexpr int kMinimumTextWidth = 40;

bool IsSeparator(const Item& item) { return (item.flags & MF_SEPARATOR) != 0; }

// Rows of the check mark, 7 x 7: first column and width of each row.
const int kTickRows[7][2] = {{6, 1}, {5, 2}, {0, 1}, {0, 2}, {0, 5}, {1, 3}, {2, 1}};
// The second span of rows 2 and 3 (the long stroke crossing the short one).
const int kTickSecondSpan[7][2] = {{0, 0}, {0, 0}, {4, 3}, {3, 3}, {0, 0}, {0, 0}, {0, 0}};
constexpr int kTickSize = 7;
constexpr int kTickLeft = 2;
// The submenu triangle points right: 5 wide and 9 high, 5 pixels in from
// the item's right end.
constexpr int kArrowWidth = 5;
constexpr int kArrowHeight = 9;
constexpr int kArrowRight = 5;

void Span(HDC dc, int x, int y, int width, int color) {
  RECT r = {x, y, x + width, y + 1};
  FillRect(dc, &r, GetSysColorBrush(color));
}

void DrawTick(HDC dc, int left, int top, int color) {
  for (int row = 0; row < kTickSize; ++row) {
    Span(dc, left + kTickRows[row][0], top + row, kTickRows[row][1], color);
    if (kTickSecondSpan[row][1]) Span(dc, left + kTickSecondSpan[row][0], top + row, kTickSecondSpan[row][1], color);
  }
}

void DrawSubmenuArrow(HDC dc, int left, int top, int color) {
  for (int row = 0; row < kArrowHeight; ++row) {
    int fromTip = row < kArrowHeight / 2 ? kArrowHeight / 2 - row : row - kArrowHeight / 2;
    Span(dc, left, top + row, kArrowWidth - fromTip, color);
  }
}

void DrawSeparator(HDC dc, const RECT& r) {
  int y = r.top + (r.bottom - r.top) / 2 - 1;
  Span(dc, r.left + 1, y, r.right - r.left - 2, COLOR_BTNSHADOW);
  Span(dc, r.left + 1, y + 1, r.right - r.left - 2, COLOR_BTNHIGHLIGHT);
}

// The text and marks of an item in one colour, moved right and down by offset.
void DrawContent(HDC dc, const Item& item, const RECT& r, int offset, int color) {
  SetTextColor(dc, GetSysColor(color));
  RECT text = {r.left + kCheckColumn + offset, r.top + offset, r.right - kArrowColumn + offset, r.bottom + offset};
  DrawTextA(dc, item.text.c_str(), int(item.text.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  int height = r.bottom - r.top;
  if (item.flags & MF_CHECKED) DrawTick(dc, r.left + kTickLeft + offset, r.top + (height - kTickSize) / 2 + offset, color);
  if (item.flags & MF_POPUP) {
    DrawSubmenuArrow(dc, r.right - kArrowRight - kArrowWidth + offset, r.top + (height - kArrowHeight) / 2 + offset,
                     color);
  }
}

// Classic menus: the selected item is the highlight colour with its text in
// the highlight text colour (a grayed one keeps the gray text); a grayed item
// is embossed, a light copy one pixel down and right under a shadow-coloured one.
void DrawItem(HDC dc, const Item& item, const RECT& r, bool selected) {
  if (IsSeparator(item)) {
    DrawSeparator(dc, r);
    return;
  }
  bool grayed = (item.flags & MF_GRAYED) != 0;
  if (selected) {
    FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
    DrawContent(dc, item, r, 0, grayed ? COLOR_GRAYTEXT : COLOR_HIGHLIGHTTEXT);
  } else if (grayed) {
    DrawContent(dc, item, r, 1, COLOR_BTNHIGHLIGHT);
    DrawContent(dc, item, r, 0, COLOR_BTNSHADOW);
  } else {
    DrawContent(dc, item, r, 0, COLOR_MENUTEXT);
  }
}

void PaintPopup(HWND popup, HDC dc) {
  RECT client;
  GetClientRect(popup, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_MENU));
  // The classic popup edge: raised, two pixels (light and white on the top
  // and left, black and shadow on the bottom and right).
  RECT edge = client;
  DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
  HMENU menu = nullptr;
  int selected = -1;
  Menu* m = PopupState(popup, &menu, &selected) ? Get(menu) : nullptr;
  if (!m) return;
  SIZE size;
  std::vector<RECT> rects = LayoutPopup(menu, &size);
  HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  for (size_t i = 0; i < rects.size(); ++i) DrawItem(dc, m->items[i], rects[i], int(i) == selected);
  SelectObject(dc, oldFont);
}

LRESULT CALLBACK PopupWndProc(HWND popup, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(popup, &ps);
      PaintPopup(popup, dc);
      EndPaint(popup, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // the paint covers every pixel
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case MN_GETHMENU: {
      HMENU menu = nullptr;
      PopupState(popup, &menu, nullptr);
      return LRESULT(menu);
    }
    case WM_NCDESTROY:
      PopupDestroyed(popup);
      break;
    default:
      break;
  }
  return DefWindowProcA(popup, message, wParam, lParam);
}

}  // namespace

std::vector<RECT> LayoutPopup(HMENU menu, SIZE* size) {
  std::vector<RECT> rects;
  Menu* m = Get(menu);
  if (!m) {
    if (size) *size = {0, 0};
    return rects;
  }
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRICA metrics = {};
  GetTextMetricsA(dc, &metrics);
  int itemHeight = metrics.tmHeight + 6;
  int textWidth = kMinimumTextWidth;
  for (const Item& item : m->items) {
    if (IsSeparator(item)) continue;
    RECT r = {0, 0, 0, 0};
    DrawTextA(dc, item.text.c_str(), int(item.text.size()), &r, DT_SINGLELINE | DT_CALCRECT);
    if (r.right - r.left > textWidth) textWidth = r.right - r.left;
  }
  SelectObject(dc, oldFont);
  DeleteDC(dc);
  int itemWidth = kCheckColumn + textWidth + kArrowColumn;
  int y = kBorder;
  for (const Item& item : m->items) {
    int height = IsSeparator(item) ? kSeparatorHeight : itemHeight;
    rects.push_back({kBorder, y, kBorder + itemWidth, y + height});
    y += height;
  }
  if (size) *size = {itemWidth + 2 * kBorder, y + kBorder};
  return rects;
}

void RegisterPopupClass() {
  WNDCLASSEXA c = {};
  c.cbSize = sizeof c;
  c.style = CS_SAVEBITS;
  c.lpfnWndProc = PopupWndProc;
  c.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  c.lpszClassName = kPopupClassName;
  RegisterClassExA(&c);
}

}  // namespace menus
