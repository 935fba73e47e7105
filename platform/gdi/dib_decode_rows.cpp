#include "dib_decode_rows.h"

#include <windows.h>

#include <cstring>
#include <immintrin.h>

namespace gdi {
namespace {

// A mask's value scaled to 8 bits with rounding, as v * 255 / max.
inline uint32_t Scale(uint32_t value, int bits) {
  if (bits == 0) return 0;
  uint64_t max = (uint64_t(1) << bits) - 1;
  return uint32_t((uint64_t(value) * 255 + max / 2) / max);
}

bool ChannelOf(uint32_t mask, int bitCount, RowDecoder::Channel* channel) {
  if (bitCount < 32) mask &= (uint32_t(1) << bitCount) - 1;
  *channel = RowDecoder::Channel();
  if (mask == 0) return true;  // a channel the file leaves out reads as 0
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  uint32_t run = mask >> shift;
  if (run & (run + 1)) return false;  // a hole in the mask
  int bits = 0;
  while (bits < 32 && ((run >> bits) & 1)) ++bits;
  channel->shift = shift;
  channel->bits = bits;
  if (bits <= 8)
    for (uint32_t v = 0; v < (uint32_t(1) << bits); ++v) channel->scale[v] = uint8_t(Scale(v, bits));
  return true;
}

inline uint32_t Extract(const RowDecoder::Channel& c, uint32_t pixel) {
  if (c.bits == 0) return 0;
  uint32_t value = (pixel >> c.shift) & uint32_t((uint64_t(1) << c.bits) - 1);
  return c.bits <= 8 ? c.scale[value] : Scale(value, c.bits);
}

inline uint32_t FromChannels(const RowDecoder& d, uint32_t pixel) {
  return Extract(d.channels[0], pixel) << 16 | Extract(d.channels[1], pixel) << 8 | Extract(d.channels[2], pixel);
}

void IndexedRow(const RowDecoder& d, const uint8_t* in, int width, uint32_t* out) {
  const uint32_t* palette = d.format.palette;
  switch (d.format.bitCount) {
    case 8:
      LookupPixels(d.lookup, in, size_t(width), out, d.streamed);
      break;
    case 4:
      for (int x = 0; x < width; ++x) out[x] = palette[(in[x >> 1] >> (x & 1 ? 0 : 4)) & 15];
      break;
    case 2:
      for (int x = 0; x < width; ++x) out[x] = palette[(in[x >> 2] >> (6 - 2 * (x & 3))) & 3];
      break;
    case 1:
      for (int x = 0; x < width; ++x) out[x] = palette[(in[x >> 3] >> (7 - (x & 7))) & 1];
      break;
  }
}

// A pixel's three bytes, blue first, as 0x00RRGGBB.
inline uint32_t Pixel24(const uint8_t* in) { return uint32_t(in[0]) | uint32_t(in[1]) << 8 | uint32_t(in[2]) << 16; }

// 24-bit pixels four at a time with one byte shuffle: blue, green, red of
// each into the low three bytes of a word, 0 above. Returns the pixels done;
// it never reads past the row's 3 * width bytes, leaving the last few.
// Streamed, the pixels before out's first 16-byte boundary go one by one.
template <bool kStream>
__attribute__((target("ssse3"))) int Row24Shuffled(const uint8_t* in, int width, uint32_t* out) {
  const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  int x = 0;
  if (kStream)
    for (; x < width && (uintptr_t(out + x) & 15); ++x, in += 3) out[x] = Pixel24(in);
  auto store = [](uint32_t* at, __m128i v) {
    if (kStream) _mm_stream_si128(reinterpret_cast<__m128i*>(at), v);
    else _mm_storeu_si128(reinterpret_cast<__m128i*>(at), v);
  };
  // Each 16-byte load takes 4 bytes past its 4 pixels.
  for (; x + 16 + 2 <= width; x += 16, in += 48) {
    store(out + x, _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in)), spread));
    store(out + x + 4, _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 12)), spread));
    store(out + x + 8, _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 24)), spread));
    store(out + x + 12, _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 36)), spread));
  }
  return x;
}

// 32-bit pixels with the top byte cleared, four at a time, streamed from
// out's first 16-byte boundary.
int Row32Streamed(const uint8_t* in, int width, uint32_t* out) {
  const __m128i low24 = _mm_set1_epi32(0xFFFFFF);
  int x = 0;
  for (; x < width && (uintptr_t(out + x) & 15); ++x) {
    uint32_t pixel;
    std::memcpy(&pixel, in + 4 * x, 4);
    out[x] = pixel & 0xFFFFFF;
  }
  for (; x + 4 <= width; x += 4)
    _mm_stream_si128(reinterpret_cast<__m128i*>(out + x),
                     _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 4 * x)), low24));
  return x;
}

bool Refuse(const char** reason, const char* why) {
  *reason = why;
  return false;
}

}  // namespace

bool CheckDibFormat(uint32_t compression, int bitCount, bool topDown, const char** reason) {
  switch (compression) {
    case BI_RGB:
      if (bitCount != 1 && bitCount != 2 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
          bitCount != 32)
        return Refuse(reason, "unsupported bit count");
      break;
    case BI_RLE8:
      if (bitCount != 8) return Refuse(reason, "RLE8 needs 8 bits per pixel");
      break;
    case BI_RLE4:
      if (bitCount != 4) return Refuse(reason, "RLE4 needs 4 bits per pixel");
      break;
    case BI_BITFIELDS:
      if (bitCount != 16 && bitCount != 32) return Refuse(reason, "bit fields need 16 or 32 bits per pixel");
      break;
    default:
      return Refuse(reason, "unsupported compression");
  }
  if ((compression == BI_RLE8 || compression == BI_RLE4) && topDown)
    return Refuse(reason, "compressed bitmaps cannot be top-down");
  return true;
}

void DefaultMasks(int bitCount, uint32_t masks[3]) {
  if (bitCount == 16) {
    masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
  } else {
    masks[0] = 0xFF0000, masks[1] = 0x00FF00, masks[2] = 0x0000FF;
  }
}

bool InitRowDecoder(const DibPixelFormat& format, RowDecoder* decoder, const char** reason) {
  decoder->format = format;
  decoder->fast32 = false;
  decoder->streamed = false;
  decoder->shuffle24 = format.bitCount == 24 && __builtin_cpu_supports("ssse3");
  decoder->lut16.clear();
  if (format.bitCount == 8) InitPaletteLookup(format.palette, &decoder->lookup);
  if (format.bitCount != 16 && format.bitCount != 32) return true;
  for (int i = 0; i < 3; ++i) {
    if (!ChannelOf(format.masks[i], format.bitCount, &decoder->channels[i])) {
      *reason = "colour mask is not one run of bits";
      return false;
    }
  }
  if (format.bitCount == 16) {
    decoder->lut16.resize(65536);
    for (uint32_t v = 0; v < 65536; ++v) decoder->lut16[v] = FromChannels(*decoder, v);
  } else {
    decoder->fast32 = format.masks[0] == 0xFF0000 && format.masks[1] == 0xFF00 && format.masks[2] == 0xFF;
  }
  return true;
}

void DecodeRow(const RowDecoder& d, const uint8_t* in, int width, uint32_t* out) {
  switch (d.format.bitCount) {
    case 32:
      if (d.fast32) {
        for (int x = d.streamed ? Row32Streamed(in, width, out) : 0; x < width; ++x) {
          uint32_t pixel;
          std::memcpy(&pixel, in + 4 * x, 4);
          out[x] = pixel & 0xFFFFFF;
        }
      } else {
        for (int x = 0; x < width; ++x) {
          uint32_t pixel;
          std::memcpy(&pixel, in + 4 * x, 4);
          out[x] = FromChannels(d, pixel);
        }
      }
      break;
    case 24: {
      int x = 0;
      if (d.shuffle24) x = d.streamed ? Row24Shuffled<true>(in, width, out) : Row24Shuffled<false>(in, width, out);
      in += 3 * x;
      // Three little-endian words hold four pixels.
      for (; x + 4 <= width; x += 4, in += 12) {
        uint32_t w[3];
        std::memcpy(w, in, 12);
        out[x] = w[0] & 0xFFFFFF;
        out[x + 1] = (w[0] >> 24 | w[1] << 8) & 0xFFFFFF;
        out[x + 2] = (w[1] >> 16 | w[2] << 16) & 0xFFFFFF;
        out[x + 3] = w[2] >> 8;
      }
      for (; x < width; ++x, in += 3) out[x] = Pixel24(in);
      break;
    }
    case 16:
      for (int x = 0; x < width; ++x) out[x] = d.lut16[uint32_t(in[2 * x]) | uint32_t(in[2 * x + 1]) << 8];
      break;
    default:
      IndexedRow(d, in, width, out);
      break;
  }
}

}  // namespace gdi
