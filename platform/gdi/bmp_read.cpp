// ReadBmp: a BMP file into a new bitmap. Nothing is allocated before the
// headers are checked and the file holds pixel data in proportion to the
// bitmap it asks for, and the pixel data is read in pieces straight into the
// bitmap's rows, so the whole file is never in memory beside it.
#include "bmp_reader.h"

#include "bmp_header.h"
#include "dib_format.h"
#include "pixel_stores.h"
#include "rle_decode.h"
#include "gdi_internal.h"

#include <algorithm>
#include <cstring>

namespace gdi {
namespace {

// Rows are read this many bytes at a time (or one row, when a row is longer):
// the piece stays in the cache while it is decoded.
constexpr size_t kPiece = size_t(128) << 10;

// Bitmaps this large are written past the cache, which they would only flush.
constexpr uint64_t kStreamedBitmap = uint64_t(16) << 20;

HBITMAP Refuse(const char** reason, const char* why) {
  *reason = why;
  return nullptr;
}

// The bytes of a row's pixels, without the padding to a whole word.
uint64_t RowPixelBytes(int width, int bitCount) { return (uint64_t(width) * unsigned(bitCount) + 7) / 8; }

// Some writers leave out the padding of the file's last row: when only that
// is missing, the row's pixels are all there and it is decoded too.
bool ReadUnpaddedLastRow(BmpSource* source, const BmpLayout& layout, Bitmap* bitmap, const RowDecoder& decoder,
                         bool zero) {
  int scan = layout.height - 1;
  uint64_t rowBytes = RowPixelBytes(layout.width, layout.pixels.bitCount);
  uint64_t offset = layout.pixelOffset + uint64_t(scan) * DibStride(layout.width, layout.pixels.bitCount);
  size_t got = 0;
  const uint8_t* bits = source->Bytes(offset, size_t(rowBytes), &got);
  if (got < rowBytes) return false;
  uint32_t* row = &bitmap->pixels[size_t(layout.topDown ? scan : 0) * layout.width];
  if (zero) pages::PrepareToWrite(row, size_t(layout.width) * 4);
  DecodeRow(decoder, bits, layout.width, row);
  return true;
}

// Whole rows present are decoded; the rows after them stay black, or are
// made black when the bitmap's pixels are not the zeros of fresh pages.
const char* ReadUncompressed(BmpSource* source, const BmpLayout& layout, Bitmap* bitmap,
                             const RowDecoder& decoder, bool zero) {
  uint64_t stride = DibStride(layout.width, layout.pixels.bitCount);
  uint64_t rowsPresent = (source->Size() - layout.pixelOffset) / stride;
  int rows = rowsPresent < uint64_t(layout.height) ? int(rowsPresent) : layout.height;
  int rowsPerPiece = int(std::max<uint64_t>(1, kPiece / stride));
  int scan = 0;
  while (scan < rows) {
    int wanted = std::min(rowsPerPiece, rows - scan);
    size_t got = 0;
    const uint8_t* bits = source->Bytes(layout.pixelOffset + uint64_t(scan) * stride, size_t(wanted * stride), &got);
    int whole = int(got / stride);
    if (whole > 0 && zero) {
      int first = layout.topDown ? scan : layout.height - scan - whole;
      pages::PrepareToWrite(&bitmap->pixels[size_t(first) * layout.width], size_t(whole) * layout.width * 4);
    }
    for (int i = 0; i < whole; ++i, ++scan) {
      int y = layout.topDown ? scan : layout.height - 1 - scan;
      DecodeRow(decoder, bits + i * stride, layout.width, &bitmap->pixels[size_t(y) * layout.width]);
    }
    if (whole < wanted) break;  // the file shrank, or could not be read further
  }
  if (scan == layout.height - 1 && ReadUnpaddedLastRow(source, layout, bitmap, decoder, zero)) ++scan;
  if (decoder.streamed) StreamDone();
  if (!zero && scan < layout.height) {
    size_t first = layout.topDown ? size_t(scan) : 0;
    std::memset(&bitmap->pixels[first * layout.width], 0, size_t(layout.height - scan) * layout.width * 4);
  }
  return scan < layout.height ? "pixel data ends early; the missing rows are black" : nullptr;
}

}  // namespace

HBITMAP ReadBmp(BmpSource* source, const char** reason) {
  const char* ignored;
  if (!reason) reason = &ignored;
  *reason = nullptr;
  if (!source) return Refuse(reason, "no data");
  size_t got = 0;
  const uint8_t* peek = source->Bytes(0, kBmpHeaderPeek, &got);
  size_t extent = BmpHeaderExtent(peek, got);
  const uint8_t* headers = extent <= got ? peek : source->Bytes(0, extent, &got);
  BmpLayout layout;
  if (!ReadBmpLayout(headers, got, source->Size(), &layout, reason)) return nullptr;
  RowDecoder decoder;
  if (!InitRowDecoder(layout.pixels, &decoder, reason)) return nullptr;
  decoder.streamed = uint64_t(layout.width) * uint64_t(layout.height) * 4 >= kStreamedBitmap;

  uint64_t available = source->Size() - layout.pixelOffset;
  uint64_t pixels = uint64_t(layout.width) * uint64_t(layout.height);
  bool compressed = layout.compression == BI_RLE8 || layout.compression == BI_RLE4;
  if (!compressed) {
    // At least half of the pixel data must be there (the last row's padding
    // need not be): a short file may not claim a bitmap far larger than what
    // it holds.
    unsigned __int128 needed =
        (unsigned __int128)DibStride(layout.width, layout.pixels.bitCount) * (unsigned)(layout.height - 1) +
        RowPixelBytes(layout.width, layout.pixels.bitCount);
    if ((unsigned __int128)available * 2 < needed) return Refuse(reason, "pixel data missing");
  } else if (available < 2) {
    return Refuse(reason, "no compressed data");
  }
  if (!BitmapSizeAllowed(layout.width, layout.height)) return Refuse(reason, "bitmap too large");
  if (compressed && pixels > kRlePixelsAlwaysAllowed && available < pixels / kRlePixelsPerStreamByte)
    return Refuse(reason, "RLE data too short for the bitmap's size");

  // Every pixel is written below, so the pages of a bitmap freed just before
  // serve, already present.
  bool zero = false;
  HBITMAP handle = CreateBitmap(layout.width, layout.height, &zero);
  Bitmap* bitmap = LookupBitmap(handle);
  if (!bitmap) return Refuse(reason, "bitmap too large");
  if (compressed) {
    // The stream may write only some rows: the pages of the others stay untouched.
    *reason = DecodeRle(source, layout.pixelOffset, available, layout.pixels.bitCount, layout.pixels.palette,
                        layout.width, layout.height, bitmap->pixels.data(), zero ? RleGaps::Keep : RleGaps::Clear);
  } else {
    if (zero) pages::UseHugePages(bitmap->pixels.data(), bitmap->pixels.size() * 4);
    *reason = ReadUncompressed(source, layout, bitmap, decoder, zero);
  }
  return handle;
}

HBITMAP DecodeBmp(const unsigned char* data, size_t size, const char** reason) {
  if (!data) {
    if (reason) *reason = "no data";
    return nullptr;
  }
  MemoryBmpSource source(data, size);
  return ReadBmp(&source, reason);
}

}  // namespace gdi
