#include "dib_format.h"

#include <cstring>

namespace gdi {
namespace {

const uint32_t kMasks565[3] = {0xF800, 0x07E0, 0x001F};
const uint32_t kMasks888[3] = {0xFF0000, 0x00FF00, 0x0000FF};

// A BI_BITFIELDS request takes the masks GetDIBits reports, whatever the
// caller left in bmiColors: 5-6-5 at 16 bits, 8-8-8 at 32, as a display of
// those depths reports them.
bool FormatOf(const BITMAPINFOHEADER& header, DibFormat* format) {
  switch (header.biBitCount) {
    case 1:
      *format = DibFormat::Indexed1;
      return header.biCompression == BI_RGB;
    case 4:
      if (header.biCompression == BI_RGB) *format = DibFormat::Indexed4;
      else if (header.biCompression == BI_RLE4) *format = DibFormat::Rle4;
      else return false;
      return true;
    case 8:
      if (header.biCompression == BI_RGB) *format = DibFormat::Indexed8;
      else if (header.biCompression == BI_RLE8) *format = DibFormat::Rle8;
      else return false;
      return true;
    case 16:
      if (header.biCompression == BI_RGB) *format = DibFormat::Rgb555;
      else if (header.biCompression == BI_BITFIELDS) *format = DibFormat::Bitfields565;
      else return false;
      return true;
    case 24:
      *format = DibFormat::Rgb24;
      return header.biCompression == BI_RGB;
    case 32:
      if (header.biCompression == BI_RGB) *format = DibFormat::Rgb32;
      else if (header.biCompression == BI_BITFIELDS) *format = DibFormat::Bitfields32;
      else return false;
      return true;
  }
  return false;
}

}  // namespace

bool ParseDibRequest(const BITMAPINFOHEADER* info, DibRequest* request) {
  if (!info || info->biSize < sizeof(BITMAPINFOHEADER)) return false;
  const BITMAPINFOHEADER& header = *info;
  if (header.biPlanes != 1 || header.biWidth <= 0 || header.biHeight == 0) return false;
  // INT32_MIN has no positive counterpart.
  if (header.biHeight == INT32_MIN) return false;
  DibFormat format;
  if (!FormatOf(header, &format)) return false;
  // Compressed DIBs are bottom-up only: a negative height is undefined for RLE.
  if (DibIsRle(format) && header.biHeight < 0) return false;
  request->format = format;
  request->bitCount = header.biBitCount;
  request->width = header.biWidth;
  request->topDown = header.biHeight < 0;
  request->height = request->topDown ? -header.biHeight : header.biHeight;
  return true;
}

uint64_t DibStride(int64_t width, int bitCount) {
  if (width <= 0 || bitCount <= 0) return 0;
  return (uint64_t(width) * uint64_t(bitCount) + 31) / 32 * 4;
}

int DibColorCount(DibFormat format) {
  switch (format) {
    case DibFormat::Indexed1: return 2;
    case DibFormat::Indexed4:
    case DibFormat::Rle4: return 16;
    case DibFormat::Indexed8:
    case DibFormat::Rle8: return 256;
    default: return 0;
  }
}

bool DibIsIndexed(DibFormat format) { return DibColorCount(format) != 0; }

bool DibIsRle(DibFormat format) { return format == DibFormat::Rle4 || format == DibFormat::Rle8; }

bool DibHasMasks(DibFormat format) {
  return format == DibFormat::Bitfields565 || format == DibFormat::Bitfields32;
}

void DibMasks(DibFormat format, uint32_t masks[3]) {
  const uint32_t* source = format == DibFormat::Bitfields565 ? kMasks565 : kMasks888;
  std::memcpy(masks, source, 3 * sizeof(uint32_t));
}

}  // namespace gdi
