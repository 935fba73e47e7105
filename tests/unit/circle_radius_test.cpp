// The radius DrawCircle draws with.
#include <gtest/gtest.h>

#include "canvas.h"

namespace {

TEST(CircleRadius, RoundsTheDistanceToTheNearestWhole) {
  struct Case {
    LONG cx, cy, px, py, radius;
  };
  const Case cases[] = {
      {0, 0, 3, 4, 5}, {0, 0, 1, 1, 1}, {0, 0, 2, 2, 3}, {0, 0, 1, 2, 2}, {0, 0, 0, 0, 0},
      {10, 10, 7, 6, 5}, {-5, -5, -5, 5, 10}, {100, 100, 0, 100, 100},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CircleRadius(c.cx, c.cy, c.px, c.py), c.radius)
        << "(" << c.cx << ", " << c.cy << ") through (" << c.px << ", " << c.py << ")";
}

}  // namespace
