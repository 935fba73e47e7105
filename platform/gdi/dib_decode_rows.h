// One row of an uncompressed DIB turned into bitmap pixels (0x00RRGGBB).
#ifndef PLATFORM_GDI_DIB_DECODE_ROWS_H
#define PLATFORM_GDI_DIB_DECODE_ROWS_H

#include "palette_lookup.h"

#include <cstdint>
#include <vector>

namespace gdi {

struct DibPixelFormat {
  int bitCount = 24;         // 1, 2, 4, 8, 16, 24 or 32
  uint32_t masks[3] = {};    // 16 and 32 bits: red, green, blue
  uint32_t palette[256] = {};  // 1 to 8 bits; entries past the file's table stay black
};

// What a row decode needs, worked out once per image.
struct RowDecoder {
  DibPixelFormat format;
  bool fast32 = false;           // 32 bits with the masks 0xFF0000 0xFF00 0xFF
  bool shuffle24 = false;        // 24 bits, and the processor has SSSE3's byte shuffle
  // 8, 24 and 32 bits: stores bypass the cache (set for bitmaps far larger
  // than it), and StreamDone (pixel_stores.h) follows the last row.
  bool streamed = false;
  PaletteLookup lookup;          // 8 bits
  std::vector<uint32_t> lut16;   // 16 bits: every pixel value's colour
  struct Channel { int shift = 0; int bits = 0; uint8_t scale[256] = {}; } channels[3];
};

// The bit counts each compression takes, the same for a BMP file and for
// SetDIBits: false with a reason when compression (BI_RGB, BI_RLE8, BI_RLE4
// or BI_BITFIELDS) cannot go with bitCount, or is run-length coded top-down.
bool CheckDibFormat(uint32_t compression, int bitCount, bool topDown, const char** reason);

// The masks that BI_RGB implies at 16 (5-5-5) and 32 bits.
void DefaultMasks(int bitCount, uint32_t masks[3]);

// Fails (with a reason) for masks that are not one run of bits each.
bool InitRowDecoder(const DibPixelFormat& format, RowDecoder* decoder, const char** reason);
// Reads width pixels from in, which holds at least the row's whole bytes.
void DecodeRow(const RowDecoder& decoder, const uint8_t* in, int width, uint32_t* out);

}  // namespace gdi

#endif
