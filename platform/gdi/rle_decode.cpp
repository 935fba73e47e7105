#include "rle_decode.h"

#include "page_memory.h"
#include "palette_lookup.h"
#include "pixel_stores.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace gdi {
namespace {

// How much of the stream is asked for at a time: enough that the source is
// seldom called, small enough to stay in the cache beside the rows written.
constexpr size_t kWindow = size_t(64) << 10;
// Bitmaps this large are written past the cache, which they would only flush.
constexpr uint64_t kStreamedBytes = uint64_t(16) << 20;
// Runs are filled a block of this many pixels at a time, the last block
// reaching past the run: the rest of the row is written after it, and the
// row buffer has this much room past its end.
constexpr int kFillBlock = 16;
typedef uint32_t FillBlock __attribute__((vector_size(4 * kFillBlock), aligned(4), may_alias));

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

// The bitmap's rows as the stream makes them, bottom row first. Each row is
// decoded into a buffer of one row, which stays in the cache, and written to
// the bitmap once when the stream leaves it: a row of many short runs costs
// the bitmap one pass of whole-line stores. The stream only moves forward,
// so the pixels of a row it wrote are a list of spans in order.
class RleRows {
 public:
  RleRows(uint32_t* pixels, int width, int height, RleGaps gaps)
      : pixels_(pixels), width_(width), height_(height), clear_(gaps == RleGaps::Clear),
        streamed_(uint64_t(width) * uint64_t(height) * 4 >= kStreamedBytes), buffer_(size_t(width) + kFillBlock) {}

  int y() const { return y_; }
  // Room for count pixels of the current row at x, and kFillBlock past
  // them; the caller writes the count pixels, and may write past them.
  uint32_t* Write(int x, int count) {
    if (!spans_.empty() && spans_.back().second == x) spans_.back().second = x + count;
    else spans_.emplace_back(x, x + count);
    return buffer_.data() + x;
  }
  // Leaves the current row for the one rows above it.
  void Up(int rows) {
    Flush();
    int to = std::min(height_, y_ + rows);
    if (clear_)
      for (int y = y_ + 1; y < to; ++y) Store(y, nullptr);
    y_ = to;
  }
  // The stream is over: the row in hand is written, and when the bitmap
  // held another's pixels, every row the stream never reached is cleared.
  void Finish() {
    Up(height_);
    if (streamed_) StreamDone();
  }

 private:
  uint32_t* Row(int y) { return pixels_ + size_t(height_ - 1 - y) * size_t(width_); }

  // Row y from the buffer, or black with none.
  void Store(int y, const uint32_t* from) {
    uint32_t* to = Row(y);
    if (!streamed_) {
      if (from) std::memcpy(to, from, size_t(width_) * 4);
      else std::memset(to, 0, size_t(width_) * 4);
    } else if (from) {
      StreamCopy(to, from, size_t(width_));
    } else {
      StreamFill(to, 0, size_t(width_));
    }
  }

  // Fresh pages stay untouched where nothing is written. Under a row that
  // is, the pages are made present a huge page's length at a time: rows go
  // down in memory as the stream goes up, so the pieces below the lowest
  // prepared one are new.
  void Prepare(int y) {
    const uintptr_t piece = pages::kHugePage, block = uintptr_t(pixels_);
    const uintptr_t blockEnd = block + size_t(width_) * size_t(height_) * 4;
    uintptr_t begin = uintptr_t(Row(y)), end = begin + size_t(width_) * 4;
    uintptr_t from = begin & ~(piece - 1), to = std::min((end + piece - 1) & ~(piece - 1), lowestPrepared_);
    if (from >= to) return;
    lowestPrepared_ = from;
    from = std::max(from, block);
    to = std::min(to, blockEnd);
    pages::PrepareToWrite(reinterpret_cast<void*>(from), to - from);
  }

  void Flush() {
    if (y_ >= height_) return;
    if (clear_) {
      // The pixels between the spans are black, then the row goes whole.
      int x = 0;
      for (const auto& span : spans_) {
        std::fill(buffer_.data() + x, buffer_.data() + span.first, 0u);
        x = span.second;
      }
      std::fill(buffer_.data() + x, buffer_.data() + width_, 0u);
      Store(y_, buffer_.data());
    } else if (!spans_.empty()) {
      Prepare(y_);
      if (spans_.size() == 1 && spans_[0].first == 0 && spans_[0].second == width_) {
        Store(y_, buffer_.data());
      } else {
        for (const auto& span : spans_)
          std::memcpy(Row(y_) + span.first, buffer_.data() + span.first, size_t(span.second - span.first) * 4);
      }
    }
    spans_.clear();
  }

  uint32_t* pixels_;
  int width_, height_;
  bool clear_;
  bool streamed_;
  std::vector<uint32_t> buffer_;
  std::vector<std::pair<int, int>> spans_;  // [from, to) written in the current row
  int y_ = 0;  // the current row, counted from the bottom as the stream does
  uintptr_t lowestPrepared_ = UINTPTR_MAX;  // the lowest piece prepared: none above it is again
};

// Fills whole blocks from out, the last reaching past the run.
inline void FillRun(uint32_t* out, uint32_t color, int count) {
  const FillBlock block = color - FillBlock{};
  for (int i = 0; i < count; i += kFillBlock) *reinterpret_cast<FillBlock*>(out + i) = block;
}

// Made for the processor at hand, so a run's blocks are one store each where it has 512-bit ones.
__attribute__((target_clones("avx512f", "default")))
const char* Decode(RleInput* input, int bitCount, const PaletteLookup& lookup, int width, int height,
                   RleRows* rows) {
  const bool rle4 = bitCount == 4;
  const uint32_t* palette = lookup.palette;
  int x = 0;
  while (true) {
    if (!input->Have(2)) return "RLE data ends before end-of-bitmap";
    int count = input->At()[0], value = input->At()[1];
    input->Skip(2);
    if (count > 0) {
      if (rows->y() >= height) return "RLE run past the last row";
      int n = std::min(count, width - x);  // what falls past the row is dropped
      uint32_t* out = rows->Write(x, n);
      // RLE4 alternates the pair's two colours; most runs repeat one.
      uint32_t first = palette[rle4 ? value >> 4 : value];
      uint32_t second = rle4 ? palette[value & 15] : first;
      if (first == second) {
        FillRun(out, first, n);
      } else {
        for (int i = 0; i < n; ++i) out[i] = i & 1 ? second : first;
      }
      x = std::min(x + count, width);
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      rows->Up(1);
      continue;
    }
    if (value == 1) return nullptr;  // end of bitmap
    if (value == 2) {  // delta: move right and up, leaving the pixels between
      if (!input->Have(2)) return "RLE data ends inside a delta";
      x = std::min(x + input->At()[0], width);
      int up = input->At()[1];
      input->Skip(2);
      if (up > 0) rows->Up(up);
      if (rows->y() >= height) return "RLE delta past the last row";
      continue;
    }
    // Absolute run of value pixels, padded to a 16-bit boundary.
    size_t bytes = rle4 ? (size_t(value) + 1) / 2 : size_t(value);
    if (!input->Have(bytes)) return "RLE data ends inside an absolute run";
    if (rows->y() >= height) return "RLE run past the last row";
    int n = std::min(value, width - x);
    uint32_t* out = rows->Write(x, n);
    const uint8_t* in = input->At();
    if (rle4) {
      for (int i = 0; i < n; ++i) out[i] = palette[(in[i >> 1] >> (i & 1 ? 0 : 4)) & 15];
    } else {
      LookupPixels(lookup, in, size_t(n), out, false);
    }
    x = std::min(x + value, width);
    input->Skip(bytes);
    if ((bytes & 1) && input->Have(1)) input->Skip(1);  // a stream may end without its last pad byte
  }
}

}  // namespace

const char* DecodeRle(BmpSource* source, uint64_t offset, uint64_t length, int bitCount,
                      const uint32_t palette[256], int width, int height, uint32_t* pixels, RleGaps gaps) {
  RleInput input(source, offset, length);
  RleRows rows(pixels, width, height, gaps);
  PaletteLookup lookup;
  InitPaletteLookup(palette, &lookup);
  const char* reason = Decode(&input, bitCount, lookup, width, height, &rows);
  rows.Finish();
  return reason;
}

const char* DecodeRle(const uint8_t* data, size_t size, int bitCount, const uint32_t palette[256], int width,
                      int height, uint32_t* pixels, RleGaps gaps) {
  MemoryBmpSource source(data, size);
  return DecodeRle(&source, 0, size, bitCount, palette, width, height, pixels, gaps);
}

}  // namespace gdi
