// Colour quantization by greedy variance-minimising box cuts over a 5-bit
// colour histogram (Wu's method): each step splits the box of greatest
// variance at the plane that leaves the least total variance, and every box
// becomes the mean of the pixels in it. The means are then refined as
// nearest-colour clusters of the histogram's cells (RefineColors).
#include "palette.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <emmintrin.h>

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

// The pass over the pixels counts into tallies of 32-bit sums, so that all
// 32768 of them fit in a core's second-level cache: per cell the blue,
// green and red sums and the count, 16 bytes added as one vector, and apart
// the sum of squared offsets from the cell's corner (at most 3 * 49 a
// pixel). None can overflow within this many pixels.
constexpr size_t kPixelsPerPass = size_t(1) << 24;

struct alignas(16) Tally {
  uint32_t lanes[4];  // blue, green, red, count
};

struct Tallies {
  std::vector<Tally> sums = std::vector<Tally>(size_t(1) << 15);
  std::vector<uint32_t> spreads = std::vector<uint32_t>(size_t(1) << 15);
};

// Squared offsets of a colour from its cell's corner, by the low 3 bits of
// each channel.
struct Spreads {
  uint8_t of[512];
  constexpr Spreads() : of() {
    for (int i = 0; i < 512; ++i) of[i] = uint8_t((i >> 6) * (i >> 6) + (i >> 3 & 7) * (i >> 3 & 7) + (i & 7) * (i & 7));
  }
};
constexpr Spreads kSpreads;

void CountCells(const uint32_t* pixel, const uint32_t* end, Tallies* tallies) {
  __m128i* sums = reinterpret_cast<__m128i*>(tallies->sums.data());
  uint32_t* spreads = tallies->spreads.data();
  const __m128i zero = _mm_setzero_si128(), one = _mm_setr_epi32(0, 0, 0, 1);
  for (; pixel != end; ++pixel) {
    uint32_t color = *pixel & 0xFFFFFF;
    uint32_t cell = (color >> 9 & 0x7C00) | (color >> 6 & 0x3E0) | (color >> 3 & 0x1F);
    __m128i channels = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(color)), zero), zero);
    sums[cell] = _mm_add_epi32(sums[cell], _mm_or_si128(channels, one));
    spreads[cell] += kSpreads.of[(color >> 10 & 0x1C0) | (color >> 5 & 0x38) | (color & 7)];
  }
}

// Adds the tallies to the moments (each 1 up in every channel, past the zero
// border) and clears them. A channel's squares follow from its sum: with
// v = 8c + d, the sum of v^2 is 16c * sum(v) - 64c^2 * count + sum(d^2).
void AddCells(Tallies* tallies, Moments* moments) {
  for (int r = 0; r < 32; ++r)
    for (int g = 0; g < 32; ++g)
      for (int b = 0; b < 32; ++b) {
        size_t cell = size_t(r << 10 | g << 5 | b);
        const uint32_t* t = tallies->sums[cell].lanes;
        if (t[3] == 0) continue;
        int64_t blue = t[0], green = t[1], red = t[2], n = t[3];
        Sums& s = moments->cells[Cell(r + 1, g + 1, b + 1)];
        s.count += n;
        s.red += red;
        s.green += green;
        s.blue += blue;
        s.squares += int64_t(tallies->spreads[cell]) + 16 * (r * red + g * green + b * blue) -
                     64 * (int64_t(r) * r + int64_t(g) * g + int64_t(b) * b) * n;
        tallies->sums[cell] = Tally();
        tallies->spreads[cell] = 0;
      }
}

}  // namespace

int QuantizeColors(const Bitmap& bitmap, int maxColors, uint32_t* colors, std::vector<WeightedColor>* cells) {
  Moments moments;
  Tallies tallies;
  const uint32_t* pixel = bitmap.pixels.data();
  const uint32_t* end = pixel + size_t(bitmap.width) * bitmap.height;
  while (pixel != end) {
    const uint32_t* stop = size_t(end - pixel) > kPixelsPerPass ? pixel + kPixelsPerPass : end;
    CountCells(pixel, stop, &tallies);
    AddCells(&tallies, &moments);
    pixel = stop;
  }
  cells->clear();
  for (const Sums& s : moments.cells)
    if (s.count) cells->push_back({s.count, {s.red, s.green, s.blue}});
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
