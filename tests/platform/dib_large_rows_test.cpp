// Large conversions take other paths than small ones (rows written around
// the cache, rows read in memory order): the same bytes, wherever the
// caller's buffer starts and whichever way the rows go.
#include <gtest/gtest.h>

#include "dib_test_support.h"

#include <vector>

namespace {

using dibtest::InfoBlock;

// Odd width, so rows need padding; big enough that the 16-, 24- and 32-bit
// pixel data is past the size where the paths change.
constexpr int kWidth = 1701, kHeight = 2500;

uint32_t PixelOf(int x, int y) {
  uint32_t h = (uint32_t(x) * 0x9E3779B1u) ^ (uint32_t(y) * 0x85EBCA77u);
  h ^= h >> 15;
  // Some pixels carry a top byte, which no format may show.
  return (h * 0x2C1B3C6Du) & ((x + y) % 7 == 0 ? 0xFFFFFFFFu : 0xFFFFFFu);
}

// The row of the DIB that holds image row y, as each format defines it:
// 16 bits are 5-5-5, or 5-6-5 with bit fields.
std::vector<uint8_t> ExpectedRow(int bitCount, uint32_t compression, int y) {
  size_t stride = size_t((kWidth * bitCount + 31) / 32 * 4);
  std::vector<uint8_t> row(stride, 0);
  for (int x = 0; x < kWidth; ++x) {
    uint32_t c = PixelOf(x, y), r = c >> 16 & 255, g = c >> 8 & 255, b = c & 255;
    uint8_t* at = &row[size_t(x) * size_t(bitCount) / 8];
    if (bitCount == 16) {
      uint32_t word = compression == BI_BITFIELDS ? (r >> 3) << 11 | (g >> 2) << 5 | b >> 3
                                                  : (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
      at[0] = uint8_t(word);
      at[1] = uint8_t(word >> 8);
      continue;
    }
    at[0] = uint8_t(b);
    at[1] = uint8_t(g);
    at[2] = uint8_t(r);
  }
  return row;
}

TEST(GetDIBits, LargeDirectRowsAreTheSameBytesAtAnyBufferOffset) {
  HBITMAP bitmap = dibtest::MakeBitmap(kWidth, kHeight, PixelOf);
  ASSERT_NE(bitmap, nullptr);
  struct Case { int bitCount; uint32_t compression; bool topDown; size_t offset; } cases[] = {
      {24, BI_RGB, false, 0}, {24, BI_RGB, false, 1}, {24, BI_RGB, false, 7}, {24, BI_RGB, false, 12},
      {24, BI_RGB, true, 8},
      {32, BI_RGB, false, 0}, {32, BI_RGB, false, 3}, {32, BI_RGB, false, 4}, {32, BI_BITFIELDS, true, 12},
      {16, BI_RGB, false, 0}, {16, BI_RGB, false, 2}, {16, BI_RGB, false, 5}, {16, BI_BITFIELDS, false, 0},
      {16, BI_BITFIELDS, true, 6},
  };
  constexpr uint8_t kMarker = 0xCC;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bitCount << " bits, top-down " << c.topDown << ", offset " << c.offset);
    InfoBlock info;
    dibtest::PrepareInfo(&info, kWidth, c.topDown ? -kHeight : kHeight, c.bitCount, c.compression);
    ASSERT_EQ(GetDIBits(dibtest::TestDC(), bitmap, 0, kHeight, nullptr, dibtest::AsInfo(&info), DIB_RGB_COLORS),
              kHeight);
    size_t stride = size_t((kWidth * c.bitCount + 31) / 32 * 4);
    ASSERT_EQ(info.header.biSizeImage, stride * kHeight);
    // 16-byte aligned storage, then the offset asked for, then a marker tail.
    std::vector<uint8_t> storage(info.header.biSizeImage + 64, kMarker);
    uint8_t* aligned = storage.data() + (16 - reinterpret_cast<uintptr_t>(storage.data()) % 16) % 16;
    uint8_t* bits = aligned + c.offset;
    ASSERT_EQ(GetDIBits(dibtest::TestDC(), bitmap, 0, kHeight, bits, dibtest::AsInfo(&info), DIB_RGB_COLORS),
              kHeight);
    for (int line = 0; line < kHeight; ++line) {
      int y = c.topDown ? line : kHeight - 1 - line;
      std::vector<uint8_t> expected = ExpectedRow(c.bitCount, c.compression, y);
      ASSERT_EQ(0, std::memcmp(bits + size_t(line) * stride, expected.data(), stride)) << "row " << y;
    }
    for (const uint8_t* p = bits + info.header.biSizeImage; p < storage.data() + storage.size(); ++p)
      ASSERT_EQ(*p, kMarker) << "written past the pixel data";
  }
}

}  // namespace
