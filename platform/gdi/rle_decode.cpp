#include "rle_decode.h"

#include "pixel_memory.h"

#include <algorithm>

namespace gdi {
namespace {

// How much of the stream is asked for at a time: enough that the source is
// seldom called, small enough to stay in the cache beside the rows written.
constexpr size_t kWindow = size_t(64) << 10;
// Rows whose pages are made present together as the stream reaches them.
constexpr int kBandRows = 32;

// The part of the stream in hand, fetched from the source as it runs out.
class RleInput {
 public:
  RleInput(BmpSource* source, uint64_t offset, uint64_t length)
      : source_(source), next_(offset), end_(offset + length) {}

  // True when count bytes are in hand at At(); false when the stream (or
  // what could be read of it) holds fewer.
  bool Have(size_t count) { return size_t(limit_ - at_) >= count || Refill(count); }
  const uint8_t* At() const { return at_; }
  // count is at most what the last Have made sure of.
  void Skip(size_t count) { at_ += count; }

 private:
  bool Refill(size_t count) {
    uint64_t from = next_ - uint64_t(limit_ - at_);
    size_t want = size_t(std::min<uint64_t>(end_ - from, std::max(count, kWindow)));
    size_t got = 0;
    const uint8_t* bytes = want ? source_->Bytes(from, want, &got) : nullptr;
    if (!bytes) got = 0;
    at_ = bytes;
    limit_ = bytes + got;
    next_ = from + got;
    return got >= count;
  }

  BmpSource* source_;
  uint64_t next_;  // where the bytes after those in hand start
  uint64_t end_;
  const uint8_t* at_ = nullptr;
  const uint8_t* limit_ = nullptr;
};

}  // namespace

const char* DecodeRle(BmpSource* source, uint64_t offset, uint64_t length, int bitCount,
                      const uint32_t palette[256], int width, int height, uint32_t* pixels) {
  const bool rle4 = bitCount == 4;
  RleInput input(source, offset, length);
  int x = 0, y = 0;  // y counts rows from the bottom, as the stream does
  auto row = [&]() { return pixels + size_t(height - 1 - y) * size_t(width); };
  int band = -1;
  auto reach = [&]() {
    if (y >= height || y / kBandRows == band) return;
    band = y / kBandRows;
    int top = height - std::min(height, (band + 1) * kBandRows);  // the band's first row in memory
    int bottom = height - band * kBandRows;
    PrepareToWrite(pixels + size_t(top) * size_t(width), size_t(bottom - top) * size_t(width) * 4);
  };
  reach();
  while (true) {
    if (!input.Have(2)) return "RLE data ends before end-of-bitmap";
    int count = input.At()[0], value = input.At()[1];
    input.Skip(2);
    if (count > 0) {
      if (y >= height) return "RLE run past the last row";
      int n = std::min(count, width - x);  // what falls past the row is dropped
      uint32_t* out = row() + x;
      // RLE4 alternates the pair's two colours; most runs repeat one.
      uint32_t first = palette[rle4 ? value >> 4 : value];
      uint32_t second = rle4 ? palette[value & 15] : first;
      if (first == second) {
        std::fill(out, out + n, first);
      } else {
        for (int i = 0; i < n; ++i) out[i] = i & 1 ? second : first;
      }
      x = std::min(x + count, width);
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++y;
      reach();
      continue;
    }
    if (value == 1) return nullptr;  // end of bitmap
    if (value == 2) {  // delta: move right and up, leaving the pixels between
      if (!input.Have(2)) return "RLE data ends inside a delta";
      x = std::min(x + input.At()[0], width);
      y += input.At()[1];
      input.Skip(2);
      if (y >= height) return "RLE delta past the last row";
      reach();
      continue;
    }
    // Absolute run of value pixels, padded to a 16-bit boundary.
    size_t bytes = rle4 ? (size_t(value) + 1) / 2 : size_t(value);
    if (!input.Have(bytes)) return "RLE data ends inside an absolute run";
    if (y >= height) return "RLE run past the last row";
    int n = std::min(value, width - x);
    uint32_t* out = row() + x;
    const uint8_t* in = input.At();
    for (int i = 0; i < n; ++i) out[i] = palette[rle4 ? (in[i >> 1] >> (i & 1 ? 0 : 4)) & 15 : in[i]];
    x = std::min(x + value, width);
    input.Skip(bytes);
    if ((bytes & 1) && input.Have(1)) input.Skip(1);  // a stream may end without its last pad byte
  }
}

const char* DecodeRle(const uint8_t* data, size_t size, int bitCount, const uint32_t palette[256], int width,
                      int height, uint32_t* pixels) {
  MemoryBmpSource source(data, size);
  return DecodeRle(&source, 0, size, bitCount, palette, width, height, pixels);
}

}  // namespace gdi
