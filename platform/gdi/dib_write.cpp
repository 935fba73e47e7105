// GetDIBits: a bitmap converted to one of the device-independent formats.
#include "dib_encode_rows.h"
#include "dib_format.h"
#include "indexed_cache.h"
#include "palette.h"
#include "rle_encode.h"
#include "gdi_internal.h"
#include "handles.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace gdi {
namespace {

// Pixel data of at least this size is written around the caches: it is
// more than a core's share of the last-level cache, so it would not stay
// there anyway, and each store that misses would first read its line.
constexpr uint64_t kStreamingBytes = uint64_t(8) << 20;

int Fail() {
  SetLastError(ERROR_INVALID_PARAMETER);
  return 0;
}

// With biBitCount 0 and no bits, Win32 describes the bitmap itself.
void DescribeBitmap(const Bitmap& bitmap, BITMAPINFOHEADER* header) {
  header->biWidth = bitmap.width;
  header->biHeight = bitmap.height;
  header->biPlanes = 1;
  header->biBitCount = 32;
  header->biCompression = BI_RGB;
  header->biSizeImage = uint32_t(DibStride(bitmap.width, 32) * uint64_t(bitmap.height));
  header->biClrUsed = 0;
  header->biClrImportant = 0;
}

void WriteColorArea(const DibRequest& request, const ColorTable& table, BITMAPINFO* info) {
  if (DibIsIndexed(request.format)) {
    for (int i = 0; i < table.entries; ++i) {
      uint32_t c = table.colors[i];
      RGBQUAD quad = {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), 0};
      std::memcpy(&info->bmiColors[i], &quad, sizeof quad);
    }
  } else if (DibHasMasks(request.format)) {
    uint32_t masks[3];
    DibMasks(request.format, masks);
    std::memcpy(info->bmiColors, masks, sizeof masks);
  }
  // The table written is the whole table the format has; 0 says so.
  info->bmiHeader.biClrUsed = 0;
  info->bmiHeader.biClrImportant = 0;
}

// The stream goes bottom row first, which walks the bitmap backwards; the
// hardware prefetcher follows each row forwards but finds the start of the
// next one late, so the start of that row is asked for ahead.
void PrefetchRow(const uint32_t* row, int width) {
  const char* bytes = reinterpret_cast<const char*>(row);
  size_t length = std::min<size_t>(size_t(width) * 4, 2048);
  for (size_t at = 0; at < length; at += 64) __builtin_prefetch(bytes + at);
}

// The RLE stream of the whole bitmap, bottom row first; false when there is
// no memory for it.
bool EncodeRle(const Bitmap& bitmap, const DibRequest& request, const ColorTable& table, RleSink* sink) {
  if (!RleReserve(sink, bitmap.width, bitmap.height)) return false;
  ColorIndexer indexer;
  InitColorIndexer(table, &indexer);
  std::vector<uint8_t> indexes(bitmap.width);
  for (int y = bitmap.height - 1; y >= 0; --y) {
    if (y > 0) PrefetchRow(&bitmap.pixels[size_t(y - 1) * bitmap.width], bitmap.width);
    IndexRow(&indexer, &bitmap.pixels[size_t(y) * bitmap.width], bitmap.width, indexes.data());
    if (request.format == DibFormat::Rle8) RleEncodeRow8(indexes.data(), bitmap.width, sink);
    else RleEncodeRow4(indexes.data(), bitmap.width, sink);
    if (y > 0) RleEndOfLine(sink);
  }
  RleEndOfBitmap(sink);
  return true;
}

void WriteUncompressedRows(const Bitmap& bitmap, const DibRequest& request, const ColorTable& table,
                           int start, int count, uint8_t* bits) {
  size_t stride = size_t(DibStride(request.width, request.bitCount));
  ColorIndexer indexer;
  std::vector<uint8_t> indexes;
  bool indexed = DibIsIndexed(request.format);
  // Rows beyond what the caches keep go around them (see EncodeDirectRow).
  const bool stream = uint64_t(stride) * uint64_t(count) >= kStreamingBytes;
  if (indexed) {
    InitColorIndexer(table, &indexer);
    indexes.resize(bitmap.width);
  }
  // The bitmap is read from its top row down whichever way the DIB's rows
  // go: the hardware prefetcher follows memory forwards, and a bottom-up
  // walk would make it find the start of every row late.
  for (int step = 0; step < count; ++step) {
    int line = request.topDown ? step : count - 1 - step;
    int scan = start + line;
    int y = request.topDown ? scan : bitmap.height - 1 - scan;
    const uint32_t* row = &bitmap.pixels[size_t(y) * bitmap.width];
    uint8_t* out = bits + size_t(line) * stride;
    if (request.bitCount == 8) {
      IndexRow(&indexer, row, bitmap.width, out);
      std::memset(out + bitmap.width, 0, stride - size_t(bitmap.width));
    } else if (table.kind == TableKind::Luminance) {
      // Pixel by pixel: a colour picture has few runs worth the name.
      EncodeBlackWhiteRow(row, bitmap.width, out, stride);
    } else if (indexed) {
      IndexRow(&indexer, row, bitmap.width, indexes.data());
      PackIndexRow(indexes.data(), bitmap.width, request.bitCount, out, stride);
    } else {
      EncodeDirectRow(request.format, row, bitmap.width, out, stride, stream);
    }
  }
  if (stream) EndStreamedRows();
}

}  // namespace
}  // namespace gdi

int GetDIBits(HDC dc, HBITMAP bitmapHandle, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info, UINT usage) {
  using namespace gdi;
  if (handles::KindOf(dc) != handles::Kind::DC) return Fail();
  Bitmap* bitmap = LookupBitmap(bitmapHandle);
  if (!bitmap || !info || usage != DIB_RGB_COLORS) return Fail();
  BITMAPINFOHEADER& header = info->bmiHeader;
  if (header.biSize < sizeof(BITMAPINFOHEADER)) return Fail();
  if (!bits && header.biBitCount == 0) {
    DescribeBitmap(*bitmap, &header);
    return bitmap->height;
  }
  DibRequest request;
  if (!ParseDibRequest(&header, &request)) return Fail();
  // FIXME: a DIB of another size than the bitmap (Win32 clips to the overlap).
  if (request.width != bitmap->width || request.height != bitmap->height) return Fail();
  if (lines == 0 || start >= UINT(bitmap->height)) return Fail();
  int count = int(std::min<UINT>(lines, UINT(bitmap->height) - start));
  // A compressed stream is made for the whole bitmap only.
  if (DibIsRle(request.format) && (start != 0 || count != bitmap->height)) return Fail();

  // The size query and the pixel read of one save share one conversion.
  static const ColorTable kNoTable;
  IndexedConversion* conversion = nullptr;
  if (DibIsIndexed(request.format)) conversion = &ConversionFor(*bitmap, DibColorCount(request.format));
  const ColorTable& table = conversion ? conversion->table : kNoTable;

  uint64_t imageSize;
  if (DibIsRle(request.format)) {
    if (!conversion->hasStream || conversion->streamFormat != request.format) {
      if (!EncodeRle(*bitmap, request, table, &conversion->stream)) {
        ReleaseStream(conversion);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
      }
      conversion->hasStream = true;
      conversion->streamFormat = request.format;
    }
    imageSize = conversion->stream.size;
  } else {
    imageSize = DibStride(request.width, request.bitCount) * uint64_t(request.height);
  }
  if (imageSize > 0xFFFFFFFFu) return Fail();

  if (bits) {
    // Win32 trusts biSizeImage as the size of the caller's buffer; 0 means
    // "as large as the format needs", which only an uncompressed format can say.
    uint64_t needed = DibIsRle(request.format) ? imageSize
                                               : DibStride(request.width, request.bitCount) * uint64_t(count);
    bool sizeGiven = header.biSizeImage != 0 || DibIsRle(request.format);
    if (sizeGiven && header.biSizeImage < needed) return Fail();
    if (DibIsRle(request.format)) {
      std::memcpy(bits, conversion->stream.bytes.get(), conversion->stream.size);
      // The stream has been delivered; a save asks for it once.
      ReleaseStream(conversion);
    } else {
      WriteUncompressedRows(*bitmap, request, table, int(start), count, static_cast<uint8_t*>(bits));
    }
  }
  header.biSizeImage = uint32_t(imageSize);
  WriteColorArea(request, table, info);
  return count;
}
