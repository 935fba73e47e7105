// File header, then one of the info headers: BITMAPCOREHEADER (12 bytes),
// the OS/2 2.x header (16 or 64), BITMAPINFOHEADER (40) and its later forms
// with masks (52, 56), colour space (108) and profile (124) fields. Fields
// that a shorter header lacks read as 0.
#include "bmp_header.h"

#include "byte_cursor.h"

#include <windows.h>

#include <algorithm>

namespace gdi {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kLargestMasks = 16;   // after a 40-byte header: three masks, and alpha
constexpr size_t kLargestTable = 1024;  // 256 entries of 4 bytes
constexpr uint32_t kAlphaBitfields = 6;  // BI_ALPHABITFIELDS: a fourth mask follows

struct InfoHeader {
  uint32_t size = 0;
  int64_t width = 0, height = 0;
  uint32_t planes = 0, bitCount = 0, compression = 0, colorsUsed = 0;
  uint32_t masks[3] = {};
  bool os2 = false;   // core or OS/2 2.x: compression values differ past 2
  int entrySize = 4;  // bytes per colour table entry
};

bool Refuse(const char** reason, const char* why) {
  *reason = why;
  return false;
}

bool KnownInfoHeaderSize(uint32_t size) {
  return size == 12 || size == 16 || size == 40 || size == 52 || size == 56 || size == 64 || size == 108 ||
         size == 124;
}

bool ReadInfoHeader(ByteCursor* c, InfoHeader* h, const char** reason) {
  h->size = ReadU32(c);
  if (c->overrun) return Refuse(reason, "file ends inside the file header");
  if (!KnownInfoHeaderSize(h->size)) return Refuse(reason, "unknown info header size");
  if (c->size - kFileHeaderSize < h->size) return Refuse(reason, "file ends inside the info header");
  size_t end = kFileHeaderSize + h->size;
  if (h->size == 12) {
    h->os2 = true;
    h->entrySize = 3;
    h->width = ReadU16(c);
    h->height = ReadU16(c);
    h->planes = ReadU16(c);
    h->bitCount = ReadU16(c);
  } else {
    h->os2 = h->size == 16 || h->size == 64;
    h->width = ReadI32(c);
    h->height = ReadI32(c);
    h->planes = ReadU16(c);
    h->bitCount = ReadU16(c);
    if (h->size >= 40) {
      h->compression = ReadU32(c);
      ReadU32(c);  // biSizeImage: the pixel data is taken as what the file holds
      ReadU32(c);  // biXPelsPerMeter
      ReadU32(c);  // biYPelsPerMeter
      h->colorsUsed = ReadU32(c);
      ReadU32(c);  // biClrImportant
    }
    if (h->size >= 52 && !h->os2) {
      for (uint32_t& mask : h->masks) mask = ReadU32(c);
    }
  }
  c->at = end;
  return true;
}

bool CheckGeometry(const InfoHeader& h, BmpLayout* layout, const char** reason) {
  if (h.planes != 1) return Refuse(reason, "planes is not 1");
  if (h.width <= 0) return Refuse(reason, "width is not positive");
  if (h.height == 0 || h.height == INT32_MIN) return Refuse(reason, "height is 0");
  if (h.width > INT32_MAX) return Refuse(reason, "width too large");
  layout->width = int(h.width);
  layout->topDown = h.height < 0;
  layout->height = int(h.height < 0 ? -h.height : h.height);
  return true;
}

bool CheckFormat(const InfoHeader& h, BmpLayout* layout, const char** reason) {
  uint32_t bits = h.bitCount;
  uint32_t compression = h.compression;
  // OS/2 2.x numbers its own methods past RLE4 (Huffman, RLE24); none is read here.
  if (h.os2 && compression > BI_RLE4) return Refuse(reason, "unsupported OS/2 compression");
  if (compression == kAlphaBitfields) compression = BI_BITFIELDS;
  // The core header has no 16 or 32-bit form.
  if (h.size == 12 && (bits == 16 || bits == 32)) return Refuse(reason, "unsupported bit count");
  if (!CheckDibFormat(compression, int(bits), layout->topDown, reason)) return false;
  layout->compression = compression;
  layout->pixels.bitCount = int(bits);
  return true;
}

// The masks of BI_BITFIELDS follow a 40-byte header; later headers hold them.
bool ReadMasks(ByteCursor* c, InfoHeader* h, const BmpLayout& layout, const char** reason) {
  if (layout.compression != BI_BITFIELDS) {
    DefaultMasks(layout.pixels.bitCount, h->masks);
    return true;
  }
  if (h->size == 40) {
    for (uint32_t& mask : h->masks) mask = ReadU32(c);
    if (h->compression == kAlphaBitfields) ReadU32(c);
    if (c->overrun) return Refuse(reason, "file ends inside the colour masks");
  }
  return true;
}

bool ReadColorTable(ByteCursor* c, const InfoHeader& h, size_t pixelOffset, BmpLayout* layout,
                    const char** reason) {
  int bits = layout->pixels.bitCount;
  if (bits > 8) return true;  // a table beside direct colours is only a display hint
  uint64_t entries = uint64_t(1) << bits;
  if (h.colorsUsed != 0 && h.colorsUsed < entries) entries = h.colorsUsed;
  // A table that runs into the pixel data is as long as the room before it.
  if (pixelOffset != 0 && pixelOffset >= c->at) {
    uint64_t room = (pixelOffset - c->at) / h.entrySize;
    if (room < entries) entries = room;
  }
  if ((c->size - c->at) / h.entrySize < entries) return Refuse(reason, "colour table past the end of the file");
  for (uint64_t i = 0; i < entries; ++i) {
    uint32_t blue = ReadU8(c), green = ReadU8(c), red = ReadU8(c);
    if (h.entrySize == 4) ReadU8(c);
    layout->pixels.palette[i] = red << 16 | green << 8 | blue;
  }
  return true;
}

}  // namespace

size_t BmpHeaderExtent(const uint8_t* first, size_t size) {
  if (size < kBmpHeaderPeek) return size;
  ByteCursor c = MakeCursor(first, size);
  uint32_t type = ReadU16(&c);
  c.at = 10;
  uint32_t offBits = ReadU32(&c);
  uint32_t headerSize = ReadU32(&c);
  // Refused from these bytes alone.
  if (type != 0x4D42 || !KnownInfoHeaderSize(headerSize)) return kBmpHeaderPeek;
  size_t masksEnd = kFileHeaderSize + headerSize + kLargestMasks;
  size_t tableEnd = masksEnd + kLargestTable;
  // The colour table stops at the pixel data; an offset inside the headers is
  // refused once they are read.
  if (offBits == 0) return tableEnd;
  return std::min(std::max(size_t(offBits), masksEnd), tableEnd);
}

bool ReadBmpLayout(const uint8_t* data, size_t size, uint64_t fileSize, BmpLayout* layout, const char** reason) {
  *layout = BmpLayout();
  ByteCursor c = MakeCursor(data, size);
  uint32_t type = ReadU16(&c);
  ReadU32(&c);  // bfSize: often wrong in files that read fine elsewhere
  ReadU32(&c);  // bfReserved1, bfReserved2
  uint32_t offBits = ReadU32(&c);
  if (c.overrun) return Refuse(reason, "file ends inside the file header");
  if (type != 0x4D42) return Refuse(reason, "no BM signature");

  InfoHeader h;
  if (!ReadInfoHeader(&c, &h, reason)) return false;
  if (!CheckGeometry(h, layout, reason)) return false;
  if (!CheckFormat(h, layout, reason)) return false;
  if (!ReadMasks(&c, &h, *layout, reason)) return false;
  for (int i = 0; i < 3; ++i) layout->pixels.masks[i] = h.masks[i];

  if (offBits != 0 && offBits < c.at) return Refuse(reason, "pixel data offset inside the headers");
  if (offBits > fileSize) return Refuse(reason, "pixel data offset past the end of the file");
  if (!ReadColorTable(&c, h, offBits, layout, reason)) return false;
  // A zero offset is taken as "right after the colour table".
  layout->pixelOffset = offBits != 0 ? offBits : c.at;
  return true;
}

}  // namespace gdi
