// SetDIBits takes back what GetDIBits gave, in every save format.
#include <gtest/gtest.h>

#include "dib_test_support.h"

#include <vector>

namespace {

using dibtest::InfoBlock;

TEST(SetDIBits, TakesBackEverySaveFormat) {
  struct Case { int bitCount; uint32_t compression; int colors; int tolerance; } cases[] = {
      {1, BI_RGB, 2, 0},  {4, BI_RGB, 16, 0},        {4, BI_RLE4, 16, 0}, {8, BI_RGB, 256, 0},
      {8, BI_RLE8, 40, 0}, {16, BI_RGB, 0, 8},        {16, BI_BITFIELDS, 0, 8},
      {24, BI_RGB, 0, 0}, {32, BI_RGB, 0, 0},       {32, BI_BITFIELDS, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bitCount << " bits, compression " << c.compression);
    auto color = [&](int x, int y) {
      uint32_t i = x < 6 ? uint32_t(y) : uint32_t(x * 11 + y);
      if (c.colors) i %= uint32_t(c.colors);
      return (i * 0x9E3779B1u) >> 8 & 0xFFFFFF;
    };
    HBITMAP source = dibtest::MakeBitmap(21, 6, color);
    InfoBlock info;
    dibtest::PrepareInfo(&info, 21, 6, c.bitCount, c.compression);
    ASSERT_NE(GetDIBits(dibtest::TestDC(), source, 0, 6, nullptr, dibtest::AsInfo(&info), DIB_RGB_COLORS), 0);
    std::vector<uint8_t> bits(info.header.biSizeImage);
    ASSERT_EQ(GetDIBits(dibtest::TestDC(), source, 0, 6, bits.data(), dibtest::AsInfo(&info), DIB_RGB_COLORS), 6);
    HBITMAP target = dibtest::Own(CreateCompatibleBitmap(nullptr, 21, 6));
    EXPECT_EQ(SetDIBits(nullptr, target, 0, 6, bits.data(), dibtest::AsInfo(&info), DIB_RGB_COLORS), 6);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 21; ++x)
        for (int shift = 0; shift <= 16; shift += 8) {
          int d = int(dibtest::PixelAt(target, x, y) >> shift & 255) - int(color(x, y) >> shift & 255);
          ASSERT_LE(d < 0 ? -d : d, c.tolerance) << x << ", " << y;
        }
  }
}

TEST(SetDIBits, BadArgumentsFail) {
  HBITMAP bitmap = dibtest::MakeBitmap(4, 4, [](int, int) { return 0x123456u; });
  InfoBlock info;
  dibtest::PrepareInfo(&info, 4, 4, 24, BI_RGB);
  std::vector<uint8_t> bits(64, 0xFF);
  EXPECT_EQ(SetDIBits(nullptr, nullptr, 0, 4, bits.data(), dibtest::AsInfo(&info), DIB_RGB_COLORS), 0);
  EXPECT_EQ(SetDIBits(nullptr, bitmap, 0, 4, nullptr, dibtest::AsInfo(&info), DIB_RGB_COLORS), 0);
  EXPECT_EQ(SetDIBits(nullptr, bitmap, 4, 1, bits.data(), dibtest::AsInfo(&info), DIB_RGB_COLORS), 0);
  EXPECT_EQ(SetDIBits(nullptr, bitmap, 0, 4, bits.data(), dibtest::AsInfo(&info), DIB_PAL_COLORS), 0);
  info.header.biBitCount = 16;
  info.header.biCompression = BI_BITFIELDS;
  const uint32_t holes[3] = {0xF0F0, 0x0F00, 0x000F};
  std::memcpy(info.colorArea, holes, sizeof holes);
  EXPECT_EQ(SetDIBits(nullptr, bitmap, 0, 4, bits.data(), dibtest::AsInfo(&info), DIB_RGB_COLORS), 0);
  EXPECT_EQ(dibtest::PixelAt(bitmap, 0, 0), 0x123456u);
}

}  // namespace
