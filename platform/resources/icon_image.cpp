// Cursor and icon resources: the groups (RT_GROUP_CURSOR, RT_GROUP_ICON) that
// list the images, and the images themselves (RT_CURSOR, RT_ICON), which are
// DIBs holding an XOR image and, below it, an AND mask.
#include <windows.h>

#include <cstdlib>

#include "resources.h"
#include "reader.h"

namespace resources {
namespace {

// Icons and cursors on Windows are at most 256 pixels square.
constexpr int kMaxSide = 256;

uint32_t PaletteColour(const unsigned char* table, unsigned index, unsigned entries) {
  if (index >= entries) return 0;
  const unsigned char* q = table + 4 * index;
  return uint32_t(q[2]) << 16 | uint32_t(q[1]) << 8 | q[0];
}

// The XOR colour of pixel x in one DIB row, as 0xAARRGGBB with the file's alpha.
uint32_t RowPixel(const unsigned char* row, int x, int bits, const unsigned char* table, unsigned entries) {
  switch (bits) {
    case 1: return PaletteColour(table, (row[x >> 3] >> (7 - (x & 7))) & 1, entries);
    case 4: return PaletteColour(table, (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15, entries);
    case 8: return PaletteColour(table, row[x], entries);
    case 24: {
      const unsigned char* p = row + 3 * x;
      return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
    default: {
      const unsigned char* p = row + 4 * x;
      return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
  }
}

struct GroupEntry {
  int width = 0, height = 0, bits = 0;
  uint16_t id = 0;
};

// Picks the image of a group closest to 32x32, the deeper one on a tie.
bool PickFromGroup(const Data& group, bool isCursor, uint16_t* id) {
  Reader r(group.bytes, group.size);
  r.Word();  // reserved
  uint16_t type = r.Word();
  uint16_t count = r.Word();
  if (r.failed || type != (isCursor ? 2 : 1) || count == 0) return false;
  bool found = false;
  int bestScore = 0, bestBits = 0;
  for (unsigned i = 0; i < count; ++i) {
    GroupEntry e;
    if (isCursor) {
      e.width = r.Word();
      e.height = r.Word() / 2;  // the stored height counts the AND mask too
      r.Word();
      e.bits = r.Word();
    } else {
      e.width = r.Byte();
      e.height = r.Byte();
      if (e.width == 0) e.width = 256;
      if (e.height == 0) e.height = 256;
      r.Byte();
      r.Byte();
      r.Word();
      e.bits = r.Word();
    }
    r.Dword();  // bytes in resource
    e.id = r.Word();
    if (r.failed) break;
    int score = std::abs(e.width - 32) + std::abs(e.height - 32);
    if (!found || score < bestScore || (score == bestScore && e.bits > bestBits)) {
      found = true;
      bestScore = score;
      bestBits = e.bits;
      *id = e.id;
    }
  }
  return found;
}

bool LoadFromGroup(const char* name, bool isCursor, cursors::Cursor* out) {
  Data group, image;
  uint16_t id = 0;
  return Find(MAKEINTRESOURCEA(isCursor ? TypeGroupCursor : TypeGroupIcon), name, &group) &&
         PickFromGroup(group, isCursor, &id) &&
         Find(MAKEINTRESOURCEA(isCursor ? TypeCursor : TypeIcon), MAKEINTRESOURCEA(id), &image) &&
         DecodeIconImage(image.bytes, image.size, isCursor, out);
}

}  // namespace

bool DecodeIconImage(const unsigned char* bytes, size_t size, bool isCursor, cursors::Cursor* out) {
  if (!out) return false;
  Reader r(bytes, size);
  int hotX = 0, hotY = 0;
  if (isCursor) {
    hotX = r.Word();
    hotY = r.Word();
  }
  size_t header = r.pos;
  uint32_t headerSize = r.Dword();
  int32_t width = int32_t(r.Dword());
  int32_t doubledHeight = int32_t(r.Dword());
  r.Word();  // planes
  int bits = r.Word();
  uint32_t compression = r.Dword();
  r.Skip(12);  // image size, resolution
  uint32_t used = r.Dword();
  if (r.failed || headerSize < 40 || headerSize > r.size - header) return false;
  if (compression != 0 || width <= 0 || width > kMaxSide || doubledHeight <= 0 || doubledHeight > 2 * kMaxSide)
    return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
  int height = doubledHeight / 2;
  if (height == 0) return false;

  unsigned entries = 0;
  if (bits <= 8) {
    entries = used ? used : 1u << bits;
    if (entries > 1u << bits) return false;
  }
  size_t table = header + headerSize;
  size_t xorStride = (size_t(width) * bits + 31) / 32 * 4;
  size_t andStride = (size_t(width) + 31) / 32 * 4;
  size_t xorStart = table + 4 * size_t(entries);
  size_t andStart = xorStart + xorStride * height;
  if (xorStart > size || andStart > size) return false;
  bool hasMask = andStart + andStride * height <= size;

  std::vector<uint32_t> pixels(size_t(width) * height);
  bool anyAlpha = false;
  for (int y = 0; y < height; ++y) {
    // DIB rows run bottom-up.
    const unsigned char* row = bytes + xorStart + xorStride * (height - 1 - y);
    for (int x = 0; x < width; ++x) {
      uint32_t c = RowPixel(row, x, bits, bytes + table, entries);
      if (bits == 32 && (c >> 24)) anyAlpha = true;
      pixels[size_t(y) * width + x] = c;
    }
  }
  if (!anyAlpha) {
    if (!hasMask) return false;
    for (int y = 0; y < height; ++y) {
      const unsigned char* mask = bytes + andStart + andStride * (height - 1 - y);
      for (int x = 0; x < width; ++x) {
        uint32_t& p = pixels[size_t(y) * width + x];
        uint32_t rgb = p & 0xFFFFFF;
        bool screenKept = (mask[x >> 3] >> (7 - (x & 7))) & 1;
        // AND 1 keeps the screen; XOR with black then leaves it as it was,
        // XOR with a colour flips it: shown as the inverting pixel.
        p = !screenKept ? 0xFF000000u | rgb : rgb ? 0x01000000u : 0;
      }
    }
  }
  out->width = width;
  out->height = height;
  out->hotX = hotX;
  out->hotY = hotY;
  out->pixels = std::move(pixels);
  return true;
}

bool LoadCursorResource(const char* name, cursors::Cursor* out) { return LoadFromGroup(name, true, out); }

bool LoadIconResource(const char* name, cursors::Cursor* out) { return LoadFromGroup(name, false, out); }

}  // namespace resources
