// Pixel -> colour table index for the indexed DIB formats.
#include "palette.h"

#include "dib_encode_rows.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace gdi {
namespace {

constexpr uint32_t kNoBlock = 0xFFFFFFFFu;

uint8_t ExactIndex(const ColorIndexer& indexer, uint32_t color) {
  unsigned slot = ColorSlot(color);
  while (indexer.keys[slot] != color) {
    // The table is made for these very pixels, so every colour is in it; an
    // empty slot would be a fault of ours, and index 0 keeps it harmless.
    if (indexer.keys[slot] == 0xFFFFFFFFu) return 0;
    slot = (slot + 1) & (kColorSetSlots - 1);
  }
  return indexer.values[slot];
}

inline int Channel(uint32_t color, int c) { return int(color >> (16 - 8 * c) & 0xFF); }

// Squared distances from an entry to the nearest and the farthest colour of
// the box lo..hi (inclusive, per channel).
void BoxDistances(uint32_t entry, const int lo[3], const int hi[3], int* nearest, int* farthest) {
  *nearest = 0;
  *farthest = 0;
  for (int c = 0; c < 3; ++c) {
    int v = Channel(entry, c);
    int near = v < lo[c] ? lo[c] - v : v > hi[c] ? v - hi[c] : 0;
    int far = std::max(v - lo[c], hi[c] - v);
    *nearest += near * near;
    *farthest += far * far;
  }
}

// The entries among candidates that can be nearest to some colour of the box:
// an entry whose nearest point of the box is farther than another entry's
// farthest point never wins there. Kept in table order, so ties still go to
// the lower index.
void Candidates(const ColorTable& table, const uint8_t* candidates, int count, const int lo[3], const int hi[3],
                std::vector<uint8_t>* out) {
  int nearest[256];
  int bound = 1 << 30;
  for (int i = 0; i < count; ++i) {
    int farthest;
    BoxDistances(table.colors[candidates[i]], lo, hi, &nearest[i], &farthest);
    bound = std::min(bound, farthest);
  }
  for (int i = 0; i < count; ++i)
    if (nearest[i] <= bound) out->push_back(candidates[i]);
}

// The 64 answers of the 4x4x4 cell holding color, from its region's candidates.
uint32_t BuildCell(ColorIndexer* indexer, uint32_t color) {
  const ColorTable& table = *indexer->table;
  int base[3], lo[3], hi[3];
  for (int c = 0; c < 3; ++c) {
    base[c] = Channel(color, c) & ~3;
    lo[c] = base[c];
    hi[c] = base[c] + 3;
  }
  int region = (base[0] >> 5) << 6 | (base[1] >> 5) << 3 | (base[2] >> 5);
  const uint8_t* regionList = indexer->regionEntries.data() + indexer->regionStart[region];
  int regionCount = indexer->regionStart[region + 1] - indexer->regionStart[region];
  std::vector<uint8_t> list;
  list.reserve(size_t(regionCount));
  Candidates(table, regionList, regionCount, lo, hi, &list);
  uint32_t offset = uint32_t(indexer->answers.size());
  indexer->answers.resize(offset + 64);
  uint8_t* answers = indexer->answers.data() + offset;
  if (list.size() == 1) {
    std::fill(answers, answers + 64, list[0]);
    return offset;
  }
  // Candidate by candidate over all 64 colours at once, in table order with a
  // strict comparison, so ties go to the lower index; the inner loop has no
  // branch and vectorizes.
  int best[64];
  uint8_t nearest[64] = {};
  std::fill(best, best + 64, 1 << 30);
  for (uint8_t index : list) {
    uint32_t e = table.colors[index];
    int dr = Channel(e, 0) - base[0], dg = Channel(e, 1) - base[1], db = Channel(e, 2) - base[2];
    for (int sub = 0; sub < 64; ++sub) {
      int r = dr - (sub >> 4), g = dg - (sub >> 2 & 3), b = db - (sub & 3);
      int distance = r * r + g * g + b * b;
      bool closer = distance < best[sub];
      best[sub] = closer ? distance : best[sub];
      nearest[sub] = closer ? index : nearest[sub];
    }
  }
  std::memcpy(answers, nearest, 64);
  return offset;
}

// The end of the run of pixels[x]'s colour (the top byte ignored).
int RunEnd(const uint32_t* pixels, int x, int count) {
  uint32_t color = pixels[x] & 0xFFFFFF;
  int end = x + 1;
#ifdef __SSE2__
  const __m128i mask = _mm_set1_epi32(0xFFFFFF), wanted = _mm_set1_epi32(int(color));
  for (; end + 4 <= count; end += 4) {
    __m128i four = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + end)), mask);
    int same = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(four, wanted)));
    if (same != 0xF) return end + __builtin_ctz(~same);
  }
#endif
  while (end < count && (pixels[end] & 0xFFFFFF) == color) ++end;
  return end;
}

inline uint32_t CellOf(uint32_t color) {
  return (color >> 6 & 0x3F000) | (color >> 4 & 0xFC0) | (color >> 2 & 0x3F);
}

inline uint32_t PlaceInCell(uint32_t color) {
  return (color >> 12 & 0x30) | (color >> 6 & 0xC) | (color & 3);
}

void NearestRow(ColorIndexer* indexer, const uint32_t* pixels, int count, uint8_t* indexes) {
  uint32_t* blocks = indexer->cellBlocks.data();
  for (int x = 0; x < count; ++x) {
    uint32_t color = pixels[x];
    uint32_t cell = CellOf(color);
    uint32_t offset = blocks[cell];
    if (offset == kNoBlock) offset = blocks[cell] = BuildCell(indexer, color);
    indexes[x] = indexer->answers[offset + PlaceInCell(color)];
  }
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
    std::vector<uint8_t> all(size_t(table.used));
    for (int i = 0; i < table.used; ++i) all[size_t(i)] = uint8_t(i);
    indexer->regionStart.assign(1, 0);
    indexer->regionEntries.clear();
    for (int region = 0; region < 512; ++region) {
      int lo[3] = {(region >> 6) << 5, (region >> 3 & 7) << 5, (region & 7) << 5};
      int hi[3] = {lo[0] + 31, lo[1] + 31, lo[2] + 31};
      Candidates(table, all.data(), table.used, lo, hi, &indexer->regionEntries);
      indexer->regionStart.push_back(uint32_t(indexer->regionEntries.size()));
    }
    indexer->cellBlocks.assign(size_t(1) << 18, kNoBlock);
    indexer->answers.clear();
  }
}

void IndexRow(ColorIndexer* indexer, const uint32_t* pixels, int count, uint8_t* indexes) {
  TableKind kind = indexer->table->kind;
  if (kind == TableKind::Quantized) {
    NearestRow(indexer, pixels, count, indexes);
    return;
  }
  // Exact and black-and-white tables serve paint images, which are mostly
  // runs: one lookup a run, and the run filled at once.
  for (int x = 0; x < count;) {
    uint32_t color = pixels[x] & 0xFFFFFF;
    int end = RunEnd(pixels, x, count);
    uint8_t index = kind == TableKind::Exact ? ExactIndex(*indexer, color) : IsWhite(color) ? 1 : 0;
    std::memset(indexes + x, index, size_t(end - x));
    x = end;
  }
}

}  // namespace gdi
