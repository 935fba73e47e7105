#include "gdi/rle_decode.h"

#include <algorithm>

namespace gdi {

const char* DecodeRle(const uint8_t* data, size_t size, int bitCount, const uint32_t palette[256], int width,
                      int height, uint32_t* pixels) {
  const bool rle4 = bitCount == 4;
  size_t at = 0;
  int x = 0, y = 0;  // y counts rows from the bottom, as the stream does
  auto row = [&]() { return pixels + size_t(height - 1 - y) * size_t(width); };
  while (true) {
    if (size - at < 2) return "RLE data ends before end-of-bitmap";
    int count = data[at], value = data[at + 1];
    at += 2;
    if (count > 0) {
      if (y >= height) return "RLE run past the last row";
      int n = std::min(count, width - x);  // what falls past the row is dropped
      uint32_t* out = row() + x;
      if (rle4) {
        uint32_t colors[2] = {palette[value >> 4], palette[value & 15]};
        for (int i = 0; i < n; ++i) out[i] = colors[i & 1];
      } else {
        std::fill(out, out + n, palette[value]);
      }
      x = std::min(x + count, width);
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++y;
      continue;
    }
    if (value == 1) return nullptr;  // end of bitmap
    if (value == 2) {  // delta: move right and up, leaving the pixels between
      if (size - at < 2) return "RLE data ends inside a delta";
      x = std::min(x + data[at], width);
      y += data[at + 1];
      at += 2;
      if (y >= height) return "RLE delta past the last row";
      continue;
    }
    // Absolute run of value pixels, padded to a 16-bit boundary.
    size_t bytes = rle4 ? (size_t(value) + 1) / 2 : size_t(value);
    size_t padded = (bytes + 1) & ~size_t(1);
    if (size - at < bytes) return "RLE data ends inside an absolute run";
    if (y >= height) return "RLE run past the last row";
    int n = std::min(value, width - x);
    uint32_t* out = row() + x;
    const uint8_t* in = data + at;
    for (int i = 0; i < n; ++i) out[i] = palette[rle4 ? (in[i >> 1] >> (i & 1 ? 0 : 4)) & 15 : in[i]];
    x = std::min(x + value, width);
    at += std::min(padded, size - at);
  }
}

}  // namespace gdi
