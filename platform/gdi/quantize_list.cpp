// Colour quantization of an image with few colours (a few thousand at most),
// from the colours themselves rather than cells of a histogram: the same
// greedy variance-minimising cuts, but a box can be cut between any two
// colours, so an image with one colour more than the table keeps all but two
// of them exact.
#include "palette.h"

#include <algorithm>
#include <vector>

namespace gdi {
namespace {

struct Point {
  int channel[3];  // red, green, blue
  int64_t count;
};

struct Totals {
  int64_t count = 0, sum[3] = {0, 0, 0}, squares = 0;
  void Add(const Point& p) {
    count += p.count;
    for (int c = 0; c < 3; ++c) {
      sum[c] += p.channel[c] * p.count;
      squares += int64_t(p.channel[c]) * p.channel[c] * p.count;
    }
  }
  double SquaredSumOverCount() const {
    double total = 0;
    for (int c = 0; c < 3; ++c) total += double(sum[c]) * double(sum[c]);
    return total / double(count);
  }
  double Variance() const { return count == 0 ? 0 : double(squares) - SquaredSumOverCount(); }
};

// A box is a range of the point list; cutting it reorders only that range.
struct Box {
  size_t begin = 0, end = 0;
  double variance = 0;
};

Totals TotalsOf(const std::vector<Point>& points, const Box& box) {
  Totals t;
  for (size_t i = box.begin; i < box.end; ++i) t.Add(points[i]);
  return t;
}

void SortAlong(std::vector<Point>* points, const Box& box, int axis) {
  std::sort(points->begin() + long(box.begin), points->begin() + long(box.end), [axis](const Point& a, const Point& b) {
    if (a.channel[axis] != b.channel[axis]) return a.channel[axis] < b.channel[axis];
    // A full order, so the result does not depend on the sort's stability.
    for (int c = 0; c < 3; ++c)
      if (a.channel[c] != b.channel[c]) return a.channel[c] < b.channel[c];
    return false;
  });
}

// Cuts box where the two parts keep the least total variance; the upper part
// goes to *upper. False when every point of the box is the same colour.
bool Cut(std::vector<Point>* points, Box* box, Box* upper) {
  Totals whole = TotalsOf(*points, *box);
  double bestScore = -1;
  int bestAxis = -1;
  size_t bestAt = 0;
  for (int axis = 0; axis < 3; ++axis) {
    SortAlong(points, *box, axis);
    Totals below;
    for (size_t i = box->begin; i + 1 < box->end; ++i) {
      below.Add((*points)[i]);
      if ((*points)[i].channel[axis] == (*points)[i + 1].channel[axis]) continue;
      Totals above = whole;
      above.count -= below.count;
      for (int c = 0; c < 3; ++c) above.sum[c] -= below.sum[c];
      double score = below.SquaredSumOverCount() + above.SquaredSumOverCount();
      if (score > bestScore) {
        bestScore = score;
        bestAxis = axis;
        bestAt = i + 1;
      }
    }
  }
  if (bestAxis < 0) return false;
  SortAlong(points, *box, bestAxis);
  *upper = *box;
  upper->begin = bestAt;
  box->end = bestAt;
  box->variance = TotalsOf(*points, *box).Variance();
  upper->variance = TotalsOf(*points, *upper).Variance();
  return true;
}

}  // namespace

int QuantizeColorList(const std::vector<ColorCount>& colors, int maxColors, uint32_t* table) {
  std::vector<Point> points;
  points.reserve(colors.size());
  for (const ColorCount& c : colors)
    points.push_back({{int(c.color >> 16 & 0xFF), int(c.color >> 8 & 0xFF), int(c.color & 0xFF)}, int64_t(c.count)});
  std::vector<Box> boxes(1);
  boxes[0].end = points.size();
  boxes[0].variance = TotalsOf(points, boxes[0]).Variance();
  while (int(boxes.size()) < maxColors) {
    size_t pick = 0;
    for (size_t i = 1; i < boxes.size(); ++i)
      if (boxes[i].variance > boxes[pick].variance) pick = i;
    if (boxes[pick].variance <= 0) break;
    Box upper;
    if (!Cut(&points, &boxes[pick], &upper)) {
      boxes[pick].variance = 0;
      continue;
    }
    boxes.push_back(upper);
  }
  int count = 0;
  for (const Box& box : boxes) {
    Totals t = TotalsOf(points, box);
    if (t.count == 0) continue;
    uint32_t mean[3];
    for (int c = 0; c < 3; ++c) mean[c] = uint32_t((t.sum[c] + t.count / 2) / t.count);
    table[count++] = mean[0] << 16 | mean[1] << 8 | mean[2];
  }
  return count;
}

}  // namespace gdi
