#include "gdi/dib_encode_rows.h"

#include <cstring>

namespace gdi {
namespace {

inline uint16_t To555(uint32_t c) {
  return uint16_t((c >> 9 & 0x7C00) | (c >> 6 & 0x03E0) | (c >> 3 & 0x001F));
}

inline uint16_t To565(uint32_t c) {
  return uint16_t((c >> 8 & 0xF800) | (c >> 5 & 0x07E0) | (c >> 3 & 0x001F));
}

void Row24(const uint32_t* p, int width, uint8_t* out) {
  int x = 0;
  // Four pixels make three little-endian words: B G R B | G R B G | R B G R.
  for (; x + 4 <= width; x += 4, p += 4, out += 12) {
    uint32_t a = p[0] & 0xFFFFFF, b = p[1] & 0xFFFFFF, c = p[2] & 0xFFFFFF, d = p[3] & 0xFFFFFF;
    uint32_t words[3] = {a | b << 24, b >> 8 | c << 16, c >> 16 | d << 8};
    std::memcpy(out, words, 12);
  }
  for (; x < width; ++x, ++p, out += 3) {
    out[0] = uint8_t(*p);
    out[1] = uint8_t(*p >> 8);
    out[2] = uint8_t(*p >> 16);
  }
}

}  // namespace

void EncodeDirectRow(DibFormat format, const uint32_t* pixels, int width, uint8_t* out, size_t stride) {
  size_t used = 0;
  switch (format) {
    case DibFormat::Rgb555:
    case DibFormat::Bitfields565: {
      bool is565 = format == DibFormat::Bitfields565;
      for (int x = 0; x < width; ++x) {
        uint16_t v = is565 ? To565(pixels[x]) : To555(pixels[x]);
        std::memcpy(out + 2 * x, &v, 2);
      }
      used = size_t(width) * 2;
      break;
    }
    case DibFormat::Rgb24:
      Row24(pixels, width, out);
      used = size_t(width) * 3;
      break;
    case DibFormat::Rgb32:
    case DibFormat::Bitfields32: {
      // 0x00RRGGBB in little-endian memory is already blue, green, red, 0;
      // the top byte is cleared in case a pixel carries one.
      std::memcpy(out, pixels, size_t(width) * 4);
      uint32_t* words = reinterpret_cast<uint32_t*>(out);
      bool clean = true;
      for (int x = 0; x < width; ++x) clean &= (pixels[x] >> 24) == 0;
      if (!clean)
        for (int x = 0; x < width; ++x) {
          uint32_t v = pixels[x] & 0xFFFFFF;
          std::memcpy(words + x, &v, 4);
        }
      used = size_t(width) * 4;
      break;
    }
    default:
      break;
  }
  if (used < stride) std::memset(out + used, 0, stride - used);
}

void PackIndexRow(const uint8_t* indexes, int width, int bitCount, uint8_t* out, size_t stride) {
  size_t used = 0;
  if (bitCount == 8) {
    std::memcpy(out, indexes, size_t(width));
    used = size_t(width);
  } else if (bitCount == 4) {
    int x = 0;
    for (; x + 2 <= width; x += 2) out[x / 2] = uint8_t(indexes[x] << 4 | (indexes[x + 1] & 15));
    if (x < width) out[x / 2] = uint8_t(indexes[x] << 4);
    used = (size_t(width) + 1) / 2;
  } else {
    int x = 0;
    for (; x + 8 <= width; x += 8) {
      const uint8_t* p = indexes + x;
      out[x / 8] = uint8_t(p[0] << 7 | p[1] << 6 | p[2] << 5 | p[3] << 4 | p[4] << 3 | p[5] << 2 | p[6] << 1 | p[7]);
    }
    if (x < width) {
      uint8_t byte = 0;
      for (int bit = 0; x + bit < width; ++bit) byte |= uint8_t(indexes[x + bit] << (7 - bit));
      out[x / 8] = byte;
    }
    used = (size_t(width) + 7) / 8;
  }
  if (used < stride) std::memset(out + used, 0, stride - used);
}

}  // namespace gdi
