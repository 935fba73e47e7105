#include "gdi/palette.h"

#include <algorithm>

namespace gdi {

int DistinctColors(const Bitmap& bitmap, int limit, uint32_t* colors) {
  uint32_t slots[kColorSetSlots];
  std::fill(slots, slots + kColorSetSlots, 0xFFFFFFFFu);
  int count = 0;
  const uint32_t* pixel = bitmap.pixels.data();
  const uint32_t* end = pixel + size_t(bitmap.width) * bitmap.height;
  uint32_t last = 0xFFFFFFFFu;
  for (; pixel != end; ++pixel) {
    uint32_t color = *pixel & 0xFFFFFF;
    if (color == last) continue;  // paint images are mostly runs
    last = color;
    unsigned slot = ColorSlot(color);
    while (slots[slot] != 0xFFFFFFFFu && slots[slot] != color) slot = (slot + 1) & (kColorSetSlots - 1);
    if (slots[slot] == color) continue;
    slots[slot] = color;
    colors[count++] = color;
    if (count > limit) break;
  }
  return count;
}

void BuildColorTable(const Bitmap& bitmap, int entries, ColorTable* table) {
  *table = ColorTable();
  table->entries = entries;
  uint32_t distinct[257];
  int count = DistinctColors(bitmap, entries, distinct);
  if (count <= entries) {
    // Ascending 0x00RRGGBB: black first, white last, and one order for one image.
    std::sort(distinct, distinct + count);
    std::copy(distinct, distinct + count, table->colors);
    table->used = count;
    table->kind = TableKind::Exact;
  } else if (entries == 2) {
    // A one-bit save of a colour picture reads as monochrome.
    table->colors[0] = 0x000000;
    table->colors[1] = 0xFFFFFF;
    table->used = 2;
    table->kind = TableKind::Luminance;
  } else {
    table->used = QuantizeColors(bitmap, entries, table->colors);
    std::sort(table->colors, table->colors + table->used);
    table->kind = TableKind::Quantized;
  }
}

}  // namespace gdi
