// The frame's size and position on the screen.
#include <gtest/gtest.h>

#include "app.h"

namespace {

// Divided by 100 first, then multiplied, in doubles, and rounded to nearest
// with ties to even.
TEST(PercentOf, RoundsTheProductOfTheQuotient) {
  struct Case {
    int value, percent, expected;
  };
  const Case cases[] = {
      {1366, 75, 1024},  // exactly 1024.5: the even neighbour
      {14, 75, 11},      // a little above 10.5
      {82, 75, 61},      // a little below 61.5
      {768, 70, 538},    // 537.6
      {1024, 75, 768},
      {0, 75, 0},
      {6, 75, 4},        // exactly 4.5: the even neighbour
      {38, 75, 28},      // exactly 28.5
      {-1366, 75, -1024},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PercentOf(c.value, c.percent), c.expected) << c.value << " * " << c.percent << "%";
}

// Both halves drop their remainder before the subtraction, which wraps.
TEST(CenterOffset, HalvesBothBeforeSubtracting) {
  struct Case {
    DWORD size, total, expected;
  };
  const Case cases[] = {
      {768, 1024, 128},
      {537, 1024, 244},
      {538, 768, 115},
      {1024, 1024, 0},
      {1025, 1024, 0},
      {1026, 1024, 0xFFFFFFFF},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CenterOffset(c.size, c.total), c.expected) << c.size << " in " << c.total;
}

TEST(FrameGeometry, OnA1024By768Screen) {
  int width = PercentOf(1024, 75);
  int height = PercentOf(768, 70);
  EXPECT_EQ(width, 768);
  EXPECT_EQ(height, 538);
  EXPECT_EQ(CenterOffset(width, 1024), 128u);
  EXPECT_EQ(CenterOffset(height, 768), 115u);
}

}  // namespace
