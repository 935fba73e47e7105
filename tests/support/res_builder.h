// Builds binary .res files and icon/cursor images in memory, for tests of the
// resource reader with data the resource compiler would not write.
#ifndef TESTS_RES_BUILDER_H
#define TESTS_RES_BUILDER_H

#include <cstdint>
#include <string>
#include <vector>

namespace testres {

using Bytes = std::vector<unsigned char>;

inline void PutWord(Bytes& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
inline void PutDword(Bytes& b, uint32_t v) {
  PutWord(b, v & 0xFFFF);
  PutWord(b, v >> 16);
}
inline void Pad4(Bytes& b) {
  while (b.size() % 4) b.push_back(0);
}

// A .res file: the leading empty entry, then the entries added.
struct ResFile {
  Bytes bytes;

  ResFile() { Add(0, 0, Bytes()); }

  // name is an ordinal, or an ASCII string name when text is not empty.
  void Add(uint16_t type, uint16_t name, const Bytes& data, const std::string& text = "", uint16_t language = 1033) {
    Bytes header;
    PutWord(header, 0xFFFF);
    PutWord(header, type);
    if (text.empty()) {
      PutWord(header, 0xFFFF);
      PutWord(header, name);
    } else {
      for (char c : text) PutWord(header, (unsigned char)c);
      PutWord(header, 0);
    }
    while ((header.size() + 8) % 4) header.push_back(0);
    PutDword(header, 0);       // DataVersion
    PutWord(header, 0x1030);   // MemoryFlags
    PutWord(header, language);
    PutDword(header, 0);       // Version
    PutDword(header, 0);       // Characteristics
    PutDword(bytes, uint32_t(data.size()));
    PutDword(bytes, uint32_t(header.size() + 8));
    bytes.insert(bytes.end(), header.begin(), header.end());
    bytes.insert(bytes.end(), data.begin(), data.end());
    Pad4(bytes);
  }
};

// An icon image (a DIB with XOR image and AND mask, height doubled), or a
// cursor image when hotspot words are wanted. xorValues are palette indexes
// for 1-8 bits and 0x00RRGGBB / 0xAARRGGBB colours for 24 and 32 bits, top-down;
// andBits likewise (1: keep the screen).
inline Bytes IconImage(int width, int height, int bits, const std::vector<uint32_t>& palette,
                       const std::vector<uint32_t>& xorValues, const std::vector<int>& andBits,
                       bool cursor = false, int hotX = 0, int hotY = 0) {
  Bytes b;
  if (cursor) {
    PutWord(b, uint32_t(hotX));
    PutWord(b, uint32_t(hotY));
  }
  PutDword(b, 40);
  PutDword(b, uint32_t(width));
  PutDword(b, uint32_t(height * 2));
  PutWord(b, 1);
  PutWord(b, uint32_t(bits));
  PutDword(b, 0);
  PutDword(b, 0);
  PutDword(b, 0);
  PutDword(b, 0);
  PutDword(b, uint32_t(palette.size()));
  PutDword(b, 0);
  for (uint32_t c : palette) PutDword(b, c & 0xFFFFFF);
  size_t xorStride = (size_t(width) * bits + 31) / 32 * 4;
  size_t andStride = (size_t(width) + 31) / 32 * 4;
  for (int y = height - 1; y >= 0; --y) {
    Bytes row(xorStride, 0);
    for (int x = 0; x < width; ++x) {
      uint32_t v = xorValues[size_t(y) * width + x];
      switch (bits) {
        case 1: row[x / 8] |= uint8_t((v & 1) << (7 - x % 8)); break;
        case 4: row[x / 2] |= uint8_t((v & 15) << (x % 2 ? 0 : 4)); break;
        case 8: row[x] = uint8_t(v); break;
        case 24: row[3 * x] = uint8_t(v); row[3 * x + 1] = uint8_t(v >> 8); row[3 * x + 2] = uint8_t(v >> 16); break;
        case 32:
          row[4 * x] = uint8_t(v); row[4 * x + 1] = uint8_t(v >> 8);
          row[4 * x + 2] = uint8_t(v >> 16); row[4 * x + 3] = uint8_t(v >> 24);
          break;
      }
    }
    b.insert(b.end(), row.begin(), row.end());
  }
  for (int y = height - 1; y >= 0; --y) {
    Bytes row(andStride, 0);
    for (int x = 0; x < width; ++x)
      if (andBits[size_t(y) * width + x]) row[x / 8] |= uint8_t(1 << (7 - x % 8));
    b.insert(b.end(), row.begin(), row.end());
  }
  return b;
}

// An RT_GROUP_CURSOR / RT_GROUP_ICON naming images by id, each with its size.
struct GroupEntry {
  int width, height, bits;
  uint16_t id;
};
inline Bytes Group(bool cursor, const std::vector<GroupEntry>& entries) {
  Bytes b;
  PutWord(b, 0);
  PutWord(b, cursor ? 2 : 1);
  PutWord(b, uint32_t(entries.size()));
  for (const GroupEntry& e : entries) {
    if (cursor) {
      PutWord(b, uint32_t(e.width));
      PutWord(b, uint32_t(e.height * 2));
    } else {
      b.push_back(uint8_t(e.width));
      b.push_back(uint8_t(e.height));
      b.push_back(0);
      b.push_back(0);
    }
    PutWord(b, 1);
    PutWord(b, uint32_t(e.bits));
    PutDword(b, 0);
    PutWord(b, e.id);
  }
  return b;
}

}  // namespace testres

#endif
