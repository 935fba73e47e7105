// The popup menu window (class "#32768"): the layout of a popup's items and
// its drawing. The menu loop creates, places and destroys these windows and
// keeps which item is selected.
#include <algorithm>
#include <string>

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
// Between an item's text and its accelerator ("&Close\tAlt+F4").
constexpr int kAcceleratorGap = 12;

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

// An item's text before a tab, and its accelerator after it.
std::string TextPart(const Item& item) { return item.text.substr(0, item.text.find('\t')); }
std::string AcceleratorPart(const Item& item) {
  size_t tab = item.text.find('\t');
  return tab == std::string::npos ? std::string() : item.text.substr(tab + 1);
}

// The default item (MF_DEFAULT) is drawn in the bold face of the menu font.
HFONT BoldMenuFont() {
  static HFONT bold = [] {
    LOGFONTA font = {};
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    font.lfWeight = FW_BOLD;
    return CreateFontIndirectA(&font);
  }();
  return bold;
}

int TextWidth(HDC dc, const std::string& text) {
  RECT r = {0, 0, 0, 0};
  DrawTextA(dc, text.c_str(), int(text.size()), &r, DT_SINGLELINE | DT_CALCRECT);
  return r.right - r.left;
}

// The widths of the text and accelerator columns, each item measured in
// the font it is drawn in.
struct Columns {
  int text = kMinimumTextWidth;
  int accelerator = 0;
};

Columns Measure(const Menu& m) {
  Columns c;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  for (const Item& item : m.items) {
    if (IsSeparator(item)) continue;
    SelectObject(dc, (item.flags & MF_DEFAULT) ? static_cast<HGDIOBJ>(BoldMenuFont()) : GetStockObject(DEFAULT_GUI_FONT));
    c.text = std::max(c.text, TextWidth(dc, TextPart(item)));
    c.accelerator = std::max(c.accelerator, TextWidth(dc, AcceleratorPart(item)));
  }
  SelectObject(dc, oldFont);
  DeleteDC(dc);
  return c;
}

// The text and marks of an item in one colour, moved right and down by
// offset; its accelerator starts acceleratorLeft into the item.
void DrawContent(HDC dc, const Item& item, const RECT& r, int offset, int color, int acceleratorLeft) {
  SetTextColor(dc, GetSysColor(color));
  HGDIOBJ oldFont = (item.flags & MF_DEFAULT) ? SelectObject(dc, BoldMenuFont()) : nullptr;
  RECT text = {r.left + kCheckColumn + offset, r.top + offset, r.right - kArrowColumn + offset, r.bottom + offset};
  std::string shown = TextPart(item), accelerator = AcceleratorPart(item);
  DrawTextA(dc, shown.c_str(), int(shown.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  if (!accelerator.empty()) {
    text.left = r.left + acceleratorLeft + offset;
    DrawTextA(dc, accelerator.c_str(), int(accelerator.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  }
  if (oldFont) SelectObject(dc, oldFont);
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
void DrawItem(HDC dc, const Item& item, const RECT& r, bool selected, int acceleratorLeft) {
  if (IsSeparator(item)) {
    DrawSeparator(dc, r);
    return;
  }
  bool grayed = (item.flags & MF_GRAYED) != 0;
  if (selected) {
    FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
    DrawContent(dc, item, r, 0, grayed ? COLOR_GRAYTEXT : COLOR_HIGHLIGHTTEXT, acceleratorLeft);
  } else if (grayed) {
    DrawContent(dc, item, r, 1, COLOR_BTNHIGHLIGHT, acceleratorLeft);
    DrawContent(dc, item, r, 0, COLOR_BTNSHADOW, acceleratorLeft);
  } else {
    DrawContent(dc, item, r, 0, COLOR_MENUTEXT, acceleratorLeft);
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
  int acceleratorLeft = kCheckColumn + Measure(*m).text + kAcceleratorGap;
  for (size_t i = 0; i < rects.size(); ++i) DrawItem(dc, m->items[i], rects[i], int(i) == selected, acceleratorLeft);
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
  SelectObject(dc, oldFont);
  DeleteDC(dc);
  Columns columns = Measure(*m);
  int textWidth = columns.text + (columns.accelerator ? kAcceleratorGap + columns.accelerator : 0);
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
