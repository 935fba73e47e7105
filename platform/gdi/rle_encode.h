// Run-length encoding of indexed rows as BI_RLE8 and BI_RLE4 streams.
#ifndef PLATFORM_GDI_RLE_ENCODE_H
#define PLATFORM_GDI_RLE_ENCODE_H

#include <cstddef>
#include <cstdint>
#include <memory>

namespace gdi {

// Where a stream goes: bytes[0..size). The encoders write without checks
// into room that RleReserve made for the whole bitmap.
struct RleSink {
  std::unique_ptr<uint8_t[]> bytes;
  size_t size = 0;
};

// Room for the longest stream of a width x height bitmap; false when it
// cannot be had. The room is left uninitialised, so only the pages the
// stream reaches are ever touched.
bool RleReserve(RleSink* sink, int width, int height);
// One row of indexes (one per byte, low 4 bits for RLE4), without its end code.
void RleEncodeRow8(const uint8_t* indexes, int width, RleSink* sink);
void RleEncodeRow4(const uint8_t* indexes, int width, RleSink* sink);
// The escapes that end a row and the bitmap.
void RleEndOfLine(RleSink* sink);
void RleEndOfBitmap(RleSink* sink);

}  // namespace gdi

#endif
