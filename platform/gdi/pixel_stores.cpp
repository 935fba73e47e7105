/*
 * Copies or fills a run of 32-bit pixels in three stretches: single pixels up to a 64-byte
 * boundary, whole lines with streaming stores, then fewer than 16 single pixels. The 512-bit and
 * 128-bit loops both count in lines, so the splitting is the same for either. Neither operation
 * fences its own stores, so one StreamDone can serve many rows.
 */
#include "pixel_stores.h"

#include <immintrin.h>

namespace gdi {
namespace {

constexpr uintptr_t kLine = 64;

bool HasAvx512() {
  static const bool has = __builtin_cpu_supports("avx512f");
  return has;
}

// Pixels up to the next whole line, written plainly; returns how many.
size_t Lead(const uint32_t* to, size_t count) {
  // The outer mask turns 64 into 0 when to is already on a line; at 56 bytes into one, 8 bytes
  // remain, so 2 pixels. to must be 4-byte aligned, or no whole number of pixels reaches the
  // boundary the streaming stores require.
  size_t lead = ((kLine - (uintptr_t(to) & (kLine - 1))) & (kLine - 1)) / 4;
  return lead < count ? lead : count;
}

// One 64-byte store a line: the line is whole at once, which write
// combining handles best.
__attribute__((target("avx512f"))) void CopyLines512(uint32_t* to, const uint32_t* from, size_t lines) {
  for (size_t i = 0; i < lines; ++i)
    _mm512_stream_si512(reinterpret_cast<__m512i*>(to + 16 * i), _mm512_loadu_si512(from + 16 * i));
}

__attribute__((target("avx512f"))) void FillLines512(uint32_t* to, uint32_t value, size_t lines) {
  const __m512i v = _mm512_set1_epi32(int(value));
  for (size_t i = 0; i < lines; ++i) _mm512_stream_si512(reinterpret_cast<__m512i*>(to + 16 * i), v);
}

void CopyLines128(uint32_t* to, const uint32_t* from, size_t lines) {
  // Four 16-byte stores make up each line.
  for (size_t i = 0; i < 4 * lines; ++i) {
    __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 4 * i));
    _mm_stream_si128(reinterpret_cast<__m128i*>(to + 4 * i), four);
  }
}

void FillLines128(uint32_t* to, uint32_t value, size_t lines) {
  const __m128i v = _mm_set1_epi32(int(value));
  for (size_t i = 0; i < 4 * lines; ++i) _mm_stream_si128(reinterpret_cast<__m128i*>(to + 4 * i), v);
}

}  // namespace

void StreamCopy(uint32_t* to, const uint32_t* from, size_t count) {
  size_t lead = Lead(to, count);
  for (size_t i = 0; i < lead; ++i) to[i] = from[i];
  to += lead, from += lead, count -= lead;
  size_t lines = count / 16;
  if (HasAvx512()) CopyLines512(to, from, lines);
  else CopyLines128(to, from, lines);
  // With 40 pixels after the lead, 2 lines cover 32 and this writes the last 8.
  for (size_t i = 16 * lines; i < count; ++i) to[i] = from[i];
}

void StreamFill(uint32_t* to, uint32_t value, size_t count) {
  size_t lead = Lead(to, count);
  for (size_t i = 0; i < lead; ++i) to[i] = value;
  to += lead, count -= lead;
  size_t lines = count / 16;
  if (HasAvx512()) FillLines512(to, value, lines);
  else FillLines128(to, value, lines);
  for (size_t i = 16 * lines; i < count; ++i) to[i] = value;
}

void StreamDone() { _mm_sfence(); }

bool HasByteShuffle512() {
  static const bool has =
      __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi");
  return has;
}

}  // namespace gdi
