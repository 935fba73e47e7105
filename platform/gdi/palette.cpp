#include "palette.h"

#include <algorithm>

namespace gdi {
namespace {

// Up to this many colours are reduced from the colours themselves.
constexpr int kFewColors = 4096;

}  // namespace

bool CountColors(const Bitmap& bitmap, int limit, std::vector<ColorCount>* colors) {
  colors->clear();
  unsigned slotCount = 16;
  while (slotCount < unsigned(limit) * 2) slotCount *= 2;
  const unsigned mask = slotCount - 1;
  int shift = 32;
  for (unsigned s = slotCount; s > 1; s >>= 1) --shift;
  std::vector<uint32_t> keys(slotCount, 0xFFFFFFFFu);
  std::vector<uint32_t> counts(slotCount, 0);
  const uint32_t* pixel = bitmap.pixels.data();
  const uint32_t* end = pixel + size_t(bitmap.width) * bitmap.height;
  int distinct = 0;
  while (pixel != end) {
    uint32_t color = *pixel & 0xFFFFFF;
    // Paint images are mostly runs: a run costs one lookup.
    const uint32_t* run = pixel + 1;
    while (run != end && (*run & 0xFFFFFF) == color) ++run;
    unsigned slot = (color * 0x9E3779B1u) >> shift;
    while (keys[slot] != color && keys[slot] != 0xFFFFFFFFu) slot = (slot + 1) & mask;
    if (keys[slot] != color) {
      if (++distinct > limit) {
        colors->clear();
        return false;
      }
      keys[slot] = color;
    }
    counts[slot] += uint32_t(run - pixel);
    pixel = run;
  }
  for (unsigned slot = 0; slot < slotCount; ++slot)
    if (keys[slot] != 0xFFFFFFFFu) colors->push_back({keys[slot], counts[slot]});
  std::sort(colors->begin(), colors->end(),
            [](const ColorCount& a, const ColorCount& b) { return a.color < b.color; });
  return true;
}

void BuildColorTable(const Bitmap& bitmap, int entries, ColorTable* table) {
  *table = ColorTable();
  table->entries = entries;
  std::vector<ColorCount> colors;
  // A one-bit save only needs to know whether the colours fit.
  bool few = CountColors(bitmap, entries == 2 ? 2 : kFewColors, &colors);
  if (few && int(colors.size()) <= entries) {
    // Ascending 0x00RRGGBB: black first, white last, and one order for one image.
    for (size_t i = 0; i < colors.size(); ++i) table->colors[i] = colors[i].color;
    table->used = int(colors.size());
    table->kind = TableKind::Exact;
  } else if (entries == 2) {
    // A one-bit save of a colour picture reads as monochrome.
    table->colors[0] = 0x000000;
    table->colors[1] = 0xFFFFFF;
    table->used = 2;
    table->kind = TableKind::Luminance;
  } else {
    table->kind = TableKind::Quantized;
    if (few) {
      table->used = QuantizeColorList(colors, entries, table->colors);
    } else {
      std::vector<WeightedColor> cells;
      table->used = QuantizeColors(bitmap, entries, table->colors, &cells);
      RefineTable(bitmap, cells, table);
    }
    std::sort(table->colors, table->colors + table->used);
  }
}

}  // namespace gdi
