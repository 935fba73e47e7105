// Colour tables for the indexed DIB formats, and the mapping of pixels to them.
#ifndef PLATFORM_GDI_PALETTE_H
#define PLATFORM_GDI_PALETTE_H

#include "gdi_internal.h"

#include <cstdint>
#include <vector>

namespace gdi {

enum class TableKind {
  Exact,       // the table holds every colour of the bitmap
  Luminance,   // two entries, black and white, chosen by brightness
  Quantized,   // a table chosen for the bitmap, pixels take the nearest entry
};

struct ColorTable {
  int entries = 0;  // 2, 16 or 256: the size of the format's table
  int used = 0;     // entries holding colours; the rest are 0
  TableKind kind = TableKind::Exact;
  uint32_t colors[256] = {};  // 0x00RRGGBB
};

// The table for a format of entries colours. The same pixels always give the
// same table, so a size query and the pixel read that follows agree.
void BuildColorTable(const Bitmap& bitmap, int entries, ColorTable* table);

// Turns pixels into indexes of one table.
struct ColorIndexer {
  const ColorTable* table = nullptr;
  // Exact tables: open-addressed colour -> index.
  std::vector<uint32_t> keys;
  std::vector<uint8_t> values;
  // Quantized tables: the nearest entry of every colour of a 4x4x4 cell,
  // worked out when a pixel first falls in that cell. cellBlocks holds, per
  // cell, the offset of its 64 answers in answers (kNoBlock until then).
  std::vector<uint32_t> cellBlocks;
  std::vector<uint8_t> answers;
  // Per 32x32x32 region, the entries that can be nearest to a colour in it.
  std::vector<uint32_t> regionStart;  // 513 offsets into regionEntries
  std::vector<uint8_t> regionEntries;
};

void InitColorIndexer(const ColorTable& table, ColorIndexer* indexer);
void IndexRow(ColorIndexer* indexer, const uint32_t* pixels, int count, uint8_t* indexes);

// Open-addressed set of at most limit colours; internal to the palette code.
constexpr int kColorSetSlots = 1024;
inline unsigned ColorSlot(uint32_t color) { return (color * 0x9E3779B1u) >> 22; }

// A colour of the bitmap and how many pixels have it.
struct ColorCount {
  uint32_t color;
  uint32_t count;
};

// Every distinct colour of the bitmap with its count, when there are at most
// limit of them; false (and colors cleared) when there are more.
bool CountColors(const Bitmap& bitmap, int limit, std::vector<ColorCount>* colors);

// A table of at most maxColors colours for an image with more than that many:
// from the colours themselves when they are few, else from a histogram of cells.
int QuantizeColorList(const std::vector<ColorCount>& colors, int maxColors, uint32_t* table);
// Pixels of nearly one colour: how many, and their channel sums (red, green, blue).
struct WeightedColor {
  int64_t count;
  int64_t sums[3];
};
// *cells gets the histogram's cells that hold pixels.
int QuantizeColors(const Bitmap& bitmap, int maxColors, uint32_t* colors, std::vector<WeightedColor>* cells);
// Moves the entries of a quantized table towards the pixels nearest to
// them (Lloyd's iterations over the cells, then over rows of the pixels).
void RefineTable(const Bitmap& bitmap, const std::vector<WeightedColor>& cells, ColorTable* table);

}  // namespace gdi

#endif
