// Runs of 3 or more equal pixels (RLE4: of a repeating pair, 4 or more) are
// encoded runs; what lies between them goes into absolute runs, which must
// hold at least 3 pixels and end on a 16-bit boundary; shorter leftovers
// become encoded runs of 1 or 2 pixels.
#include "gdi/rle_encode.h"

#include <algorithm>

namespace gdi {
namespace {

inline void Put(RleSink* sink, uint8_t byte) { sink->bytes[sink->size++] = byte; }

inline void Put(RleSink* sink, uint8_t first, uint8_t second) {
  Put(sink, first);
  Put(sink, second);
}

void Literal8(const uint8_t* p, int count, RleSink* sink) {
  while (count > 0) {
    if (count < 3) {
      if (count == 2 && p[0] == p[1]) {
        Put(sink, 2, p[0]);
      } else {
        for (int i = 0; i < count; ++i) Put(sink, 1, p[i]);
      }
      return;
    }
    int chunk = std::min(count, 255);
    Put(sink, 0, uint8_t(chunk));
    for (int i = 0; i < chunk; ++i) Put(sink, p[i]);
    if (chunk & 1) Put(sink, 0);
    p += chunk;
    count -= chunk;
  }
}

// Absolute runs of RLE4 keep an even pixel count: some readers drop the last
// pixel of an odd one and lose their place in the stream.
void Literal4(const uint8_t* p, int count, RleSink* sink) {
  while (count > 0) {
    if (count < 4) {
      int first = count == 3 ? 2 : count;
      Put(sink, uint8_t(first), uint8_t((p[0] & 15) << 4 | (first == 2 ? p[1] & 15 : 0)));
      if (count == 3) Put(sink, 1, uint8_t((p[2] & 15) << 4));
      return;
    }
    int chunk = std::min(count, 254) & ~1;
    Put(sink, 0, uint8_t(chunk));
    for (int i = 0; i < chunk; i += 2) Put(sink, uint8_t((p[i] & 15) << 4 | (p[i + 1] & 15)));
    if ((chunk / 2) & 1) Put(sink, 0);
    p += chunk;
    count -= chunk;
  }
}

}  // namespace

// Every piece of a row costs at most two bytes a pixel: an encoded run two
// bytes for 1 to 255 pixels, an absolute run n + 3 bytes or fewer for n >= 3
// pixels (RLE4: n / 2 + 3 for n >= 4), a leftover of 1 to 3 pixels two bytes
// each or less. Two more end the row, two the bitmap.
void RleReserveRow(RleSink* sink, int width) {
  size_t needed = sink->size + 2 * size_t(width) + 4;
  if (sink->bytes.size() >= needed) return;
  sink->bytes.resize(std::max(needed, 2 * sink->bytes.size()));
}

void RleEncodeRow8(const uint8_t* p, int width, RleSink* sink) {
  int literalStart = 0, x = 0;
  while (x < width) {
    int run = 1;
    while (x + run < width && p[x + run] == p[x]) ++run;
    if (run < 3) {
      x += run;
      continue;
    }
    Literal8(p + literalStart, x - literalStart, sink);
    for (int left = run; left > 0;) {
      int chunk = std::min(left, 255);
      Put(sink, uint8_t(chunk), p[x]);
      left -= chunk;
    }
    x += run;
    literalStart = x;
  }
  Literal8(p + literalStart, width - literalStart, sink);
}

void RleEncodeRow4(const uint8_t* p, int width, RleSink* sink) {
  int literalStart = 0, x = 0;
  while (x < width) {
    int first = p[x] & 15;
    int second = x + 1 < width ? p[x + 1] & 15 : first;
    int run = 1;
    while (x + run < width && (p[x + run] & 15) == (run & 1 ? second : first)) ++run;
    if (run < 4) {
      ++x;
      continue;
    }
    Literal4(p + literalStart, x - literalStart, sink);
    for (int left = run; left > 0;) {
      // Even chunks keep the pair in phase for the next chunk.
      int chunk = left > 255 ? 254 : left;
      Put(sink, uint8_t(chunk), uint8_t(first << 4 | second));
      left -= chunk;
    }
    x += run;
    literalStart = x;
  }
  Literal4(p + literalStart, width - literalStart, sink);
}

void RleEndOfLine(RleSink* sink) { Put(sink, 0, 0); }

void RleEndOfBitmap(RleSink* sink) { Put(sink, 0, 1); }

}  // namespace gdi
