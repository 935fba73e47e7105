// The headers of a BMP file, read and checked field by field.
#ifndef PLATFORM_GDI_BMP_HEADER_H
#define PLATFORM_GDI_BMP_HEADER_H

#include "gdi/dib_decode_rows.h"

#include <cstddef>
#include <cstdint>

namespace gdi {

struct BmpLayout {
  int width = 0;
  int height = 0;         // rows, positive
  bool topDown = false;
  uint32_t compression = 0;  // BI_RGB, BI_RLE8, BI_RLE4 or BI_BITFIELDS
  DibPixelFormat pixels;     // bit count, masks and colour table
  size_t pixelOffset = 0;    // where the pixel data starts, within the file
};

// Reads everything before the pixel data. Returns false with a reason for a
// file that is not a BMP this reader takes, or whose headers do not fit it.
bool ReadBmpLayout(const uint8_t* data, size_t size, BmpLayout* layout, const char** reason);

}  // namespace gdi

#endif
