// List items: the order of a sorted list, prefix search and drawing.
#include "listbox.h"

#include <algorithm>

#include "codepage.h"

namespace listbox {
namespace {

// A byte's place in the order: its lower-case form, with "yo" (0xB8) moved
// between "ye" (0xE5) and "zhe" (0xE6), where the alphabet has it.
int Weight(unsigned char c) {
  unsigned char l = codepage::ToLower(c);
  if (l == 0xB8) return 0xE5 * 2 + 1;
  return l * 2;
}

}  // namespace

int CompareText(const std::string& a, const std::string& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    int d = Weight((unsigned char)a[i]) - Weight((unsigned char)b[i]);
    if (d) return d;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

int SortedPosition(const std::vector<Item>& items, const std::string& text) {
  auto at = std::upper_bound(items.begin(), items.end(), text,
                             [](const std::string& t, const Item& item) { return CompareText(t, item.text) < 0; });
  return int(at - items.begin());
}

int FindPrefix(const std::vector<Item>& items, int start, const std::string& prefix) {
  int count = int(items.size());
  if (count == 0) return -1;
  if (start < 0 || start >= count) start = count - 1;
  for (int step = 1; step <= count; ++step) {
    int i = (start + step) % count;
    const std::string& text = items[size_t(i)].text;
    if (text.size() >= prefix.size() && CompareText(text.substr(0, prefix.size()), prefix) == 0) return i;
  }
  return -1;
}

int ItemHeight(HDC dc) {
  TEXTMETRICA metrics = {};
  if (!GetTextMetricsA(dc, &metrics) || metrics.tmHeight <= 0) return 16;
  return metrics.tmHeight;
}

void DrawItems(HDC dc, const RECT& area, const std::vector<Item>& items, const Look& look) {
  HBRUSH background = look.background ? look.background : GetSysColorBrush(COLOR_WINDOW);
  int height = std::max(1, look.itemHeight);
  int oldMode = SetBkMode(dc, TRANSPARENT);
  COLORREF oldColor = GetTextColor(dc);
  int y = area.top;
  for (int i = std::max(0, look.top); i < int(items.size()) && y < area.bottom; ++i, y += height) {
    RECT row = {area.left, y, area.right, std::min(LONG(y + height), area.bottom)};
    bool selected = i == look.selected;
    COLORREF text = look.text;
    if (selected && look.enabled) {
      // A selected item in a disabled list loses its highlight, so its gray
      // text stays readable.
      FillRect(dc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
      text = GetSysColor(COLOR_HIGHLIGHTTEXT);
    } else {
      FillRect(dc, &row, background);
    }
    if (!look.enabled) text = GetSysColor(COLOR_GRAYTEXT);
    SetTextColor(dc, text);
    const std::string& label = items[size_t(i)].text;
    RECT textRect = {row.left + 2, row.top, row.right, row.bottom};
    DrawTextA(dc, label.c_str(), int(label.size()), &textRect, DT_SINGLELINE | DT_NOPREFIX);
    if (i == look.focus) DrawFocusRect(dc, &row);
  }
  if (y < area.bottom) {
    RECT rest = {area.left, y, area.right, area.bottom};
    FillRect(dc, &rest, background);
  }
  SetTextColor(dc, oldColor);
  SetBkMode(dc, oldMode);
}

}  // namespace listbox
