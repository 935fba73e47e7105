// Pixel -> colour table index for the indexed DIB formats.
#include "gdi/palette.h"

#include <algorithm>

namespace gdi {
namespace {

constexpr int kCacheBits = 16;
constexpr uint32_t kCacheValid = 0x01000000;  // colours have 24 bits; this marks a filled slot

uint8_t ExactIndex(const ColorIndexer& indexer, uint32_t color) {
  unsigned slot = ColorSlot(color);
  while (indexer.keys[slot] != color) {
    // Every colour of the bitmap is in the table; an empty slot means the
    // pixels changed since the table was built, and index 0 is as good as any.
    if (indexer.keys[slot] == 0xFFFFFFFFu) return 0;
    slot = (slot + 1) & (kColorSetSlots - 1);
  }
  return indexer.values[slot];
}

// Nearest entry by squared distance, searching outwards from the pixel's green
// and stopping once the green difference alone exceeds the best distance.
uint8_t NearestIndex(const ColorIndexer& indexer, uint32_t color) {
  int r = (color >> 16) & 0xFF, g = (color >> 8) & 0xFF, b = color & 0xFF;
  const std::vector<ColorIndexer::Entry>& entries = indexer.byGreen;
  int count = int(entries.size());
  int best = 1 << 30;
  uint8_t bestIndex = 0;
  auto consider = [&](const ColorIndexer::Entry& e) {
    int dr = e.r - r, dg = e.g - g, db = e.b - b;
    int distance = dr * dr + dg * dg + db * db;
    // Ties go to the lower table index, so the answer does not depend on search order.
    if (distance < best || (distance == best && e.index < bestIndex)) {
      best = distance;
      bestIndex = e.index;
    }
  };
  int up = indexer.greenStart[g], down = up - 1;
  while (up < count || down >= 0) {
    if (up < count) {
      int dg = entries[up].g - g;
      if (dg * dg > best) up = count;
      else consider(entries[up++]);
    }
    if (down >= 0) {
      int dg = g - entries[down].g;
      if (dg * dg > best) down = -1;
      else consider(entries[down--]);
    }
  }
  return bestIndex;
}

uint8_t CachedNearestIndex(ColorIndexer* indexer, uint32_t color) {
  unsigned slot = (color * 0x9E3779B1u) >> (32 - kCacheBits);
  if (indexer->cacheKeys[slot] == (color | kCacheValid)) return indexer->cacheValues[slot];
  uint8_t index = NearestIndex(*indexer, color);
  indexer->cacheKeys[slot] = color | kCacheValid;
  indexer->cacheValues[slot] = index;
  return index;
}

}  // namespace

void InitColorIndexer(const ColorTable& table, ColorIndexer* indexer) {
  indexer->table = &table;
  if (table.kind == TableKind::Exact) {
    indexer->keys.assign(kColorSetSlots, 0xFFFFFFFFu);
    indexer->values.assign(kColorSetSlots, 0);
    for (int i = 0; i < table.used; ++i) {
      unsigned slot = ColorSlot(table.colors[i]);
      while (indexer->keys[slot] != 0xFFFFFFFFu) slot = (slot + 1) & (kColorSetSlots - 1);
      indexer->keys[slot] = table.colors[i];
      indexer->values[slot] = uint8_t(i);
    }
  } else if (table.kind == TableKind::Quantized) {
    indexer->byGreen.clear();
    for (int i = 0; i < table.used; ++i) {
      uint32_t c = table.colors[i];
      indexer->byGreen.push_back({int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF), uint8_t(i)});
    }
    std::stable_sort(indexer->byGreen.begin(), indexer->byGreen.end(),
                     [](const ColorIndexer::Entry& a, const ColorIndexer::Entry& b) { return a.g < b.g; });
    int position = 0;
    for (int g = 0; g <= 256; ++g) {
      while (position < int(indexer->byGreen.size()) && indexer->byGreen[position].g < g) ++position;
      indexer->greenStart[g] = position;
    }
    indexer->cacheKeys.assign(size_t(1) << kCacheBits, 0);
    indexer->cacheValues.assign(size_t(1) << kCacheBits, 0);
  }
}

void IndexRow(ColorIndexer* indexer, const uint32_t* pixels, int count, uint8_t* indexes) {
  TableKind kind = indexer->table->kind;
  uint32_t last = 0xFFFFFFFFu;
  uint8_t lastIndex = 0;
  for (int x = 0; x < count; ++x) {
    uint32_t color = pixels[x] & 0xFFFFFF;
    if (color != last) {
      last = color;
      if (kind == TableKind::Exact) {
        lastIndex = ExactIndex(*indexer, color);
      } else if (kind == TableKind::Luminance) {
        unsigned luma = (77 * ((color >> 16) & 0xFF) + 150 * ((color >> 8) & 0xFF) + 29 * (color & 0xFF)) >> 8;
        lastIndex = luma >= 128 ? 1 : 0;
      } else {
        lastIndex = CachedNearestIndex(indexer, color);
      }
    }
    indexes[x] = lastIndex;
  }
}

}  // namespace gdi
