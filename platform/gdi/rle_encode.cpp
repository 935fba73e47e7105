// Runs of 3 or more equal pixels (RLE4: of a repeating pair, 4 or more) are
// encoded runs; what lies between them goes into absolute runs, which must
// hold at least 3 pixels and end on a 16-bit boundary; shorter leftovers
// become encoded runs of 1 or 2 pixels.
#include "rle_encode.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace gdi {
namespace {

// The writers take and return a cursor held in a local, not in the sink:
// through a byte pointer every store could change the sink's own fields.
inline uint8_t* Put(uint8_t* out, uint8_t first, uint8_t second) {
  out[0] = first;
  out[1] = second;
  return out + 2;
}

uint8_t* Literal8(const uint8_t* p, int count, uint8_t* out) {
  while (count > 0) {
    if (count < 3) {
      if (count == 2 && p[0] == p[1]) {
        out = Put(out, 2, p[0]);
      } else {
        for (int i = 0; i < count; ++i) out = Put(out, 1, p[i]);
      }
      return out;
    }
    int chunk = std::min(count, 255);
    out = Put(out, 0, uint8_t(chunk));
    std::memcpy(out, p, size_t(chunk));
    out += chunk;
    if (chunk & 1) *out++ = 0;
    p += chunk;
    count -= chunk;
  }
  return out;
}

// Absolute runs of RLE4 keep an even pixel count: some readers drop the last
// pixel of an odd one and lose their place in the stream.
uint8_t* Literal4(const uint8_t* p, int count, uint8_t* out) {
  while (count > 0) {
    if (count < 4) {
      int first = count == 3 ? 2 : count;
      out = Put(out, uint8_t(first), uint8_t((p[0] & 15) << 4 | (first == 2 ? p[1] & 15 : 0)));
      if (count == 3) out = Put(out, 1, uint8_t((p[2] & 15) << 4));
      return out;
    }
    int chunk = std::min(count, 254) & ~1;
    out = Put(out, 0, uint8_t(chunk));
    for (int i = 0; i < chunk; i += 2) *out++ = uint8_t((p[i] & 15) << 4 | (p[i + 1] & 15));
    if ((chunk / 2) & 1) *out++ = 0;
    p += chunk;
    count -= chunk;
  }
  return out;
}

// Where the next encoded run starts, at or after x (or width): RLE8 runs are
// three or more equal indexes; an RLE4 run is a pair repeated over four or
// more pixels. x is always where the previous run ended, so the first such
// place is where the run found by a pixel-by-pixel scan would start.
int NextRun8(const uint8_t* p, int x, int width) {
#ifdef __SSE2__
  for (; x + 18 <= width; x += 16) {
    __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x));
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x + 1));
    __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x + 2));
    int found = _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, b), _mm_cmpeq_epi8(b, c)));
    if (found) return x + __builtin_ctz(unsigned(found));
  }
#endif
  for (; x + 2 < width; ++x)
    if (p[x] == p[x + 1] && p[x + 1] == p[x + 2]) return x;
  return width;
}

int NextRun4(const uint8_t* p, int x, int width) {
#ifdef __SSE2__
  const __m128i low = _mm_set1_epi8(15);
  auto load = [&](int at) { return _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at)), low); };
  for (; x + 19 <= width; x += 16) {
    __m128i same = _mm_and_si128(_mm_cmpeq_epi8(load(x), load(x + 2)), _mm_cmpeq_epi8(load(x + 1), load(x + 3)));
    int found = _mm_movemask_epi8(same);
    if (found) return x + __builtin_ctz(unsigned(found));
  }
#endif
  for (; x + 3 < width; ++x)
    if ((p[x] & 15) == (p[x + 2] & 15) && (p[x + 1] & 15) == (p[x + 3] & 15)) return x;
  return width;
}

}  // namespace

// Every piece of a row costs at most two bytes a pixel: an encoded run two
// bytes for 1 to 255 pixels, an absolute run n + 3 bytes or fewer for n >= 3
// pixels (RLE4: n / 2 + 3 for n >= 4), a leftover of 1 to 3 pixels two bytes
// each or less. Two more end each row, two the bitmap.
bool RleReserve(RleSink* sink, int width, int height) {
  uint64_t longest = uint64_t(height) * (2 * uint64_t(width) + 2) + 2;
  if (longest > SIZE_MAX) return false;
  sink->bytes.reset(new (std::nothrow) uint8_t[size_t(longest)]);
  sink->size = 0;
  return sink->bytes != nullptr;
}

void RleEncodeRow8(const uint8_t* p, int width, RleSink* sink) {
  uint8_t* out = sink->bytes.get() + sink->size;
  int literalStart = 0;
  for (int x = NextRun8(p, 0, width); x < width; x = NextRun8(p, x, width)) {
    int run = 3;
    while (x + run < width && p[x + run] == p[x]) ++run;
    out = Literal8(p + literalStart, x - literalStart, out);
    for (int left = run; left > 0;) {
      int chunk = std::min(left, 255);
      out = Put(out, uint8_t(chunk), p[x]);
      left -= chunk;
    }
    x += run;
    literalStart = x;
  }
  out = Literal8(p + literalStart, width - literalStart, out);
  sink->size = size_t(out - sink->bytes.get());
}

void RleEncodeRow4(const uint8_t* p, int width, RleSink* sink) {
  uint8_t* out = sink->bytes.get() + sink->size;
  int literalStart = 0;
  for (int x = NextRun4(p, 0, width); x < width; x = NextRun4(p, x, width)) {
    int first = p[x] & 15, second = p[x + 1] & 15;
    int run = 4;
    while (x + run < width && (p[x + run] & 15) == (run & 1 ? second : first)) ++run;
    out = Literal4(p + literalStart, x - literalStart, out);
    for (int left = run; left > 0;) {
      // Even chunks keep the pair in phase for the next chunk.
      int chunk = left > 255 ? 254 : left;
      out = Put(out, uint8_t(chunk), uint8_t(first << 4 | second));
      left -= chunk;
    }
    x += run;
    literalStart = x;
  }
  out = Literal4(p + literalStart, width - literalStart, out);
  sink->size = size_t(out - sink->bytes.get());
}

void RleEndOfLine(RleSink* sink) {
  Put(sink->bytes.get() + sink->size, 0, 0);
  sink->size += 2;
}

void RleEndOfBitmap(RleSink* sink) {
  Put(sink->bytes.get() + sink->size, 0, 1);
  sink->size += 2;
}

}  // namespace gdi
