// Lloyd's iterations for a quantized table: each round gives every colour to
// its nearest table entry and moves each entry to the mean of what it got.
// Box cuts leave entries at the middle of their boxes, which is not where
// the pixels nearest to them are; rounds over the histogram's cells are
// cheap, and one over the pixels themselves resolves what a cell cannot (a
// cell is 8 levels a channel wide, about as wide as the gap between entries).
#include "palette.h"

#include <algorithm>

namespace gdi {
namespace {

constexpr int kCellRounds = 3;
constexpr int kPixelRounds = 2;
// About this many pixels, in whole rows spread evenly over the picture,
// stand for all of them in the rounds over pixels.
constexpr size_t kSamplePixels = size_t(1) << 18;

struct Gathered {
  int64_t count = 0;
  int64_t sums[3] = {0, 0, 0};
  void Add(uint32_t color, int64_t weight) {
    count += weight;
    for (int c = 0; c < 3; ++c) sums[c] += int64_t(color >> (16 - 8 * c) & 0xFF) * weight;
  }
};

// Moves each entry that gathered anything to the mean of it; false when none moved.
bool MoveToMeans(const std::vector<Gathered>& gathered, ColorTable* table) {
  bool moved = false;
  for (int i = 0; i < table->used; ++i) {
    const Gathered& g = gathered[size_t(i)];
    if (g.count == 0) continue;
    uint32_t mean = 0;
    for (int c = 0; c < 3; ++c) mean = mean << 8 | uint32_t((g.sums[c] + g.count / 2) / g.count);
    moved = moved || mean != table->colors[i];
    table->colors[i] = mean;
  }
  return moved;
}

}  // namespace

void RefineTable(const Bitmap& bitmap, const std::vector<WeightedColor>& cells, ColorTable* table) {
  if (table->used < 2) return;
  std::vector<Gathered> gathered(size_t(table->used));
  ColorIndexer indexer;
  std::vector<uint32_t> means(cells.size());
  std::vector<uint8_t> nearest(cells.size());
  for (size_t i = 0; i < cells.size(); ++i) {
    const WeightedColor& cell = cells[i];
    for (int c = 0; c < 3; ++c) means[i] = means[i] << 8 | uint32_t((cell.sums[c] + cell.count / 2) / cell.count);
  }
  for (int round = 0; round < kCellRounds; ++round) {
    InitColorIndexer(*table, &indexer);
    IndexRow(&indexer, means.data(), int(means.size()), nearest.data());
    std::fill(gathered.begin(), gathered.end(), Gathered());
    for (size_t i = 0; i < cells.size(); ++i) {
      Gathered& g = gathered[nearest[i]];
      g.count += cells[i].count;
      for (int c = 0; c < 3; ++c) g.sums[c] += cells[i].sums[c];
    }
    if (!MoveToMeans(gathered, table)) break;
  }
  size_t pixels = size_t(bitmap.width) * size_t(bitmap.height);
  int step = int(std::max<size_t>(1, pixels / kSamplePixels));
  step = std::min(step, bitmap.height);
  std::vector<uint8_t> indexes(size_t(bitmap.width));
  for (int round = 0; round < kPixelRounds; ++round) {
    InitColorIndexer(*table, &indexer);
    std::fill(gathered.begin(), gathered.end(), Gathered());
    for (int y = step / 2; y < bitmap.height; y += step) {
      const uint32_t* row = &bitmap.pixels[size_t(y) * size_t(bitmap.width)];
      IndexRow(&indexer, row, bitmap.width, indexes.data());
      for (int x = 0; x < bitmap.width; ++x) gathered[indexes[size_t(x)]].Add(row[x], 1);
    }
    if (!MoveToMeans(gathered, table)) break;
  }
}

}  // namespace gdi
