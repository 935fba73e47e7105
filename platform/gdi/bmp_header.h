// The headers of a BMP file, read and checked field by field.
#ifndef PLATFORM_GDI_BMP_HEADER_H
#define PLATFORM_GDI_BMP_HEADER_H

#include "dib_decode_rows.h"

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

// The first bytes of a file that tell how far its headers can reach.
constexpr size_t kBmpHeaderPeek = 18;

// From the first kBmpHeaderPeek bytes (or the whole file when shorter): how
// many bytes from the start hold every header and the colour table, at most
// about 1.2 KB. That many bytes, or the whole file when it is shorter, are
// all that ReadBmpLayout needs to see.
size_t BmpHeaderExtent(const uint8_t* first, size_t size);

// Reads everything before the pixel data from the file's first size bytes,
// which hold at least BmpHeaderExtent of them or the whole file; fileSize is
// the whole file's length. Returns false with a reason for a file that is not
// a BMP this reader takes, or whose headers do not fit it.
bool ReadBmpLayout(const uint8_t* data, size_t size, uint64_t fileSize, BmpLayout* layout, const char** reason);

}  // namespace gdi

#endif
