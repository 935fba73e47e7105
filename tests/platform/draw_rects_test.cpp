// FillRect, FrameRect, DrawFocusRect and DrawEdge on small targets with a
// marker prefill: pixel probes, and no write outside what each may touch.
#include <gtest/gtest.h>
#include <windows.h>

#include "pixel_target.h"

namespace {

uint32_t Pixel(COLORREF color) { return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF); }
uint32_t Sys(int index) { return Pixel(GetSysColor(index)); }

struct Probe {
  int x, y;
  uint32_t pixel;
};

void ExpectProbes(PixelTarget& target, const std::vector<Probe>& probes, const char* what) {
  for (const Probe& p : probes)
    EXPECT_EQ(target.At(p.x, p.y), p.pixel) << what << " at " << p.x << "," << p.y;
}

class DrawRects : public ::testing::Test {
 protected:
  Objects keep;
};

TEST_F(DrawRects, FillRectLeavesOutTheRightAndBottomEdges) {
  PixelTarget target(8, 8);
  RECT rect = {1, 2, 5, 6};
  EXPECT_TRUE(FillRect(target.dc, &rect, keep(CreateSolidBrush(RGB(0x12, 0x34, 0x56)))));
  EXPECT_EQ(target.CountOther(0x123456, rect), 0);
  EXPECT_EQ(target.WritesOutside(rect), 0);

  // A system colour index + 1 stands for that colour's brush.
  PixelTarget system(8, 8);
  EXPECT_TRUE(FillRect(system.dc, &rect, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)));
  EXPECT_EQ(system.CountOther(Sys(COLOR_BTNFACE), rect), 0);
  EXPECT_EQ(system.WritesOutside(rect), 0);
}

TEST_F(DrawRects, FillRectIsClippedAndRespectsTheOrigin) {
  PixelTarget target(8, 8, {{2, 2, 6, 6}}, 1, 1);
  RECT rect = {-20, -20, 40, 40};
  EXPECT_TRUE(FillRect(target.dc, &rect, keep(CreateSolidBrush(RGB(1, 2, 3)))));
  EXPECT_EQ(target.CountOther(0x010203, {2, 2, 6, 6}), 0);
  EXPECT_EQ(target.WritesOutside({2, 2, 6, 6}), 0);

  PixelTarget shifted(8, 8, {}, 2, 3);
  rect = {0, 0, 2, 2};
  FillRect(shifted.dc, &rect, keep(CreateSolidBrush(0)));
  EXPECT_EQ(shifted.WritesOutside({2, 3, 4, 5}), 0);
  EXPECT_EQ(shifted.CountOther(0, {2, 3, 4, 5}), 0);
}

TEST_F(DrawRects, FillRectWithAHatchPaintsGapsOnlyWhenOpaque) {
  HBRUSH hatch = keep(CreateHatchBrush(HS_CROSS, RGB(0, 0, 0xFF)));
  RECT rect = {0, 0, 8, 8};
  PixelTarget opaque(8, 8), transparent(8, 8);
  opaque.Record().bkColor = RGB(0xFF, 0xFF, 0xFF);
  opaque.Record().bkMode = OPAQUE;
  transparent.Record().bkMode = TRANSPARENT;
  EXPECT_TRUE(FillRect(opaque.dc, &rect, hatch));
  EXPECT_TRUE(FillRect(transparent.dc, &rect, hatch));
  int lines = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      uint32_t p = opaque.At(x, y);
      EXPECT_TRUE(p == 0x0000FF || p == 0xFFFFFF);
      lines += p == 0x0000FF;
      EXPECT_EQ(transparent.At(x, y), p == 0x0000FF ? 0x0000FFu : kMarker);
    }
  EXPECT_EQ(lines, 15);  // one row and one column of the 8x8 cell
}

TEST_F(DrawRects, FillRectRefusesBadArguments) {
  PixelTarget target(4, 4);
  RECT rect = {0, 0, 4, 4};
  EXPECT_EQ(FillRect(nullptr, &rect, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)), 0);
  EXPECT_EQ(FillRect(target.dc, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)), 0);
  EXPECT_EQ(FillRect(target.dc, &rect, reinterpret_cast<HBRUSH>(target.dc)), 0);
  EXPECT_EQ(FillRect(target.dc, &rect, nullptr), 0);
}

// FillRect is PatBlt of the rectangle's extents: a rectangle given right to
// left and bottom to top fills the block on the other side of its first
// corner, that corner's column and row included.
TEST_F(DrawRects, FillRectOfAnInvertedRectangleFillsAsPatBlt) {
  PixelTarget target(4, 4);
  RECT inverted = {3, 3, 1, 1};
  EXPECT_TRUE(FillRect(target.dc, &inverted, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)));
  EXPECT_EQ(target.CountOther(Sys(COLOR_WINDOW), {2, 2, 4, 4}), 0);
  EXPECT_EQ(target.WritesOutside({2, 2, 4, 4}), 0);
}

TEST_F(DrawRects, FrameRectDrawsAOnePixelBorder) {
  PixelTarget target(8, 8);
  RECT rect = {1, 1, 7, 6};
  EXPECT_TRUE(FrameRect(target.dc, &rect, keep(CreateSolidBrush(0))));
  ExpectProbes(target, {{1, 1, 0}, {6, 1, 0}, {1, 5, 0}, {6, 5, 0}, {3, 1, 0}, {3, 5, 0}, {1, 3, 0}, {6, 3, 0},
                        {2, 2, kMarker}, {5, 4, kMarker}, {7, 3, kMarker}, {3, 6, kMarker}},
               "FrameRect");
  EXPECT_EQ(target.WritesOutside(rect), 0);
  EXPECT_EQ(FrameRect(target.dc, &rect, nullptr), 0);
}

TEST_F(DrawRects, FocusRectIsDottedAndDrawingItTwiceRestores) {
  PixelTarget target(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) target.At(x, y) = 0x102030 + uint32_t(x * 8 + y);
  std::vector<uint32_t> before = target.memory;
  RECT rect = {1, 1, 7, 7};
  EXPECT_TRUE(DrawFocusRect(target.dc, &rect));
  int inverted = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      uint32_t original = 0x102030 + uint32_t(x * 8 + y);
      bool border = (x == 1 || x == 6 || y == 1 || y == 6) && x >= 1 && x <= 6 && y >= 1 && y <= 6;
      if (!border) {
        EXPECT_EQ(target.At(x, y), original) << x << "," << y;
      } else if (target.At(x, y) != original) {
        EXPECT_EQ(target.At(x, y), original ^ 0xFFFFFF);
        ++inverted;
      }
    }
  EXPECT_EQ(inverted, 10);  // every other pixel of the 20-pixel ring
  EXPECT_NE(target.At(1, 1) == 0x102030 + 9u, target.At(2, 1) == 0x102030 + 17u);  // dotted
  EXPECT_TRUE(DrawFocusRect(target.dc, &rect));
  EXPECT_EQ(target.memory, before);

  // Thin rectangles too: no pixel is inverted twice within one call.
  for (RECT thin : {RECT{2, 2, 3, 7}, RECT{1, 4, 7, 5}, RECT{1, 4, 7, 6}}) {
    DrawFocusRect(target.dc, &thin);
    DrawFocusRect(target.dc, &thin);
    EXPECT_EQ(target.memory, before);
  }
  RECT thin = {2, 2, 3, 7};
  DrawFocusRect(target.dc, &thin);
  EXPECT_NE(target.memory, before);
}

// The dots sit where target x + y is even, wherever the origin puts the
// rectangle, and only inside the clip.
TEST_F(DrawRects, FocusRectIsClippedAndItsDotsFollowTheTarget) {
  struct Case {
    int originX, originY;
    std::vector<RECT> clip;
    RECT allowed;  // target coordinates
  };
  const Case cases[] = {
      {0, 0, {}, {1, 1, 7, 7}},
      {1, 0, {}, {2, 1, 8, 7}},
      {-1, 2, {}, {0, 3, 6, 9}},  // the bottom side falls off the target
      {0, 0, {{0, 0, 4, 8}, {5, 0, 8, 3}}, {1, 1, 7, 7}},
  };
  for (const Case& c : cases) {
    PixelTarget target(8, 8, c.clip, c.originX, c.originY);
    target.Fill(0);
    RECT rect = {1, 1, 7, 7};
    EXPECT_TRUE(DrawFocusRect(target.dc, &rect));
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        const RECT& a = c.allowed;
        bool ring = x >= a.left && x < a.right && y >= a.top && y < a.bottom &&
                    (x == a.left || x == a.right - 1 || y == a.top || y == a.bottom - 1);
        bool visible = c.clip.empty();
        for (const RECT& r : c.clip) visible |= x >= r.left && x < r.right && y >= r.top && y < r.bottom;
        uint32_t expected = ring && visible && (x + y) % 2 == 0 ? 0xFFFFFFu : 0u;
        EXPECT_EQ(target.At(x, y), expected) << "origin " << c.originX << "," << c.originY << " at " << x << "," << y;
      }
    EXPECT_EQ(target.WritesOutside({0, 0, 8, 8}), 0);
  }
}

TEST_F(DrawRects, EdgeAdjustsTheRectangleWhenThereIsNothingToDrawOn) {
  PixelTarget target(8, 8, {{0, 0, 0, 0}});
  RECT rect = {1, 1, 7, 7};
  EXPECT_TRUE(DrawEdge(target.dc, &rect, EDGE_SUNKEN, BF_RECT | BF_MIDDLE | BF_ADJUST));
  EXPECT_EQ(rect.left, 3);
  EXPECT_EQ(rect.top, 3);
  EXPECT_EQ(rect.right, 5);
  EXPECT_EQ(rect.bottom, 5);
  EXPECT_EQ(target.WritesOutside({0, 0, 0, 0}), 0);
}

TEST_F(DrawRects, EtchedEdgeIsAShadowLineWithAHighlightInside) {
  PixelTarget target(8, 8);
  RECT rect = {0, 0, 8, 8};
  EXPECT_TRUE(DrawEdge(target.dc, &rect, EDGE_ETCHED, BF_RECT));
  uint32_t shadow = Sys(COLOR_BTNSHADOW), highlight = Sys(COLOR_BTNHIGHLIGHT);
  ExpectProbes(target,
               {// outer ring: shadow top and left, highlight bottom and right (which own the corners)
                {0, 0, shadow}, {4, 0, shadow}, {0, 4, shadow}, {6, 0, shadow}, {0, 6, shadow},
                {7, 4, highlight}, {4, 7, highlight}, {7, 0, highlight}, {0, 7, highlight}, {7, 7, highlight},
                // inner ring: highlight top and left, shadow bottom and right
                {1, 1, highlight}, {4, 1, highlight}, {1, 4, highlight}, {6, 4, shadow}, {4, 6, shadow},
                {6, 1, shadow}, {1, 6, shadow},
                // no BF_MIDDLE: the inside is untouched
                {2, 2, kMarker}, {5, 5, kMarker}},
               "EDGE_ETCHED");
  EXPECT_EQ(target.WritesOutside(rect), 0);
}

TEST_F(DrawRects, EdgeKindsUseTheClassicColours) {
  struct Case {
    UINT edge, flags;
    uint32_t outerTop, outerBottom, innerTop, innerBottom;
  } cases[] = {
      {EDGE_RAISED, BF_RECT, Sys(COLOR_3DLIGHT), Sys(COLOR_3DDKSHADOW), Sys(COLOR_BTNHIGHLIGHT), Sys(COLOR_BTNSHADOW)},
      {EDGE_SUNKEN, BF_RECT, Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNHIGHLIGHT), Sys(COLOR_3DDKSHADOW), Sys(COLOR_3DLIGHT)},
      {EDGE_BUMP, BF_RECT, Sys(COLOR_3DLIGHT), Sys(COLOR_3DDKSHADOW), Sys(COLOR_3DDKSHADOW), Sys(COLOR_3DLIGHT)},
      {EDGE_SUNKEN, BF_RECT | BF_FLAT, Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNFACE),
       Sys(COLOR_BTNFACE)},
      {EDGE_SUNKEN, BF_RECT | BF_MONO, Sys(COLOR_WINDOWFRAME), Sys(COLOR_WINDOWFRAME), Sys(COLOR_WINDOW),
       Sys(COLOR_WINDOW)},
  };
  for (const Case& c : cases) {
    PixelTarget target(8, 8);
    RECT rect = {0, 0, 8, 8};
    DrawEdge(target.dc, &rect, c.edge, c.flags);
    ExpectProbes(target, {{3, 0, c.outerTop}, {0, 3, c.outerTop}, {3, 7, c.outerBottom}, {7, 3, c.outerBottom},
                          {3, 1, c.innerTop}, {1, 3, c.innerTop}, {3, 6, c.innerBottom}, {6, 3, c.innerBottom},
                          {3, 3, kMarker}},
                 "edge");
  }
}

TEST_F(DrawRects, EdgeSidesMiddleAndAdjust) {
  struct Case {
    UINT edge, flags;
    RECT adjusted;
    std::vector<Probe> probes;
  } cases[] = {
      {EDGE_SUNKEN, BF_RECT | BF_ADJUST, {2, 2, 6, 6}, {{3, 3, kMarker}}},
      {EDGE_SUNKEN, BF_RECT | BF_MIDDLE | BF_ADJUST, {2, 2, 6, 6}, {{2, 2, Sys(COLOR_BTNFACE)}, {5, 5, Sys(COLOR_BTNFACE)}}},
      {BDR_RAISEDINNER, BF_RECT | BF_ADJUST, {1, 1, 7, 7}, {{0, 0, Sys(COLOR_BTNHIGHLIGHT)}, {1, 1, kMarker}}},
      {EDGE_RAISED, BF_TOPLEFT | BF_ADJUST, {2, 2, 8, 8}, {{7, 0, Sys(COLOR_3DLIGHT)}, {7, 7, kMarker}, {0, 7, Sys(COLOR_3DLIGHT)}}},
      {EDGE_RAISED, BF_BOTTOM | BF_ADJUST, {0, 0, 8, 6}, {{3, 0, kMarker}, {0, 7, Sys(COLOR_3DDKSHADOW)}, {0, 6, Sys(COLOR_BTNSHADOW)}}},
      {EDGE_RAISED, BF_RECT, {0, 0, 8, 8}, {}},  // no BF_ADJUST: the rectangle is kept
      {0, BF_RECT | BF_MIDDLE, {0, 0, 8, 8}, {{0, 0, Sys(COLOR_BTNFACE)}, {7, 7, Sys(COLOR_BTNFACE)}}},
  };
  for (const Case& c : cases) {
    PixelTarget target(8, 8);
    RECT rect = {0, 0, 8, 8};
    EXPECT_TRUE(DrawEdge(target.dc, &rect, c.edge, c.flags));
    EXPECT_EQ(rect.left, c.adjusted.left);
    EXPECT_EQ(rect.top, c.adjusted.top);
    EXPECT_EQ(rect.right, c.adjusted.right);
    EXPECT_EQ(rect.bottom, c.adjusted.bottom);
    ExpectProbes(target, c.probes, "sides");
    EXPECT_EQ(target.WritesOutside({0, 0, 8, 8}), 0);
  }
}

TEST_F(DrawRects, EdgeIsClippedAndRespectsTheOrigin) {
  PixelTarget target(8, 8, {{0, 0, 8, 4}}, 2, 2);
  RECT rect = {-1, -1, 5, 5};
  EXPECT_TRUE(DrawEdge(target.dc, &rect, EDGE_ETCHED, BF_RECT | BF_MIDDLE | BF_ADJUST));
  EXPECT_EQ(rect.left, 1);
  EXPECT_EQ(rect.bottom, 3);
  EXPECT_EQ(target.At(1, 1), Sys(COLOR_BTNSHADOW));
  EXPECT_EQ(target.At(2, 2), Sys(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(target.WritesOutside({1, 1, 7, 4}), 0);
  EXPECT_FALSE(DrawEdge(nullptr, &rect, EDGE_ETCHED, BF_RECT));
  EXPECT_FALSE(DrawEdge(target.dc, nullptr, EDGE_ETCHED, BF_RECT));
}

}  // namespace
