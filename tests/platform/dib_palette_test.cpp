// Colour tables of the indexed formats: exact and sorted when the colours fit,
// quantized or black and white when they do not, the same on every call.
#include <gtest/gtest.h>

#include "bmp_reader.h"
#include "dib_test_support.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

using dibtest::InfoBlock;

uint32_t Scatter(uint32_t i) { return (i * 0x9E3779B1u) >> 8 & 0xFFFFFF; }

// A 16x16 bitmap using exactly count colours, in no particular order.
HBITMAP WithColors(int count, std::vector<uint32_t>* colors) {
  colors->clear();
  for (int i = 0; i < count; ++i) colors->push_back(Scatter(uint32_t(i) + 1));
  std::vector<uint32_t> palette = *colors;
  // 7 is prime to every count used, so the 256 pixels take every colour.
  return dibtest::MakeBitmap(16, 16, [palette, count](int x, int y) {
    return palette[size_t((y * 16 + x) * 7 % count)];
  });
}

// A smooth picture with thousands of colours.
HBITMAP Gradient() {
  return dibtest::MakeBitmap(64, 64, [](int x, int y) {
    return uint32_t(x * 4) << 16 | uint32_t(y * 4) << 8 | uint32_t(255 - (x + y) * 2);
  });
}

std::vector<uint32_t> TableOf(const InfoBlock& info, int entries) {
  std::vector<uint32_t> table;
  for (int i = 0; i < entries; ++i) {
    const uint8_t* q = info.colorArea + 4 * i;
    table.push_back(uint32_t(q[2]) << 16 | uint32_t(q[1]) << 8 | q[0]);
  }
  return table;
}

InfoBlock Query(HBITMAP bitmap, int bitCount, uint32_t compression) {
  gdi::Bitmap* b = gdi::LookupBitmap(bitmap);
  InfoBlock info;
  dibtest::PrepareInfo(&info, b->width, b->height, bitCount, compression);
  EXPECT_NE(GetDIBits(dibtest::TestDC(), bitmap, 0, b->height, nullptr, dibtest::AsInfo(&info), DIB_RGB_COLORS), 0);
  return info;
}

int Distance(uint32_t a, uint32_t b) {
  int dr = int(a >> 16 & 255) - int(b >> 16 & 255), dg = int(a >> 8 & 255) - int(b >> 8 & 255),
      db = int(a & 255) - int(b & 255);
  return dr * dr + dg * dg + db * db;
}

TEST(DibPalette, ColoursThatFitGiveTheirSortedTableAndLoseNothing) {
  struct Case { int bitCount; uint32_t compression; int colors; } cases[] = {
      {1, BI_RGB, 2}, {1, BI_RGB, 1}, {4, BI_RGB, 16}, {4, BI_RGB, 5}, {4, BI_RLE4, 16},
      {8, BI_RGB, 256}, {8, BI_RGB, 100}, {8, BI_RLE8, 256},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bitCount << " bits, compression " << c.compression << ", " << c.colors
                                    << " colours");
    std::vector<uint32_t> colors;
    HBITMAP bitmap = WithColors(c.colors, &colors);
    std::sort(colors.begin(), colors.end());
    colors.resize(size_t(1) << c.bitCount, 0);  // unused entries are zero
    InfoBlock info = Query(bitmap, c.bitCount, c.compression);
    EXPECT_EQ(TableOf(info, 1 << c.bitCount), colors);

    std::vector<uint8_t> file = dibtest::SaveAsProgramDoes(bitmap, c.bitCount, c.compression);
    HBITMAP back = dibtest::Own(gdi::DecodeBmp(file.data(), file.size(), nullptr));
    ASSERT_NE(back, nullptr);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) ASSERT_EQ(dibtest::PixelAt(back, x, y), dibtest::PixelAt(bitmap, x, y));
  }
}

TEST(DibPalette, OneColourPastTheTableIsQuantized) {
  std::vector<uint32_t> colors;
  HBITMAP bitmap = WithColors(17, &colors);
  InfoBlock info = Query(bitmap, 4, BI_RGB);
  std::vector<uint32_t> table = TableOf(info, 16);
  std::sort(colors.begin(), colors.end());
  colors.resize(16);
  EXPECT_NE(table, colors);
}

// Both calls of a save, and any later save of the same pixels, agree.
TEST(DibPalette, EveryCallGivesTheSameTable) {
  for (int bitCount : {4, 8}) {
    HBITMAP bitmap = Gradient();
    InfoBlock first = Query(bitmap, bitCount, BI_RGB);
    InfoBlock second = first;
    std::vector<uint8_t> pixels(second.header.biSizeImage);
    ASSERT_EQ(GetDIBits(dibtest::TestDC(), bitmap, 0, 64, pixels.data(), dibtest::AsInfo(&second), DIB_RGB_COLORS), 64);
    EXPECT_EQ(0, std::memcmp(&first, &second, sizeof first)) << bitCount << " bits";
    HBITMAP copy = Gradient();
    EXPECT_EQ(dibtest::SaveAsProgramDoes(bitmap, bitCount, BI_RGB), dibtest::SaveAsProgramDoes(copy, bitCount, BI_RGB));
  }
}

// A picture with more colours than the table gets a table chosen for it:
// every pixel takes its nearest entry, and the result stays close to it. For
// scale: a fixed 6x6x6 colour cube leaves a mean squared distance near 650.
TEST(DibPalette, QuantizedTableFitsThePicture) {
  struct Case { int bitCount; uint32_t compression; double worstMeanDistance; } cases[] = {
      {8, BI_RGB, 100}, {8, BI_RLE8, 100}, {4, BI_RGB, 1500}, {4, BI_RLE4, 1500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bitCount << " bits, compression " << c.compression);
    HBITMAP bitmap = Gradient();
    InfoBlock info = Query(bitmap, c.bitCount, c.compression);
    std::vector<uint32_t> table = TableOf(info, 1 << c.bitCount);
    std::set<uint32_t> distinct(table.begin(), table.end());
    EXPECT_GT(distinct.size(), table.size() * 3 / 4) << "the table is mostly used";

    std::vector<uint8_t> file = dibtest::SaveAsProgramDoes(bitmap, c.bitCount, c.compression);
    HBITMAP back = dibtest::Own(gdi::DecodeBmp(file.data(), file.size(), nullptr));
    ASSERT_NE(back, nullptr);
    double total = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        uint32_t source = dibtest::PixelAt(bitmap, x, y), saved = dibtest::PixelAt(back, x, y);
        int nearest = 1 << 30;
        for (uint32_t entry : distinct) nearest = std::min(nearest, Distance(source, entry));
        ASSERT_EQ(Distance(source, saved), nearest) << "pixel " << x << ", " << y;
        total += nearest;
      }
    EXPECT_LT(total / (64 * 64), c.worstMeanDistance);
  }
}

TEST(DibPalette, OneBitOfAColourPictureIsBlackAndWhiteByBrightness) {
  struct Probe { int x; uint32_t color; uint8_t index; } probes[] = {
      {0, 0xFFFF00, 1}, {1, 0x000080, 0}, {2, 0xC0C0C0, 1}, {3, 0x404040, 0},
      {4, 0x00FF00, 1}, {5, 0xFF0000, 0}, {6, 0xFFFFFF, 1}, {7, 0x000000, 0},
  };
  HBITMAP bitmap = dibtest::MakeBitmap(8, 1, [&](int x, int) { return probes[x].color; });
  InfoBlock info = Query(bitmap, 1, BI_RGB);
  EXPECT_EQ(TableOf(info, 2), (std::vector<uint32_t>{0x000000, 0xFFFFFF}));
  uint8_t row[4] = {};
  ASSERT_EQ(GetDIBits(dibtest::TestDC(), bitmap, 0, 1, row, dibtest::AsInfo(&info), DIB_RGB_COLORS), 1);
  for (const Probe& p : probes) EXPECT_EQ((row[0] >> (7 - p.x)) & 1, p.index) << "colour " << std::hex << p.color;
}

}  // namespace
