// The device-independent formats GetDIBits and SetDIBits convert to and from:
// what a BITMAPINFOHEADER asks for, and the sizes that follow from it.
#ifndef PLATFORM_GDI_DIB_FORMAT_H
#define PLATFORM_GDI_DIB_FORMAT_H

#include <windows.h>

#include <cstdint>

namespace gdi {

enum class DibFormat {
  Indexed1,      // 1 bit, BI_RGB, 2 colour entries
  Indexed4,      // 4 bits, BI_RGB, 16 entries
  Rle4,          // 4 bits, BI_RLE4
  Indexed8,      // 8 bits, BI_RGB, 256 entries
  Rle8,          // 8 bits, BI_RLE8
  Rgb555,        // 16 bits, BI_RGB: x-5-5-5
  Bitfields565,  // 16 bits, BI_BITFIELDS 0xF800 0x07E0 0x001F
  Rgb24,         // 24 bits, BI_RGB: blue, green, red
  Rgb32,         // 32 bits, BI_RGB: blue, green, red, 0
  Bitfields32,   // 32 bits, BI_BITFIELDS 0xFF0000 0xFF00 0xFF
};

struct DibRequest {
  DibFormat format = DibFormat::Rgb24;
  int bitCount = 24;
  int width = 0;
  int height = 0;        // rows, always positive
  bool topDown = false;  // a negative biHeight
};

// The request a header makes, or false when no supported format matches.
bool ParseDibRequest(const BITMAPINFOHEADER* info, DibRequest* request);

// Bytes in one uncompressed row: whole 32-bit words, as every DIB row is.
uint64_t DibStride(int64_t width, int bitCount);

// Entries in the colour table of an indexed format (0 for the others).
int DibColorCount(DibFormat format);
bool DibIsIndexed(DibFormat format);
bool DibIsRle(DibFormat format);
bool DibHasMasks(DibFormat format);
// The red, green and blue masks of a bit-field format.
void DibMasks(DibFormat format, uint32_t masks[3]);

}  // namespace gdi

#endif
