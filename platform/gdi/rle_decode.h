// BI_RLE8 and BI_RLE4 streams decoded into bitmap pixels.
#ifndef PLATFORM_GDI_RLE_DECODE_H
#define PLATFORM_GDI_RLE_DECODE_H

#include "bmp_source.h"

#include <cstddef>
#include <cstdint>

namespace gdi {

// What becomes of the pixels a stream never reaches (after an early end of
// line, across a delta, past an early end of bitmap): they keep their value,
// untouched, which in a new bitmap on fresh pages is black, as readers
// commonly leave them; or they are made black, for pixels that still hold
// what an earlier bitmap left.
enum class RleGaps { Keep, Clear };

// Decodes a bottom-up stream of a width x height image (bitCount 4 or 8) into
// pixels (top-down rows of width), looking colours up in a 256-entry palette.
// The stream is the length bytes of source from offset, taken in pieces as
// the decoding reaches them. Runs that go past the end of a row are cut
// there; anything past the last row ends the decoding. Returns null when the
// stream ended with end-of-bitmap, else why it stopped early.
const char* DecodeRle(BmpSource* source, uint64_t offset, uint64_t length, int bitCount,
                      const uint32_t palette[256], int width, int height, uint32_t* pixels, RleGaps gaps);

// The same for a stream held in memory.
const char* DecodeRle(const uint8_t* data, size_t size, int bitCount, const uint32_t palette[256], int width,
                      int height, uint32_t* pixels, RleGaps gaps);

}  // namespace gdi

#endif
