// DrawTextA: lines, word wrap, alignment, '&' prefixes, end ellipsis, tabs,
// and DT_CALCRECT, over the DC's font and colours.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "gdi_canvas.h"
#include "font.h"
#include "gdi_internal.h"
#include "rectangle.h"

namespace {

// One character as shown: the '&' prefixes are gone, and the character that
// followed a single '&' is marked for underlining.
struct Cell {
  unsigned char ch;
  bool underline;
};
using Cells = std::vector<Cell>;

struct Layout {
  gdi::Font* font;
  TEXTMETRICA metrics;
  bool expandTabs;
  int tabWidth;
};

// Width of cells[begin, end) drawn from a line's start; with DT_EXPANDTABS a
// tab moves to the next stop, every 8 average character widths.
int Width(const Layout& layout, const Cells& cells, size_t begin, size_t end) {
  int x = 0;
  for (size_t i = begin; i < end; ++i) {
    if (cells[i].ch == '\t' && layout.expandTabs) {
      x += layout.tabWidth - x % layout.tabWidth;
    } else {
      const gdi::Glyph* glyph = gdi::GetGlyph(layout.font, cells[i].ch);
      x += glyph ? glyph->advance : 0;
    }
  }
  return x;
}

Cells ToCells(const char* text, size_t length, UINT format) {
  Cells cells;
  cells.reserve(length);
  bool prefixes = !(format & DT_NOPREFIX);
  for (size_t i = 0; i < length; ++i) {
    unsigned char ch = (unsigned char)text[i];
    if (prefixes && ch == '&') {
      if (i + 1 == length) break;  // a lone '&' at the end shows nothing
      ++i;
      ch = (unsigned char)text[i];
      cells.push_back({ch, ch != '&'});  // "&&" is a literal '&'
      continue;
    }
    cells.push_back({ch, false});
  }
  return cells;
}

// Hard lines: CR LF, LF and CR each end one, unless DT_SINGLELINE.
std::vector<Cells> SplitParagraphs(const Cells& cells, UINT format) {
  std::vector<Cells> paragraphs(1);
  if (format & DT_SINGLELINE) {
    paragraphs[0] = cells;
    return paragraphs;
  }
  for (size_t i = 0; i < cells.size(); ++i) {
    unsigned char ch = cells[i].ch;
    if (ch == '\r' || ch == '\n') {
      if (ch == '\r' && i + 1 < cells.size() && cells[i + 1].ch == '\n') ++i;
      if (i + 1 < cells.size()) paragraphs.emplace_back();  // a final line end starts no new line
      continue;
    }
    paragraphs.back().push_back(cells[i]);
  }
  return paragraphs;
}

// DT_WORDBREAK: lines break at spaces; the spaces at a break are dropped. A
// word wider than the line is not split: it stands alone on its line, and
// DT_CALCRECT widens the rectangle to it. With DT_EDITCONTROL such a word is
// broken where it reaches the edge, as a multiline edit breaks it.
void WrapParagraph(const Layout& layout, const Cells& paragraph, int maxWidth, bool breakWords,
                   std::vector<Cells>* lines) {
  size_t n = paragraph.size();
  size_t start = 0;
  do {
    size_t lineEnd = start, next = start;
    bool any = false;
    while (next < n) {
      size_t wordEnd = next;
      while (wordEnd < n && paragraph[wordEnd].ch != ' ') ++wordEnd;
      int width = Width(layout, paragraph, start, wordEnd);
      if (any && width > maxWidth) break;
      any = true;
      if (width > maxWidth && breakWords) {
        // The word starts the line: keep as many of its characters as fit,
        // and at least one, so every line moves on.
        lineEnd = start + 1;
        while (lineEnd < wordEnd && Width(layout, paragraph, start, lineEnd + 1) <= maxWidth) ++lineEnd;
        next = lineEnd;
        break;
      }
      lineEnd = wordEnd;
      next = wordEnd;
      while (next < n && paragraph[next].ch == ' ') ++next;
      if (width > maxWidth) break;
    }
    lines->emplace_back(paragraph.begin() + start, paragraph.begin() + lineEnd);
    start = next;
  } while (start < n);
}

// DT_END_ELLIPSIS: a line wider than the rectangle ends in "..." after as many
// characters as fit with it.
void AddEllipsis(const Layout& layout, Cells* line, int maxWidth) {
  if (Width(layout, *line, 0, line->size()) <= maxWidth) return;
  Cells dots = {{'.', false}, {'.', false}, {'.', false}};
  int dotsWidth = Width(layout, dots, 0, dots.size());
  size_t keep = line->size();
  while (keep > 0 && Width(layout, *line, 0, keep) + dotsWidth > maxWidth) --keep;
  line->resize(keep);
  line->insert(line->end(), dots.begin(), dots.end());
}

// Draws one line with the top-left of its first cell at logical (x, y).
void DrawLine(gdi::DC& dc, const Layout& layout, const Cells& line, int x, int y, UINT format) {
  gdi::Canvas canvas;
  if (!gdi::CanvasFor(dc, &canvas)) return;
  int width = Width(layout, line, 0, line.size());
  if (dc.bkMode == OPAQUE) {
    gdi::FillBox(canvas, x, y, gdi::Coord(x) + width, gdi::Coord(y) + layout.metrics.tmHeight,
                 gdi::SolidInk(dc.bkColor, R2_COPYPEN));
  }
  int savedMode = dc.bkMode;
  dc.bkMode = TRANSPARENT;
  std::vector<char> run;
  size_t runStart = 0;
  auto flush = [&](size_t end) {
    if (!run.empty()) {
      int runX = x + Width(layout, line, 0, runStart);
      gdi::DrawTextRun(dc, layout.font, runX, y, run.data(), int(run.size()));
      run.clear();
    }
    runStart = end + 1;
  };
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i].ch == '\t' && layout.expandTabs) {
      flush(i);
      continue;
    }
    run.push_back(char(line[i].ch));
  }
  flush(line.size());
  dc.bkMode = savedMode;

  if (format & DT_HIDEPREFIX) return;
  gdi::Ink ink = gdi::SolidInk(dc.textColor, R2_COPYPEN);
  // The prefix underline runs one pixel below the baseline, under the character's advance.
  gdi::Coord underlineY = gdi::Coord(y) + layout.metrics.tmAscent + 1;
  for (size_t i = 0; i < line.size(); ++i) {
    if (!line[i].underline) continue;
    gdi::Coord left = gdi::Coord(x) + Width(layout, line, 0, i);
    gdi::Coord right = gdi::Coord(x) + Width(layout, line, 0, i + 1);
    gdi::FillSpan(canvas, underlineY, left, right, ink);
  }
}

LONG TargetCoordinate(LONG logical, int origin) {
  return LONG(std::clamp<long long>((long long)logical + origin, INT32_MIN, INT32_MAX));
}

// A copy of dc whose drawing is further limited to the logical rectangle rect.
gdi::DC ClippedTo(const gdi::DC& dc, const RECT& rect) {
  const RECT limit = {TargetCoordinate(rect.left, dc.originX), TargetCoordinate(rect.top, dc.originY),
                      TargetCoordinate(rect.right, dc.originX), TargetCoordinate(rect.bottom, dc.originY)};
  gdi::DC copy = dc;
  copy.clip.clear();
  const std::vector<RECT> whole = {RECT{0, 0, dc.width, dc.height}};
  for (const RECT& clip : dc.clipped ? dc.clip : whole) {
    RECT part = rectangle::Intersection(limit, clip);
    if (!rectangle::Empty(part)) copy.clip.push_back(part);
  }
  copy.clipped = true;
  return copy;
}

}  // namespace

int DrawTextA(HDC dc, LPCSTR text, int length, LPRECT rect, UINT format) {
  gdi::DC* record = gdi::LookupDC(dc);
  if (!record || !rect || (!text && length != 0)) return 0;
  size_t count = length < 0 ? std::strlen(text) : size_t(length);

  Layout layout;
  layout.font = gdi::FontOfDC(*record);
  if (!gdi::GetFontMetrics(layout.font, &layout.metrics)) return 0;
  layout.expandTabs = format & DT_EXPANDTABS;
  layout.tabWidth = 8 * (layout.metrics.tmAveCharWidth > 0 ? layout.metrics.tmAveCharWidth : 1);
  int lineHeight = layout.metrics.tmHeight;
  int maxWidth = rect->right - rect->left;

  std::vector<Cells> lines;
  if (count > 0) {
    for (const Cells& paragraph : SplitParagraphs(ToCells(text, count, format), format)) {
      if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE)) {
        WrapParagraph(layout, paragraph, maxWidth, format & DT_EDITCONTROL, &lines);
      } else {
        lines.push_back(paragraph);
      }
    }
  }
  if (format & DT_END_ELLIPSIS) {
    for (Cells& line : lines) AddEllipsis(layout, &line, maxWidth);
  }

  int textHeight = int(lines.size()) * lineHeight;
  int y = rect->top;
  bool oneLine = format & DT_SINGLELINE;
  if (oneLine && (format & DT_VCENTER)) {
    y = rect->top + (rect->bottom - rect->top - textHeight) / 2;
  } else if (oneLine && (format & DT_BOTTOM)) {
    y = rect->bottom - textHeight;
  }
  int result = oneLine && (format & (DT_VCENTER | DT_BOTTOM)) ? y - rect->top + textHeight : textHeight;

  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const Cells& line : lines) widest = std::max(widest, Width(layout, line, 0, line.size()));
    rect->right = rect->left + widest;
    rect->bottom = rect->top + textHeight;
    return result;
  }

  gdi::DC clipped = (format & DT_NOCLIP) ? *record : ClippedTo(*record, *rect);
  for (const Cells& line : lines) {
    int width = Width(layout, line, 0, line.size());
    int x = rect->left;
    if (format & DT_CENTER) {
      x = rect->left + (maxWidth - width) / 2;
    } else if (format & DT_RIGHT) {
      x = rect->right - width;
    }
    DrawLine(clipped, layout, line, x, y, format);
    y += lineHeight;
  }
  return result;
}
