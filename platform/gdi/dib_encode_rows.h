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

}  // namespace gdi

#endif
