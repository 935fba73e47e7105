#include "dib_encode_rows.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define DIB_ROWS_X86 1
#endif

namespace gdi {
namespace {

inline uint16_t To555(uint32_t c) {
  return uint16_t((c >> 9 & 0x7C00) | (c >> 6 & 0x03E0) | (c >> 3 & 0x001F));
}

inline uint16_t To565(uint32_t c) {
  return uint16_t((c >> 8 & 0xF800) | (c >> 5 & 0x07E0) | (c >> 3 & 0x001F));
}

// Eight pixels make three little-endian 64-bit words of blue, green, red.
int Row24Words(const uint32_t* p, int width, uint8_t* out) {
  int x = 0;
  for (; x + 8 <= width; x += 8, p += 8, out += 24) {
    uint64_t a = p[0] & 0xFFFFFF, b = p[1] & 0xFFFFFF, c = p[2] & 0xFFFFFF, d = p[3] & 0xFFFFFF;
    uint64_t e = p[4] & 0xFFFFFF, f = p[5] & 0xFFFFFF, g = p[6] & 0xFFFFFF, h = p[7] & 0xFFFFFF;
    uint64_t words[3] = {a | b << 24 | c << 48, c >> 16 | d << 8 | e << 32 | f << 56, f >> 8 | g << 16 | h << 40};
    std::memcpy(out, words, 24);
  }
  return x;
}

#ifdef DIB_ROWS_X86
// Sixteen pixels at a time: each group of four drops its fourth bytes with a
// byte shuffle, and the four 12-byte groups are joined into three stores.
// Streaming stores (out 16-byte aligned) bypass the cache: a large image's
// rows would only push the source out of it, and a store that misses the
// cache would first read the line it overwrites.
template <bool kStream>
__attribute__((target("ssse3"))) int Row24Shuffle(const uint32_t* p, int width, uint8_t* out) {
  const __m128i pack = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  auto store = [](uint8_t* at, __m128i v) {
    if (kStream) _mm_stream_si128(reinterpret_cast<__m128i*>(at), v);
    else _mm_storeu_si128(reinterpret_cast<__m128i*>(at), v);
  };
  int x = 0;
  for (; x + 16 <= width; x += 16, p += 16, out += 48) {
    __m128i a = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), pack);
    __m128i b = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4)), pack);
    __m128i c = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8)), pack);
    __m128i d = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 12)), pack);
    store(out, _mm_or_si128(a, _mm_slli_si128(b, 12)));
    store(out + 16, _mm_or_si128(_mm_srli_si128(b, 4), _mm_slli_si128(c, 8)));
    store(out + 32, _mm_or_si128(_mm_srli_si128(c, 8), _mm_slli_si128(d, 4)));
  }
  return x;
}

bool HasSsse3() {
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
}
#endif

inline uint16_t To16(uint32_t c, bool is565) { return is565 ? To565(c) : To555(c); }

// The pixels before out's first boundary of align bytes, one by one; returns how many.
int Lead16(const uint32_t* p, int width, uint8_t* out, bool is565, uintptr_t align) {
  int x = 0;
  for (; x < width && (reinterpret_cast<uintptr_t>(out + 2 * size_t(x)) & (align - 1)); ++x) {
    uint16_t v = To16(p[x], is565);
    std::memcpy(out + 2 * size_t(x), &v, 2);
  }
  return x;
}

#ifdef DIB_ROWS_X86
// Sixteen pixels at a time: each channel's top bits masked in place, blue
// and green shifted into the low half of the word and red into the high
// half, and one multiply-add of the halves puts red above them; the words
// are then cut to 16 bits. Returns the pixels done.
template <bool kStream>
__attribute__((target("avx512f,avx512bw"))) int Row16Wide(const uint32_t* p, int width, uint8_t* out, bool is565) {
  int x = kStream ? Lead16(p, width, out, is565, 32) : 0;
  const __m512i blueRed = _mm512_set1_epi32(0x001F001F), green = _mm512_set1_epi32(is565 ? 0x07E0 : 0x03E0);
  const __m512i place = _mm512_set1_epi32(is565 ? 0x08000001 : 0x04000001);  // high half * 2^11 (2^10), low * 1
  const int greenShift = is565 ? 5 : 6;
  // The zero-masked forms, which leave nothing undefined for the compiler to doubt.
  const __mmask16 all = 0xFFFF;
  for (; x + 16 <= width; x += 16) {
    __m512i c = _mm512_loadu_si512(p + x);
    __m512i halves = _mm512_or_si512(_mm512_and_si512(_mm512_maskz_srli_epi32(all, c, 3), blueRed),
                                     _mm512_and_si512(_mm512_maskz_srli_epi32(all, c, unsigned(greenShift)), green));
    __m256i words = _mm512_maskz_cvtepi32_epi16(all, _mm512_madd_epi16(halves, place));
    __m256i* at = reinterpret_cast<__m256i*>(out + 2 * size_t(x));
    if (kStream) _mm256_stream_si256(at, words);
    else _mm256_storeu_si256(at, words);
  }
  return x;
}

bool HasAvx512Bw() {
  static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
  return has;
}
#endif

// Eight pixels at a time to 5-5-5 or 5-6-5 words, where 512-bit stores are
// not there. The words of 5-6-5 reach past the signed 16-bit range that
// packing keeps, so they are packed shifted down by 0x8000 and shifted back.
template <bool kStream>
void Row16(const uint32_t* p, int width, uint8_t* out, bool is565) {
  int x = 0;
#ifdef DIB_ROWS_X86
  if (HasAvx512Bw()) x = Row16Wide<kStream>(p, width, out, is565);
#endif
#ifdef __SSE2__
  const __m128i red = _mm_set1_epi32(is565 ? 0xF800 : 0x7C00), green = _mm_set1_epi32(is565 ? 0x07E0 : 0x03E0);
  const __m128i blue = _mm_set1_epi32(0x1F), bias = _mm_set1_epi32(0x8000), unbias = _mm_set1_epi16(-0x8000);
  const int redShift = is565 ? 8 : 9, greenShift = is565 ? 5 : 6;
  auto words = [&](__m128i c) {
    __m128i v = _mm_or_si128(_mm_or_si128(_mm_and_si128(_mm_srli_epi32(c, redShift), red),
                                          _mm_and_si128(_mm_srli_epi32(c, greenShift), green)),
                             _mm_and_si128(_mm_srli_epi32(c, 3), blue));
    return _mm_sub_epi32(v, bias);
  };
  if (kStream && x == 0) x = Lead16(p, width, out, is565, 16);
  for (; x + 8 <= width; x += 8) {
    __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x));
    __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x + 4));
    __m128i packed = _mm_xor_si128(_mm_packs_epi32(words(low), words(high)), unbias);
    __m128i* at = reinterpret_cast<__m128i*>(out + 2 * size_t(x));
    if (kStream) _mm_stream_si128(at, packed);
    else _mm_storeu_si128(at, packed);
  }
#endif
  for (; x < width; ++x) {
    uint16_t v = To16(p[x], is565);
    std::memcpy(out + 2 * size_t(x), &v, 2);
  }
}

void Row24Pixels(const uint32_t* p, int count, uint8_t* out) {
  for (int x = 0; x < count; ++x, ++p, out += 3) {
    out[0] = uint8_t(*p);
    out[1] = uint8_t(*p >> 8);
    out[2] = uint8_t(*p >> 16);
  }
}

void Row24(const uint32_t* p, int width, uint8_t* out, bool stream) {
  int x = 0;
#ifdef DIB_ROWS_X86
  if (HasSsse3()) {
    if (stream) {
      // Pixels one by one until the output is 16-byte aligned: 11 is the
      // inverse of 3 modulo 16, so 3 * lead fills the gap to the boundary.
      int lead = std::min(width, int((16 - (reinterpret_cast<uintptr_t>(out) & 15)) * 11 & 15));
      Row24Pixels(p, lead, out);
      x = lead + Row24Shuffle<true>(p + lead, width - lead, out + 3 * size_t(lead));
    } else {
      x = Row24Shuffle<false>(p, width, out);
    }
  }
#endif
  x += Row24Words(p + x, width - x, out + 3 * size_t(x));
  Row24Pixels(p + x, width - x, out + 3 * size_t(x));
}

void Row32(const uint32_t* pixels, int width, uint8_t* out, bool stream) {
  int x = 0;
#ifdef __SSE2__
  if (stream) {
    const __m128i mask = _mm_set1_epi32(0xFFFFFF);
    for (; x < width && (reinterpret_cast<uintptr_t>(out + 4 * size_t(x)) & 15) != 0; ++x) {
      uint32_t v = pixels[x] & 0xFFFFFF;
      std::memcpy(out + 4 * size_t(x), &v, 4);
    }
    for (; x + 4 <= width; x += 4) {
      __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + x));
      _mm_stream_si128(reinterpret_cast<__m128i*>(out + 4 * size_t(x)), _mm_and_si128(four, mask));
    }
  }
#endif
  // 0x00RRGGBB in little-endian memory is already blue, green, red, 0;
  // the top byte is cleared in case a pixel carries one.
  for (; x < width; ++x) {
    uint32_t v = pixels[x] & 0xFFFFFF;
    std::memcpy(out + 4 * size_t(x), &v, 4);
  }
}

}  // namespace

void EncodeDirectRow(DibFormat format, const uint32_t* pixels, int width, uint8_t* out, size_t stride, bool stream) {
  size_t used = 0;
  switch (format) {
    case DibFormat::Rgb555:
    case DibFormat::Bitfields565: {
      bool is565 = format == DibFormat::Bitfields565;
      if (stream) Row16<true>(pixels, width, out, is565);
      else Row16<false>(pixels, width, out, is565);
      used = size_t(width) * 2;
      break;
    }
    case DibFormat::Rgb24:
      Row24(pixels, width, out, stream);
      used = size_t(width) * 3;
      break;
    case DibFormat::Rgb32:
    case DibFormat::Bitfields32:
      Row32(pixels, width, out, stream);
      used = size_t(width) * 4;
      break;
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

namespace {

#ifdef __SSE2__
// The brightness sums of eight pixels in 16-bit lanes: every product and the
// total stay below 65536, and the total's top bit is the answer.
inline __m128i Brightness8(__m128i low, __m128i high) {
  const __m128i byte = _mm_set1_epi32(0xFF);
  auto channel = [&](int shift) {
    return _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(low, shift), byte),
                           _mm_and_si128(_mm_srli_epi32(high, shift), byte));
  };
  __m128i red = _mm_mullo_epi16(channel(16), _mm_set1_epi16(77));
  __m128i green = _mm_mullo_epi16(channel(8), _mm_set1_epi16(150));
  __m128i blue = _mm_mullo_epi16(channel(0), _mm_set1_epi16(29));
  return _mm_add_epi16(_mm_add_epi16(red, green), blue);
}

// Bit i of a byte moved to bit 7 - i: pixel 0 is the byte's high bit.
struct ReversedBits {
  uint8_t bytes[256];
  constexpr ReversedBits() : bytes() {
    for (int v = 0; v < 256; ++v)
      for (int bit = 0; bit < 8; ++bit)
        if (v >> bit & 1) bytes[v] |= uint8_t(0x80 >> bit);
  }
};
constexpr ReversedBits kReversed;
#endif

}  // namespace

void EncodeBlackWhiteRow(const uint32_t* pixels, int width, uint8_t* out, size_t stride) {
  int x = 0;
#ifdef __SSE2__
  // Sixteen pixels, two bytes, at a time.
  for (; x + 16 <= width; x += 16) {
    const __m128i* p = reinterpret_cast<const __m128i*>(pixels + x);
    __m128i first = Brightness8(_mm_loadu_si128(p), _mm_loadu_si128(p + 1));
    __m128i second = Brightness8(_mm_loadu_si128(p + 2), _mm_loadu_si128(p + 3));
    int white = _mm_movemask_epi8(_mm_packs_epi16(_mm_srai_epi16(first, 15), _mm_srai_epi16(second, 15)));
    out[x / 8] = kReversed.bytes[white & 0xFF];
    out[x / 8 + 1] = kReversed.bytes[white >> 8];
  }
#endif
  for (; x < width; x += 8) {
    uint8_t byte = 0;
    for (int bit = 0; bit < 8 && x + bit < width; ++bit)
      if (IsWhite(pixels[x + bit])) byte |= uint8_t(0x80 >> bit);
    out[x / 8] = byte;
  }
  size_t used = (size_t(width) + 7) / 8;
  if (used < stride) std::memset(out + used, 0, stride - used);
}

// Streaming stores are weakly ordered; the fence makes them visible before
// the caller reads the rows.
void EndStreamedRows() {
#ifdef __SSE2__
  _mm_sfence();
#endif
}

}  // namespace gdi
