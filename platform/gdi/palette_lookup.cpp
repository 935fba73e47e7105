#include "palette_lookup.h"

#include "pixel_stores.h"

#include <immintrin.h>

namespace gdi {
namespace {

// The index bytes reordered so that the unpacking below leaves pixels in
// order: the unpacks work within 128-bit lanes, and give register j the
// bytes 4j..4j+3 of every lane k, where pixels 16j+4k.. belong.
struct PixelOrder {
  alignas(64) uint8_t bytes[64];
  constexpr PixelOrder() : bytes() {
    for (int k = 0; k < 4; ++k)
      for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) bytes[16 * k + 4 * j + i] = uint8_t(16 * j + 4 * k + i);
  }
};
constexpr PixelOrder kPixelOrder;

struct Tables {
  __m512i order;
  __m512i channels[3][4];
};

__attribute__((target("avx512f,avx512bw,avx512vbmi"))) inline Tables LoadTables(const PaletteLookup& lookup) {
  Tables t;
  t.order = _mm512_load_si512(kPixelOrder.bytes);
  for (int c = 0; c < 3; ++c)
    for (int q = 0; q < 4; ++q) t.channels[c][q] = _mm512_load_si512(lookup.channels[c] + 64 * q);
  return t;
}

// The pixels of 64 indexes, in order, in four registers.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) inline void Lookup64(const Tables& t, __m512i indexes,
                                                                             __m512i pixels[4]) {
  const __m512i zero = _mm512_setzero_si512();
  __m512i index = _mm512_maskz_permutexvar_epi8(~__mmask64(0), t.order, indexes);
  // Bit 6 of an index picks one of a pair of tables, bit 7 the pair.
  __mmask64 upper = _mm512_movepi8_mask(index);
  __m512i channel[3];
  for (int c = 0; c < 3; ++c)
    channel[c] = _mm512_mask_blend_epi8(upper, _mm512_permutex2var_epi8(t.channels[c][0], index, t.channels[c][1]),
                                        _mm512_permutex2var_epi8(t.channels[c][2], index, t.channels[c][3]));
  __m512i blueGreenLow = _mm512_unpacklo_epi8(channel[0], channel[1]);
  __m512i blueGreenHigh = _mm512_unpackhi_epi8(channel[0], channel[1]);
  __m512i redLow = _mm512_unpacklo_epi8(channel[2], zero), redHigh = _mm512_unpackhi_epi8(channel[2], zero);
  pixels[0] = _mm512_unpacklo_epi16(blueGreenLow, redLow);
  pixels[1] = _mm512_unpackhi_epi16(blueGreenLow, redLow);
  pixels[2] = _mm512_unpacklo_epi16(blueGreenHigh, redHigh);
  pixels[3] = _mm512_unpackhi_epi16(blueGreenHigh, redHigh);
}

// All count pixels; streamed stores need out on a line boundary, and leave
// the last partial 64 to ordinary ones.
template <bool kStream>
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void LookupWide(const PaletteLookup& lookup,
                                                                         const uint8_t* in, size_t count,
                                                                         uint32_t* out) {
  const Tables t = LoadTables(lookup);
  __m512i pixels[4];
  size_t done = 0;
  for (; done + 64 <= count; done += 64) {
    Lookup64(t, _mm512_loadu_si512(in + done), pixels);
    for (int j = 0; j < 4; ++j) {
      if (kStream) _mm512_stream_si512(reinterpret_cast<__m512i*>(out + done + 16 * j), pixels[j]);
      else _mm512_storeu_si512(out + done + 16 * j, pixels[j]);
    }
  }
  size_t rest = count - done;
  if (rest == 0) return;
  Lookup64(t, _mm512_maskz_loadu_epi8((__mmask64(1) << rest) - 1, in + done), pixels);
  for (int j = 0; j < 4 && 16 * size_t(j) < rest; ++j) {
    size_t here = rest - 16 * size_t(j) < 16 ? rest - 16 * size_t(j) : 16;
    _mm512_mask_storeu_epi32(out + done + 16 * j, __mmask16((1u << here) - 1), pixels[j]);
  }
}

}  // namespace

void InitPaletteLookup(const uint32_t palette[256], PaletteLookup* lookup) {
  bool plain = true;
  for (int i = 0; i < 256; ++i) {
    lookup->palette[i] = palette[i];
    plain = plain && palette[i] <= 0xFFFFFF;
    for (int c = 0; c < 3; ++c) lookup->channels[c][i] = uint8_t(palette[i] >> (8 * c));
  }
  // An entry with a fourth byte has no table for it.
  lookup->wide = plain && HasByteShuffle512();
}

void LookupPixels(const PaletteLookup& lookup, const uint8_t* in, size_t count, uint32_t* out, bool stream) {
  const uint32_t* palette = lookup.palette;
  size_t x = 0;
  if (lookup.wide) {
    if (stream) {
      // Streamed stores go to whole lines.
      for (; x < count && (uintptr_t(out + x) & 63); ++x) out[x] = palette[in[x]];
      LookupWide<true>(lookup, in + x, count - x, out + x);
    } else {
      LookupWide<false>(lookup, in, count, out);
    }
    return;
  }
  for (; x < count; ++x) out[x] = palette[in[x]];
}

}  // namespace gdi
