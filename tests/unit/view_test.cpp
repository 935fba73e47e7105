// The canvas view: mouse points to image points, the scroll table, and the
// scroll ranges a paint sets.
#include <gtest/gtest.h>

#include "app_state.h"
#include "canvas.h"

namespace {

class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override { app = AppState(); }
};

LPARAM Position(int x, int y) {
  return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

TEST_F(ViewTest, MapMousePointSubtractsTheMarginAndAddsTheOffsets) {
  struct Case {
    int windowX, windowY;
    DWORD scrollX, scrollY;
    LONG x, y;
  };
  const Case cases[] = {
      {10, 10, 0, 0, 0, 0},
      {0, 0, 0, 0, -10, -10},
      {10, 10, 7, 3, 7, 3},
      {0xFFFF, 5, 0, 0, -11, -5},  // a low word of 0xFFFF is -1
      {0xFFFF, 0xFFFF, 20, 30, 9, 19},
      {0x7FFF, 0x7FFF, 0, 0, 32757, 32757},
      {0x8000, 10, 0, 0, -32778, 0},
      {5, 10, 0xFFFFFFFF, 0, -6, 0},  // the sum wraps as a 32-bit number
  };
  for (const Case& c : cases) {
    app.scrollX = c.scrollX;
    app.scrollY = c.scrollY;
    POINT point = MapMousePoint(Position(c.windowX, c.windowY));
    EXPECT_EQ(point.x, c.x) << c.windowX << ", " << c.windowY;
    EXPECT_EQ(point.y, c.y) << c.windowX << ", " << c.windowY;
  }
}

TEST_F(ViewTest, InsideMeansBothCoordinatesBelowTheSizeUnsigned) {
  struct Case {
    LONG x, y;
    bool inside;
  };
  app.imageWidth = 40;
  app.imageHeight = 30;
  const Case cases[] = {
      {0, 0, true}, {39, 29, true}, {40, 0, false}, {0, 30, false}, {-1, 0, false}, {0, -1, false},
      {-2147483647 - 1, 5, false},
  };
  for (const Case& c : cases) {
    POINT point = {c.x, c.y};
    EXPECT_EQ(IsInsideImage(point), c.inside) << c.x << ", " << c.y;
  }
  app.imageWidth = 0;
  app.imageHeight = 0;
  POINT origin = {0, 0};
  EXPECT_FALSE(IsInsideImage(origin));
}

TEST(ScrollStep, MovesOnlyForLineStepsAndThumbTracking) {
  struct Case {
    WORD code, thumb;
    DWORD position, maximum, expected;
  };
  const Case cases[] = {
      {SB_LINELEFT, 0, 5, 10, 4},
      {SB_LINELEFT, 0, 0, 10, 0},
      {SB_LINERIGHT, 0, 0, 1, 1},
      {SB_LINERIGHT, 0, 1, 1, 1},
      {SB_LINERIGHT, 0, 9, 0xFFFFFE0C, 10},  // compared unsigned: a wrapped maximum is large
      {SB_THUMBTRACK, 65535, 3, 10, 65535},  // the high word as it comes
      {SB_THUMBTRACK, 0, 3, 10, 0},
      {SB_PAGEUP, 0, 5, 10, 5},
      {SB_PAGEDOWN, 0, 5, 10, 5},
      {SB_THUMBPOSITION, 7, 5, 10, 5},
      {SB_TOP, 0, 5, 10, 5},
      {SB_BOTTOM, 0, 5, 10, 5},
      {SB_ENDSCROLL, 0, 5, 10, 5},
      {9, 0, 5, 10, 5},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScrollStep(c.code, c.thumb, c.position, c.maximum), c.expected)
        << "code " << c.code << " at " << c.position;
}

// The range is image minus view, wrapping; the bar shows only when the image
// is the larger, compared unsigned. A position beyond what the range allows is
// brought back: to the maximum, or to 0 when the bar is hidden.
TEST(ScrollRange, FromImageAndViewSizes) {
  struct Case {
    DWORD imageSize;
    int viewSize;
    DWORD maximum;
    bool shown;
    DWORD position, clamped;
  };
  const Case cases[] = {
      {0, 500, 0xFFFFFE0C, false, 0, 0},       // no image: 0 - 500 wrapped
      {500, 500, 0, false, 0, 0},              // exactly as wide as the view
      {501, 500, 1, true, 1, 1},               // one pixel wider
      {501, 500, 1, true, 0, 0},
      {800, 500, 300, true, 250, 250},
      {800, 500, 300, true, 400, 300},         // stranded beyond a new range
      {400, 500, 0xFFFFFF9C, false, 120, 0},   // the image fits: back to 0
      {400, 0, 400, true, 450, 400},           // no view at all
      {400, -5, 405, false, 10, 0},            // negative view: compared unsigned, no bar
  };
  for (const Case& c : cases) {
    ScrollBarRange range = ComputeScrollRange(c.imageSize, c.viewSize);
    EXPECT_EQ(range.maximum, c.maximum) << c.imageSize << " in " << c.viewSize;
    EXPECT_EQ(range.shown, c.shown) << c.imageSize << " in " << c.viewSize;
    EXPECT_EQ(ClampScrollPosition(c.position, range), c.clamped) << c.imageSize << " in " << c.viewSize;
  }
}

// The view is covered when the image, from the offsets the paint shows it
// at, reaches both of the view's far edges; the offsets themselves do not
// decide, since the paint brings one beyond the image back.
TEST_F(ViewTest, AnImageCoversTheViewOnlyWhenItIsAtLeastAsLarge) {
  struct Case {
    DWORD width, height, scrollX, scrollY;
    LONG viewWidth, viewHeight;
    bool covers;
  };
  const Case cases[] = {
      {500, 300, 0, 0, 500, 300, true},      // exactly the view
      {499, 300, 0, 0, 500, 300, false},     // a column short
      {500, 299, 0, 0, 500, 300, false},     // a row short
      {2000, 1500, 0, 0, 500, 300, true},
      {2000, 1500, 1500, 1200, 500, 300, true},  // scrolled to the far corner
      {2000, 1500, 1900, 0, 500, 300, true},     // an offset the paint brings back to 1500
      {500, 300, 40, 30, 500, 300, true},        // offsets on an image that fits go back to 0
      {50, 30, 0, 0, 500, 300, false},
      {0, 0, 0, 0, 500, 300, false},             // no image
      {50, 30, 0, 0, -5, 0, true},               // no view to cover
  };
  for (const Case& c : cases) {
    app.imageWidth = c.width;
    app.imageHeight = c.height;
    app.scrollX = c.scrollX;
    app.scrollY = c.scrollY;
    SIZE view = {c.viewWidth, c.viewHeight};
    EXPECT_EQ(ImageCoversView(view), c.covers)
        << c.width << " x " << c.height << " from " << c.scrollX << ", " << c.scrollY << " in " << c.viewWidth
        << " x " << c.viewHeight;
  }
}

TEST(ViewSize, IsTheClientAreaInsideTheMargins) {
  RECT client = {0, 0, 520, 300};
  SIZE view = ViewSize(client);
  EXPECT_EQ(view.cx, 500);
  EXPECT_EQ(view.cy, 280);
  RECT tiny = {0, 0, 15, 0};
  view = ViewSize(tiny);
  EXPECT_EQ(view.cx, -5);
  EXPECT_EQ(view.cy, -20);
}

}  // namespace
