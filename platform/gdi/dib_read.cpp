// SetDIBits: rows of a device-independent bitmap written into a bitmap.
#include "dib_decode_rows.h"
#include "dib_format.h"
#include "rle_decode.h"
#include "gdi_internal.h"
#include "handles.h"

#include <algorithm>
#include <cstring>

namespace gdi {
namespace {

int Fail() {
  SetLastError(ERROR_INVALID_PARAMETER);
  return 0;
}

bool FormatFromHeader(const BITMAPINFO* info, DibPixelFormat* format) {
  const BITMAPINFOHEADER& h = info->bmiHeader;
  int bits = h.biBitCount;
  const char* reason = nullptr;
  if (!CheckDibFormat(h.biCompression, bits, h.biHeight < 0, &reason)) return false;
  format->bitCount = bits;
  if (h.biCompression == BI_RGB) DefaultMasks(bits, format->masks);
  if (h.biCompression == BI_BITFIELDS) std::memcpy(format->masks, info->bmiColors, sizeof format->masks);
  if (bits <= 8) {
    uint32_t entries = 1u << bits;
    if (h.biClrUsed != 0 && h.biClrUsed < entries) entries = h.biClrUsed;
    for (uint32_t i = 0; i < entries; ++i) {
      const RGBQUAD& q = info->bmiColors[i];
      format->palette[i] = uint32_t(q.rgbRed) << 16 | uint32_t(q.rgbGreen) << 8 | q.rgbBlue;
    }
  }
  return true;
}

}  // namespace
}  // namespace gdi

int SetDIBits(HDC dc, HBITMAP bitmapHandle, UINT start, UINT lines, const void* bits, const BITMAPINFO* info,
              UINT usage) {
  using namespace gdi;
  // The DC only matters for DIB_PAL_COLORS, which is not built.
  if (dc && handles::KindOf(dc) != handles::Kind::DC) return Fail();
  Bitmap* bitmap = LookupBitmap(bitmapHandle);
  if (!bitmap || !bits || !info || usage != DIB_RGB_COLORS) return Fail();
  const BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biPlanes != 1 || h.biHeight == INT32_MIN) return Fail();
  int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  // FIXME: a DIB of another size than the bitmap (Win32 places it bottom-left and clips).
  if (h.biWidth != bitmap->width || height != bitmap->height) return Fail();
  DibPixelFormat format;
  if (!FormatFromHeader(info, &format)) return Fail();
  RowDecoder decoder;
  const char* reason = nullptr;
  if (!InitRowDecoder(format, &decoder, &reason)) return Fail();
  if (lines == 0 || start >= UINT(height)) return Fail();
  int count = int(std::min<UINT>(lines, UINT(height) - start));
  MarkChanged(bitmap);
  const uint8_t* in = static_cast<const uint8_t*>(bits);

  if (h.biCompression == BI_RLE8 || h.biCompression == BI_RLE4) {
    // The stream's length is biSizeImage; it describes the whole bitmap.
    if (start != 0 || count != height || h.biSizeImage == 0) return Fail();
    DecodeRle(in, h.biSizeImage, format.bitCount, format.palette, bitmap->width, bitmap->height,
              bitmap->pixels.data(), RleGaps::Keep);
    return count;
  }
  size_t stride = size_t(DibStride(h.biWidth, format.bitCount));
  for (int line = 0; line < count; ++line) {
    int scan = int(start) + line;
    int y = h.biHeight < 0 ? scan : height - 1 - scan;
    DecodeRow(decoder, in + size_t(line) * stride, bitmap->width, &bitmap->pixels[size_t(y) * bitmap->width]);
  }
  return count;
}
