// DecodeBmp: a BMP file's bytes into a new bitmap. Nothing is allocated before
// the headers are checked and the file holds pixel data in proportion to the
// bitmap it asks for.
#include "bmp_reader.h"

#include "gdi/bmp_header.h"
#include "gdi/dib_format.h"
#include "gdi/rle_decode.h"
#include "gdi_internal.h"

namespace gdi {
namespace {

HBITMAP Refuse(const char** reason, const char* why) {
  *reason = why;
  return nullptr;
}

// Whole rows present are decoded; the rows after them stay black.
const char* DecodeUncompressed(const BmpLayout& layout, const uint8_t* bits, size_t size, Bitmap* bitmap,
                               const RowDecoder& decoder) {
  uint64_t stride = DibStride(layout.width, layout.pixels.bitCount);
  uint64_t rowsPresent = size / stride;
  int rows = rowsPresent < uint64_t(layout.height) ? int(rowsPresent) : layout.height;
  for (int scan = 0; scan < rows; ++scan) {
    int y = layout.topDown ? scan : layout.height - 1 - scan;
    DecodeRow(decoder, bits + scan * stride, layout.width, &bitmap->pixels[size_t(y) * layout.width]);
  }
  return rows < layout.height ? "pixel data ends early; the missing rows are black" : nullptr;
}

}  // namespace

HBITMAP DecodeBmp(const unsigned char* data, size_t size, const char** reason) {
  const char* ignored;
  if (!reason) reason = &ignored;
  *reason = nullptr;
  if (!data) return Refuse(reason, "no data");
  BmpLayout layout;
  if (!ReadBmpLayout(data, size, &layout, reason)) return nullptr;
  RowDecoder decoder;
  if (!InitRowDecoder(layout.pixels, &decoder, reason)) return nullptr;

  const uint8_t* bits = data + layout.pixelOffset;
  size_t available = size - layout.pixelOffset;
  bool compressed = layout.compression == BI_RLE8 || layout.compression == BI_RLE4;
  if (!compressed) {
    // At least half of the rows must be there: a short file may not claim a
    // bitmap far larger than what it holds.
    unsigned __int128 needed =
        (unsigned __int128)DibStride(layout.width, layout.pixels.bitCount) * (unsigned)layout.height;
    if ((unsigned __int128)available * 2 < needed) return Refuse(reason, "pixel data missing");
  } else if (available < 2) {
    return Refuse(reason, "no compressed data");
  }

  HBITMAP handle = CreateBitmap(layout.width, layout.height);
  Bitmap* bitmap = LookupBitmap(handle);
  if (!bitmap) return Refuse(reason, "bitmap too large");
  if (compressed) {
    *reason = DecodeRle(bits, available, layout.pixels.bitCount, layout.pixels.palette, layout.width,
                        layout.height, bitmap->pixels.data());
  } else {
    *reason = DecodeUncompressed(layout, bits, available, bitmap, decoder);
  }
  return handle;
}

}  // namespace gdi
