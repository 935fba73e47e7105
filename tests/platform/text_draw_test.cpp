// TextOutA: ink for Cyrillic texts, clipping at every edge and to the clip
// list, background modes, colours and the DC origin.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <set>

#include "pixel_target.h"

namespace {

// Pixels are compared as 0xRRGGBB, with red in the high byte.
constexpr uint32_t kWhite = 0xFFFFFF;

const char* const kFile = "\xD4\xE0\xE9\xEB";                              // "Файл"
const char* const kTools = "\xC8\xED\xF1\xF2\xF0\xF3\xEC\xE5\xED\xF2\xFB";  // "Инструменты"

SIZE Extent(HDC dc, const char* text) {
  SIZE size = {};
  GetTextExtentPoint32A(dc, text, int(std::strlen(text)), &size);
  return size;
}

// Sets the colours and mode on the DC record directly and then draws. A failed ASSERT_TRUE leaves
// only this helper, so the calling test goes on with its own checks.
void Draw(PixelTarget& target, int x, int y, const char* text, int mode = TRANSPARENT) {
  gdi::DC& dc = target.Record();
  dc.bkMode = mode;
  dc.textColor = RGB(0x80, 0, 0);  // no blend with white is ever the grey marker
  dc.bkColor = RGB(255, 255, 255);
  ASSERT_TRUE(TextOutA(target.dc, x, y, text, int(std::strlen(text))));
}

// The text starts at (2, 3), so no ink may lie left of 2 or above 3, and one pixel beyond the
// extent is allowed. The least ink grows with the text: more than 16 pixels for 4 letters, more
// than 44 for 11.
TEST(TextDraw, CyrillicTextsHaveInkWithinTheirExtent) {
  for (const char* text : {kFile, kTools}) {
    PixelTarget target(120, 20);
    target.Fill(kWhite);
    Draw(target, 2, 3, text);
    SIZE size = Extent(target.dc, text);
    RECT ink = target.Bounds(kWhite);
    EXPECT_GT(target.CountOther(kWhite), 4 * int(std::strlen(text))) << text;
    EXPECT_GE(ink.left, 2);
    EXPECT_LE(ink.right, 2 + size.cx + 1);
    EXPECT_GE(ink.top, 3);
    EXPECT_LE(ink.bottom, 3 + size.cy + 1);
    EXPECT_GT(ink.right - ink.left, size.cx * 3 / 4) << text;
  }
}

TEST(TextDraw, EveryLetterOfTheRussianTextsHasItsOwnGlyph) {
  // A face without Cyrillic would draw the same replacement box for each.
  std::set<std::vector<uint32_t>> shapes;
  // A set, because letters repeat: 4 different ones in the first text and 9 in the second make 13,
  // and as many different pictures are expected.
  std::set<char> letters;
  for (const char* text : {kFile, kTools}) letters.insert(text, text + std::strlen(text));
  for (char letter : letters) {
    PixelTarget target(20, 20);
    target.Fill(kWhite);
    char one[2] = {letter, 0};
    Draw(target, 2, 2, one);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) pixels.push_back(target.At(x, y));
    EXPECT_GT(target.CountOther(kWhite), 3) << int((unsigned char)letter);
    shapes.insert(pixels);
  }
  EXPECT_EQ(shapes.size(), letters.size());
}

TEST(TextDraw, FullInkIsTheTextColourAndEdgesBlend) {
  Objects keep;  // outlives the DC the font is selected into
  PixelTarget target(60, 20);
  target.Fill(kWhite);
  gdi::DC& dc = target.Record();
  dc.bkMode = TRANSPARENT;
  // A COLORREF keeps red in the low byte, while the target's pixels have it in the high one, so
  // this colour is read back as 0x2040C0.
  dc.textColor = RGB(0x20, 0x40, 0xC0);
  dc.font = keep(CreateFontA(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Tahoma"));
  ASSERT_TRUE(TextOutA(target.dc, 1, 1, "HIlll", 5));
  int exact = 0, blended = 0, other = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 60; ++x) {
      uint32_t p = target.At(x, y);
      if (p == 0x2040C0) {
        ++exact;
      } else if (p != kWhite) {
        // Between the text colour and white in every channel.
        bool between = ((p >> 16) & 0xFF) >= 0x20 && ((p >> 8) & 0xFF) >= 0x40 && (p & 0xFF) >= 0xC0;
        between ? ++blended : ++other;
      }
    }
  EXPECT_GT(exact, 10);
  EXPECT_EQ(other, 0);
}

// Neither target is filled with white first, so a pixel that still equals kMarker was not painted.
// White in the opaque one can therefore only come from the background colour.
TEST(TextDraw, OpaqueFillsTheCellTransparentKeepsTheBackground) {
  const char* text = "Hi \xC6";
  PixelTarget opaque(40, 20), transparent(40, 20);
  Draw(opaque, 3, 2, text, OPAQUE);
  Draw(transparent, 3, 2, text, TRANSPARENT);
  SIZE size = Extent(opaque.dc, text);
  RECT cell = {3, 2, 3 + size.cx, 2 + size.cy};
  EXPECT_EQ(opaque.CountOther(kMarker, cell), size.cx * size.cy);  // every cell pixel painted
  EXPECT_EQ(opaque.At(3, 2), kWhite);                                // internal leading: background
  EXPECT_EQ(opaque.At(3 + size.cx - 1, 2 + size.cy - 1), kWhite);
  EXPECT_EQ(opaque.WritesOutside(cell), 0);
  EXPECT_EQ(transparent.At(3, 2), kMarker);
  EXPECT_GT(transparent.CountOther(kMarker, cell), 10);
  // An opaque fill would change every pixel of the cell, so staying under half shows that only the
  // letters were drawn.
  EXPECT_LT(transparent.CountOther(kMarker, cell), size.cx * size.cy / 2);
  EXPECT_EQ(transparent.WritesOutside(cell), 0);
}

TEST(TextDraw, ClippedAtEveryEdgeOfTheTarget) {
  // Left, right, top, bottom, two corners, and two positions so far off that nothing is visible.
  struct Case {
    int x, y;
  } cases[] = {{-6, 3}, {20, 3}, {4, -7}, {4, 10}, {-6, -7}, {20, 10}, {-400, 3}, {4, 400}};
  for (const Case& c : cases) {
    PixelTarget target(30, 16);
    Draw(target, c.x, c.y, "W\xC6gW\xC6g", OPAQUE);
    EXPECT_EQ(target.WritesOutside({0, 0, 30, 16}), 0) << c.x << "," << c.y;
  }
  PixelTarget target(30, 16);
  // The text starts 6 left of and 7 above the target and still covers its first pixel. Without
  // this, drawing nothing at all would pass the loop above.
  Draw(target, -6, -7, "W\xC6gW\xC6g", OPAQUE);
  EXPECT_NE(target.At(0, 0), kMarker);
}

TEST(TextDraw, ClippedToTheClipList) {
  std::vector<RECT> clip = {{2, 2, 10, 8}, {15, 0, 20, 16}};
  PixelTarget target(30, 16, clip);
  Draw(target, 0, 0, "WWWWWWWW", OPAQUE);
  int outside = 0;
  for (int y = -PixelTarget::kGuard; y < 16 + PixelTarget::kGuard; ++y)
    for (int x = -PixelTarget::kGuard; x < 30 + PixelTarget::kGuard; ++x) {
      bool inClip = false;
      // Right and bottom are exclusive, so the first rectangle spans 8 x 6 pixels, all of which
      // the opaque text must cover.
      for (const RECT& r : clip) inClip |= x >= r.left && x < r.right && y >= r.top && y < r.bottom;
      if (!inClip) outside += target.At(x, y) != kMarker;
    }
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(target.CountOther(kMarker, clip[0]), 8 * 6);
  EXPECT_GT(target.CountOther(kMarker, clip[1]), 0);

  // A list whose only rectangle is empty lets nothing through.
  PixelTarget none(30, 16, {{0, 0, 0, 0}});
  Draw(none, 0, 0, "WWWWWWWW", OPAQUE);
  EXPECT_EQ(none.WritesOutside({0, 0, 0, 0}), 0);
}

// Drawing at (0, 0) with origin (7, 4) must give the same memory as drawing at (7, 4) with none.
TEST(TextDraw, DrawsAtTheOrigin) {
  PixelTarget shifted(40, 20, {}, 7, 4), plain(40, 20);
  Draw(shifted, 0, 0, kFile, OPAQUE);
  Draw(plain, 7, 4, kFile, OPAQUE);
  EXPECT_EQ(shifted.memory, plain.memory);
}

TEST(TextDraw, BadArgumentsFailAndEmptyTextDrawsNothing) {
  PixelTarget target(10, 10);
  EXPECT_FALSE(TextOutA(nullptr, 0, 0, "a", 1));
  EXPECT_FALSE(TextOutA(target.dc, 0, 0, "a", -1));
  EXPECT_FALSE(TextOutA(target.dc, 0, 0, nullptr, 1));
  // In opaque mode a background could be painted even for no letters, so this shows that an empty
  // text has an empty cell.
  target.Record().bkMode = OPAQUE;
  EXPECT_TRUE(TextOutA(target.dc, 0, 0, "", 0));
  EXPECT_EQ(target.WritesOutside({0, 0, 0, 0}), 0);
}

}  // namespace
