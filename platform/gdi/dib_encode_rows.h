// One bitmap row (0x00RRGGBB) written as one row of an uncompressed DIB format.
#ifndef PLATFORM_GDI_DIB_ENCODE_ROWS_H
#define PLATFORM_GDI_DIB_ENCODE_ROWS_H

#include "dib_format.h"

#include <cstddef>
#include <cstdint>

namespace gdi {

// Direct-colour formats: writes width pixels and zero padding up to stride.
// stream: with stores that bypass the cache, for output too large to stay
// in it; EndStreamedRows must follow the last such row.
void EncodeDirectRow(DibFormat format, const uint32_t* pixels, int width, uint8_t* out, size_t stride,
                     bool stream = false);
void EndStreamedRows();
// Indexed formats from one index per byte: packs to bitCount and pads with zeros.
void PackIndexRow(const uint8_t* indexes, int width, int bitCount, uint8_t* out, size_t stride);
// One bit a pixel by brightness, white (1) from 128 of 255 up, then zero
// padding up to stride: the black-and-white table of a colour picture.
void EncodeBlackWhiteRow(const uint32_t* pixels, int width, uint8_t* out, size_t stride);
// The brightness rule, (77 red + 150 green + 29 blue) / 256 >= 128.
inline bool IsWhite(uint32_t color) {
  return 77 * (color >> 16 & 0xFF) + 150 * (color >> 8 & 0xFF) + 29 * (color & 0xFF) >= 32768;
}

}  // namespace gdi

#endif
