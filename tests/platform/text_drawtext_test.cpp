// DrawTextA: each case is checked against the same text placed by hand with
// TextOutA where Win32 puts it (alignment, wrapping, prefixes, ellipsis,
// tabs), and DT_CALCRECT against the extents.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "pixel_target.h"

namespace {

constexpr int kWidth = 140, kHeight = 60;
const RECT kBox = {10, 5, 110, 45};

void UseColours(PixelTarget& target, int mode = TRANSPARENT) {
  gdi::DC& dc = target.Record();
  dc.textColor = RGB(0x80, 0, 0);
  dc.bkColor = RGB(0xFF, 0xFF, 0xE0);
  dc.bkMode = mode;
}

struct Metrics {
  int height, ascent, average;
};

Metrics MetricsNow() {
  PixelTarget target(4, 4);
  TEXTMETRICA tm;
  GetTextMetricsA(target.dc, &tm);
  return {tm.tmHeight, tm.tmAscent, tm.tmAveCharWidth};
}

int W(const std::string& text) {
  PixelTarget target(4, 4);
  SIZE size = {};
  GetTextExtentPoint32A(target.dc, text.data(), int(text.size()), &size);
  return size.cx;
}

// What DrawTextA should have drawn: texts at positions, and underlines.
struct Piece {
  int x, y;
  std::string text;
};
struct Underline {
  int left, right, y;
};

std::vector<uint32_t> Expected(const std::vector<Piece>& pieces, const std::vector<Underline>& underlines = {},
                               int mode = TRANSPARENT) {
  PixelTarget target(kWidth, kHeight);
  UseColours(target, mode);
  for (const Piece& piece : pieces) TextOutA(target.dc, piece.x, piece.y, piece.text.data(), int(piece.text.size()));
  for (const Underline& line : underlines)
    for (int x = line.left; x < line.right; ++x) target.At(x, line.y) = 0x800000;
  return target.memory;
}

std::vector<uint32_t> Drawn(const char* text, UINT format, int* result = nullptr, RECT box = kBox,
                            int mode = TRANSPARENT) {
  PixelTarget target(kWidth, kHeight);
  UseColours(target, mode);
  int height = DrawTextA(target.dc, text, -1, &box, format);
  if (result) *result = height;
  return target.memory;
}

TEST(DrawText, AlignsASingleLine) {
  Metrics m = MetricsNow();
  int w = W("Hello");
  int boxWidth = kBox.right - kBox.left, boxHeight = kBox.bottom - kBox.top;
  struct Case {
    UINT format;
    int x, y;
    int result;
  } cases[] = {
      {DT_LEFT | DT_TOP, kBox.left, kBox.top, m.height},
      {DT_CENTER, kBox.left + (boxWidth - w) / 2, kBox.top, m.height},
      {DT_RIGHT, kBox.right - w, kBox.top, m.height},
      {DT_VCENTER, kBox.left, kBox.top, m.height},  // needs DT_SINGLELINE
      {DT_SINGLELINE | DT_VCENTER, kBox.left, kBox.top + (boxHeight - m.height) / 2,
       (boxHeight - m.height) / 2 + m.height},
      {DT_SINGLELINE | DT_BOTTOM | DT_RIGHT, kBox.right - w, kBox.bottom - m.height, boxHeight},
      {DT_SINGLELINE | DT_VCENTER | DT_CENTER, kBox.left + (boxWidth - w) / 2,
       kBox.top + (boxHeight - m.height) / 2, (boxHeight - m.height) / 2 + m.height},
  };
  for (const Case& c : cases) {
    int result = 0;
    EXPECT_EQ(Drawn("Hello", c.format, &result), Expected({{c.x, c.y, "Hello"}})) << std::hex << c.format;
    EXPECT_EQ(result, c.result) << std::hex << c.format;
  }
}

TEST(DrawText, BreaksLines) {
  Metrics m = MetricsNow();
  int top = kBox.top, left = kBox.left;
  struct Case {
    const char* text;
    UINT format;
    std::vector<std::string> lines;
  } cases[] = {
      {"one\ntwo", DT_LEFT, {"one", "two"}},
      {"one\r\ntwo\rthree", DT_LEFT, {"one", "two", "three"}},
      {"one\n\ntwo", DT_LEFT, {"one", "", "two"}},
      {"lines of words that wrap here", DT_WORDBREAK, {}},  // filled in below
  };
  // Wrapping: as many words as fit in the 100-pixel box, the spaces at a break dropped.
  std::vector<std::string> words = {"lines", "of", "words", "that", "wrap", "here"};
  std::string line;
  for (const std::string& word : words) {
    std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && W(longer) > kBox.right - kBox.left) {
      cases[3].lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
  }
  cases[3].lines.push_back(line);
  ASSERT_GE(cases[3].lines.size(), 2u);

  for (const Case& c : cases) {
    std::vector<Piece> pieces;
    for (size_t i = 0; i < c.lines.size(); ++i) pieces.push_back({left, top + int(i) * m.height, c.lines[i]});
    int result = 0;
    EXPECT_EQ(Drawn(c.text, c.format, &result), Expected(pieces)) << c.text;
    EXPECT_EQ(result, int(c.lines.size()) * m.height) << c.text;
  }
  // DT_SINGLELINE ignores line ends and DT_WORDBREAK.
  int result = 0;
  Drawn("a b\nc", DT_SINGLELINE | DT_WORDBREAK, &result);
  EXPECT_EQ(result, m.height);
}

TEST(DrawText, AWordTooLongForTheLineStandsAlone) {
  Metrics m = MetricsNow();
  const char* text = "a Incomprehensibilities b";
  RECT narrow = {10, 5, 40, 45};
  std::vector<Piece> pieces = {{10, 5, "a"}, {10, 5 + m.height, "Incomprehensibilities"}, {10, 5 + 2 * m.height, "b"}};
  EXPECT_EQ(Drawn(text, DT_WORDBREAK | DT_NOCLIP, nullptr, narrow), Expected(pieces));

  RECT calc = narrow;
  PixelTarget target(4, 4);
  EXPECT_EQ(DrawTextA(target.dc, text, -1, &calc, DT_WORDBREAK | DT_CALCRECT), 3 * m.height);
  EXPECT_EQ(calc.left, 10);
  EXPECT_EQ(calc.top, 5);
  EXPECT_EQ(calc.right, 10 + W("Incomprehensibilities"));  // widened to the word
  EXPECT_EQ(calc.bottom, 5 + 3 * m.height);
}

TEST(DrawText, CalcRectMeasuresAndDrawsNothing) {
  Metrics m = MetricsNow();
  struct Case {
    const char* text;
    UINT format;
    RECT in;
    RECT out;
  } cases[] = {
      {"Hello", DT_LEFT, {3, 4, 200, 9}, {3, 4, 3 + W("Hello"), 4 + m.height}},
      {"Hello", DT_SINGLELINE | DT_CENTER, {3, 4, 200, 9}, {3, 4, 3 + W("Hello"), 4 + m.height}},
      {"ab\nabcdef", DT_LEFT, {0, 0, 1, 1}, {0, 0, W("abcdef"), 2 * m.height}},
      {"&File", DT_LEFT, {0, 0, 100, 100}, {0, 0, W("File"), m.height}},
      {"&File", DT_NOPREFIX, {0, 0, 100, 100}, {0, 0, W("&File"), m.height}},
      {"aa bb", DT_WORDBREAK, {0, 0, W("aa bb"), 0}, {0, 0, W("aa bb"), m.height}},
      {"aa bb", DT_WORDBREAK, {0, 0, W("aa bb") - 1, 0}, {0, 0, W("bb") > W("aa") ? W("bb") : W("aa"), 2 * m.height}},
      {"", DT_LEFT, {5, 5, 50, 50}, {5, 5, 5, 5}},
  };
  for (const Case& c : cases) {
    PixelTarget target(kWidth, kHeight);
    UseColours(target, OPAQUE);
    RECT rect = c.in;
    int result = DrawTextA(target.dc, c.text, -1, &rect, c.format | DT_CALCRECT);
    EXPECT_EQ(result, c.out.bottom - c.out.top) << c.text;
    EXPECT_EQ(rect.left, c.out.left) << c.text;
    EXPECT_EQ(rect.top, c.out.top) << c.text;
    EXPECT_EQ(rect.right, c.out.right) << c.text;
    EXPECT_EQ(rect.bottom, c.out.bottom) << c.text;
    EXPECT_EQ(target.WritesOutside({0, 0, 0, 0}), 0) << c.text;
  }
}

TEST(DrawText, PrefixesUnderlineTheNextCharacter) {
  Metrics m = MetricsNow();
  int x = kBox.left, y = kBox.top, line = kBox.top + m.ascent + 1;
  struct Case {
    const char* text;
    UINT format;
    std::string shown;
    std::vector<Underline> underlines;
  } cases[] = {
      {"&File", DT_LEFT, "File", {{x, x + W("F"), line}}},
      {"E&xit", DT_LEFT, "Exit", {{x + W("E"), x + W("Ex"), line}}},
      {"\xD4\xE0\xE9&\xEB", DT_LEFT, "\xD4\xE0\xE9\xEB", {{x + W("\xD4\xE0\xE9"), x + W("\xD4\xE0\xE9\xEB"), line}}},
      {"A&&B", DT_LEFT, "A&B", {}},
      {"&File", DT_NOPREFIX, "&File", {}},
      {"&File", DT_HIDEPREFIX, "File", {}},
      {"End&", DT_LEFT, "End", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Drawn(c.text, c.format), Expected({{x, y, c.shown}}, c.underlines)) << c.text;
  }
}

TEST(DrawText, EndEllipsisKeepsWhatFits) {
  const std::string text = "Hello wonderful world";
  RECT box = {10, 5, 10 + W("Hello won"), 45};
  int boxWidth = box.right - box.left;
  size_t keep = text.size();
  while (keep > 0 && W(text.substr(0, keep)) + W("...") > boxWidth) --keep;
  std::string shown = text.substr(0, keep) + "...";
  EXPECT_LT(keep, text.size());
  EXPECT_EQ(Drawn(text.c_str(), DT_SINGLELINE | DT_END_ELLIPSIS, nullptr, box), Expected({{10, 5, shown}}));
  // A text that fits is left alone.
  EXPECT_EQ(Drawn("Hello", DT_SINGLELINE | DT_END_ELLIPSIS, nullptr, box), Expected({{10, 5, "Hello"}}));
}

TEST(DrawText, ExpandsTabsToEightAverageWidths) {
  Metrics m = MetricsNow();
  int stop = 8 * m.average;
  EXPECT_EQ(Drawn("a\tb", DT_EXPANDTABS | DT_NOCLIP), Expected({{kBox.left, kBox.top, "a"}, {kBox.left + stop, kBox.top, "b"}}));
  EXPECT_EQ(Drawn("\t\tb", DT_EXPANDTABS | DT_NOCLIP), Expected({{kBox.left + 2 * stop, kBox.top, "b"}}));
  RECT calc = {0, 0, 100, 100};
  PixelTarget target(4, 4);
  DrawTextA(target.dc, "a\tb", 3, &calc, DT_EXPANDTABS | DT_CALCRECT);
  EXPECT_EQ(calc.right, stop + W("b"));
}

TEST(DrawText, ClipsToTheRectangleUnlessNoClip) {
  RECT small = {20, 10, 40, 16};
  PixelTarget target(kWidth, kHeight);
  UseColours(target, OPAQUE);
  RECT box = small;
  DrawTextA(target.dc, "Wide text that overflows", -1, &box, DT_LEFT);
  EXPECT_EQ(target.WritesOutside(small), 0);
  EXPECT_EQ(target.CountOther(kMarker, small), 20 * 6);  // OPAQUE: the clipped part is all painted

  PixelTarget loose(kWidth, kHeight);
  UseColours(loose, OPAQUE);
  box = small;
  DrawTextA(loose.dc, "Wide text that overflows", -1, &box, DT_LEFT | DT_NOCLIP);
  EXPECT_GT(loose.WritesOutside(small), 0);
  EXPECT_EQ(loose.WritesOutside({0, 0, kWidth, kHeight}), 0);
}

TEST(DrawText, OpaqueBackgroundCoversEachLine) {
  Metrics m = MetricsNow();
  EXPECT_EQ(Drawn("one\ntwo", DT_CENTER, nullptr, kBox, OPAQUE),
            Expected({{kBox.left + (100 - W("one")) / 2, kBox.top, "one"},
                      {kBox.left + (100 - W("two")) / 2, kBox.top + m.height, "two"}},
                     {}, OPAQUE));
}

TEST(DrawText, BadArgumentsReturnZero) {
  PixelTarget target(10, 10);
  RECT rect = {0, 0, 10, 10};
  EXPECT_EQ(DrawTextA(nullptr, "a", 1, &rect, 0), 0);
  EXPECT_EQ(DrawTextA(target.dc, "a", 1, nullptr, 0), 0);
  EXPECT_EQ(DrawTextA(target.dc, nullptr, 1, &rect, 0), 0);
  EXPECT_EQ(DrawTextA(target.dc, "", 0, &rect, 0), 0);
}

}  // namespace
