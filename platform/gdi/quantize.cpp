// Colour quantization by greedy variance-minimising box cuts over a 5-bit
// colour histogram (Wu's method): each step splits the box of greatest
// variance at the plane that leaves the least total variance, and every box
// becomes the mean of the pixels in it.
#include "palette.h"

#include <cmath>
#include <vector>

namespace gdi {
namespace {

constexpr int kSide = 33;  // 32 cells per channel plus a zero border
constexpr int kCells = kSide * kSide * kSide;

inline int Cell(int r, int g, int b) { return (r * kSide + g) * kSide + b; }

struct Sums {
  int64_t count = 0, red = 0, green = 0, blue = 0, squares = 0;
};

struct Moments {
  std::vector<Sums> cells = std::vector<Sums>(kCells);
};

struct Box {
  int lo[3] = {0, 0, 0};  // exclusive
  int hi[3] = {32, 32, 32};  // inclusive
};

void Accumulate(Sums* into, const Sums& from, int sign) {
  into->count += sign * from.count;
  into->red += sign * from.red;
  into->green += sign * from.green;
  into->blue += sign * from.blue;
  into->squares += sign * from.squares;
}

// Turns the histogram into cumulative sums, so any box is eight lookups.
void Integrate(Moments* moments) {
  std::vector<Sums>& m = moments->cells;
  for (int axis = 0; axis < 3; ++axis)
    for (int r = 1; r < kSide; ++r)
      for (int g = 1; g < kSide; ++g)
        for (int b = 1; b < kSide; ++b) {
          int previous = axis == 0 ? Cell(r - 1, g, b) : axis == 1 ? Cell(r, g - 1, b) : Cell(r, g, b - 1);
          Accumulate(&m[Cell(r, g, b)], m[previous], 1);
        }
}

Sums Volume(const Moments& moments, const Box& box) {
  Sums total;
  for (int corner = 0; corner < 8; ++corner) {
    int r = corner & 4 ? box.hi[0] : box.lo[0];
    int g = corner & 2 ? box.hi[1] : box.lo[1];
    int b = corner & 1 ? box.hi[2] : box.lo[2];
    int highs = ((corner >> 2) & 1) + ((corner >> 1) & 1) + (corner & 1);
    Accumulate(&total, moments.cells[Cell(r, g, b)], (highs & 1) == 1 ? 1 : -1);
  }
  return total;
}

double SquaredSumOverCount(const Sums& s) {
  double r = double(s.red), g = double(s.green), b = double(s.blue);
  return (r * r + g * g + b * b) / double(s.count);
}

double Variance(const Moments& moments, const Box& box) {
  int cells = (box.hi[0] - box.lo[0]) * (box.hi[1] - box.lo[1]) * (box.hi[2] - box.lo[2]);
  if (cells <= 1) return 0;  // one cell cannot be cut further
  Sums s = Volume(moments, box);
  if (s.count == 0) return 0;
  return double(s.squares) - SquaredSumOverCount(s);
}

// Splits box at the best plane along any axis; the upper part goes to *upper.
bool Cut(const Moments& moments, Box* box, Box* upper) {
  Sums whole = Volume(moments, *box);
  double bestScore = -1;
  int bestAxis = -1, bestPlane = 0;
  for (int axis = 0; axis < 3; ++axis) {
    for (int plane = box->lo[axis] + 1; plane < box->hi[axis]; ++plane) {
      Box lower = *box;
      lower.hi[axis] = plane;
      Sums below = Volume(moments, lower);
      Sums above = whole;
      Accumulate(&above, below, -1);
      if (below.count == 0 || above.count == 0) continue;
      double score = SquaredSumOverCount(below) + SquaredSumOverCount(above);
      if (score > bestScore) {
        bestScore = score;
        bestAxis = axis;
        bestPlane = plane;
      }
    }
  }
  if (bestAxis < 0) return false;
  *upper = *box;
  upper->lo[bestAxis] = bestPlane;
  box->hi[bestAxis] = bestPlane;
  return true;
}

uint32_t MeanColor(const Moments& moments, const Box& box) {
  Sums s = Volume(moments, box);
  auto mean = [&](int64_t sum) { return uint32_t((sum + s.count / 2) / s.count); };
  return mean(s.red) << 16 | mean(s.green) << 8 | mean(s.blue);
}

}  // namespace

int QuantizeColors(const Bitmap& bitmap, int maxColors, uint32_t* colors) {
  Moments moments;
  // Squares come from a table: the pass stays a few adds per pixel.
  uint32_t squares[256];
  for (int v = 0; v < 256; ++v) squares[v] = uint32_t(v * v);
  Sums* cells = moments.cells.data();
  const uint32_t* pixel = bitmap.pixels.data();
  const uint32_t* end = pixel + size_t(bitmap.width) * bitmap.height;
  for (; pixel != end; ++pixel) {
    uint32_t color = *pixel;
    uint32_t r = (color >> 16) & 0xFF, g = (color >> 8) & 0xFF, b = color & 0xFF;
    Sums& s = cells[Cell(int(r >> 3) + 1, int(g >> 3) + 1, int(b >> 3) + 1)];
    s.count += 1;
    s.red += r;
    s.green += g;
    s.blue += b;
    s.squares += squares[r] + squares[g] + squares[b];
  }
  Integrate(&moments);

  std::vector<Box> boxes(maxColors);
  std::vector<double> variances(maxColors, 0.0);
  variances[0] = Variance(moments, boxes[0]);
  int count = 1;
  while (count < maxColors) {
    int pick = 0;
    for (int i = 1; i < count; ++i)
      if (variances[i] > variances[pick]) pick = i;
    if (variances[pick] <= 0) break;
    if (!Cut(moments, &boxes[pick], &boxes[count])) {
      variances[pick] = 0;
      continue;
    }
    variances[pick] = Variance(moments, boxes[pick]);
    variances[count] = Variance(moments, boxes[count]);
    ++count;
  }
  for (int i = 0; i < count; ++i) colors[i] = MeanColor(moments, boxes[i]);
  return count;
}

}  // namespace gdi
