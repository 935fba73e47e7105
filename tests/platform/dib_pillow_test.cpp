// Files saved in every format, read back by an independent reader (Pillow)
// and by our own: lossless where the format allows, nearest table colour
// where it quantizes.
#include <gtest/gtest.h>

#include "bmp_reader.h"
#include "dib_test_support.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

struct SaveCase {
  const char* name;
  int bitCount;
  uint32_t compression;
  int colors;     // distinct colours in the picture (0: one per pixel)
  int tolerance;  // per channel, for the 16-bit formats' 5 and 6 bits
};

const SaveCase kSaves[] = {
    {"1bpp", 1, BI_RGB, 2, 0},          {"4bpp", 4, BI_RGB, 16, 0},
    {"4bpp-rle", 4, BI_RLE4, 16, 0},    {"8bpp", 8, BI_RGB, 256, 0},
    {"8bpp-rle", 8, BI_RLE8, 200, 0},   {"16bpp-555", 16, BI_RGB, 0, 8},
    {"16bpp-565", 16, BI_BITFIELDS, 0, 8}, {"24bpp", 24, BI_RGB, 0, 0},
    {"32bpp", 32, BI_RGB, 0, 0},        {"32bpp-bitfields", 32, BI_BITFIELDS, 0, 0},
};

// 37 x 19: odd, so rows are padded; runs on the left for the RLE formats.
HBITMAP Picture(int colors) {
  return dibtest::MakeBitmap(37, 19, [colors](int x, int y) {
    uint32_t i = x < 8 ? uint32_t(y) : uint32_t(x * 19 + y);
    if (colors) i %= uint32_t(colors);
    return (i * 0x9E3779B1u) >> 8 & 0xFFFFFF;
  });
}

std::string Expectation(HBITMAP bitmap, const dibtest::RawImage& decoded, int tolerance) {
  return dibtest::FirstDifference(bitmap, decoded, tolerance);
}

TEST(DibPillow, EverySaveFormatReadsBackInPillowAndOurReader) {
  if (!dibtest::PillowAvailable()) GTEST_SKIP() << "Pillow (PILLOW_PYTHON) is not available";
  dibtest::TempDir dir;
  ASSERT_FALSE(dir.path.empty());
  std::string files;
  for (const SaveCase& c : kSaves) {
    std::vector<uint8_t> file = dibtest::SaveAsProgramDoes(Picture(c.colors), c.bitCount, c.compression);
    ASSERT_FALSE(file.empty()) << c.name;
    ASSERT_TRUE(dibtest::WriteBytes(dir / (std::string(c.name) + ".bmp"), file));
    files += " '" + dir / (std::string(c.name) + ".bmp") + "'";
  }
  ASSERT_TRUE(dibtest::RunBmpTool("decode '" + dir.path + "'" + files));
  for (const SaveCase& c : kSaves) {
    SCOPED_TRACE(c.name);
    HBITMAP source = Picture(c.colors);
    dibtest::RawImage pillow;
    ASSERT_TRUE(dibtest::ReadRaw(dir / (std::string(c.name) + ".raw"), &pillow)) << "Pillow could not read it";
    EXPECT_EQ(Expectation(source, pillow, c.tolerance), "");
    std::vector<uint8_t> bytes = dibtest::ReadBytes(dir / (std::string(c.name) + ".bmp"));
    HBITMAP ours = dibtest::Own(gdi::DecodeBmp(bytes.data(), bytes.size(), nullptr));
    ASSERT_NE(ours, nullptr);
    EXPECT_EQ(Expectation(ours, pillow, c.tolerance), "");
  }
}

// Many colours at 4 and 8 bits: both readers see the same table colours.
TEST(DibPillow, QuantizedSavesReadAsTheirTableColours) {
  if (!dibtest::PillowAvailable()) GTEST_SKIP() << "Pillow (PILLOW_PYTHON) is not available";
  dibtest::TempDir dir;
  struct Case { const char* name; int bitCount; uint32_t compression; double worstRms; } cases[] = {
      {"q8", 8, BI_RGB, 8}, {"q8rle", 8, BI_RLE8, 8}, {"q4", 4, BI_RGB, 24}, {"q4rle", 4, BI_RLE4, 24},
  };
  auto picture = [] {
    return dibtest::MakeBitmap(96, 64, [](int x, int y) {
      double r = 127 + 127 * std::sin(x * 0.07), g = 127 + 127 * std::cos(y * 0.09);
      return uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t((x * 2 + y) & 255);
    });
  };
  std::string files;
  for (const Case& c : cases) {
    ASSERT_TRUE(dibtest::WriteBytes(dir / (std::string(c.name) + ".bmp"),
                                    dibtest::SaveAsProgramDoes(picture(), c.bitCount, c.compression)));
    files += " '" + dir / (std::string(c.name) + ".bmp") + "'";
  }
  ASSERT_TRUE(dibtest::RunBmpTool("decode '" + dir.path + "'" + files));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dibtest::RawImage pillow;
    ASSERT_TRUE(dibtest::ReadRaw(dir / (std::string(c.name) + ".raw"), &pillow));
    std::vector<uint8_t> bytes = dibtest::ReadBytes(dir / (std::string(c.name) + ".bmp"));
    HBITMAP ours = dibtest::Own(gdi::DecodeBmp(bytes.data(), bytes.size(), nullptr));
    EXPECT_EQ(dibtest::FirstDifference(ours, pillow), "");
    // Close to the picture: root mean square error per channel.
    HBITMAP source = picture();
    double sum = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 96; ++x)
        for (int shift = 0; shift <= 16; shift += 8) {
          int d = int(dibtest::PixelAt(source, x, y) >> shift & 255) - int(pillow.At(x, y) >> shift & 255);
          sum += d * d;
        }
    EXPECT_LT(std::sqrt(sum / (96 * 64 * 3)), c.worstRms);
  }
}

// One colour more than the table: the 256 reds of a ramp and one blue, in
// equal shares. Pillow sees nearly every colour kept: at least 255 of them
// come back distinct, none off by more than one level in a channel.
TEST(DibPillow, OneColourMoreThanTheTableLosesAtMostOneLevel) {
  if (!dibtest::PillowAvailable()) GTEST_SKIP() << "Pillow (PILLOW_PYTHON) is not available";
  dibtest::TempDir dir;
  auto ramp = [] {
    return dibtest::MakeBitmap(257, 6, [](int x, int) { return x < 256 ? uint32_t(x) << 16 : 0x0000FFu; });
  };
  struct Case { const char* name; uint32_t compression; } cases[] = {{"ramp8", BI_RGB}, {"ramp8rle", BI_RLE8}};
  std::string files;
  for (const Case& c : cases) {
    ASSERT_TRUE(dibtest::WriteBytes(dir / (std::string(c.name) + ".bmp"), dibtest::SaveAsProgramDoes(ramp(), 8, c.compression)));
    files += " '" + dir / (std::string(c.name) + ".bmp") + "'";
  }
  ASSERT_TRUE(dibtest::RunBmpTool("decode '" + dir.path + "'" + files));
  HBITMAP source = ramp();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dibtest::RawImage pillow;
    ASSERT_TRUE(dibtest::ReadRaw(dir / (std::string(c.name) + ".raw"), &pillow));
    EXPECT_EQ(dibtest::FirstDifference(source, pillow, 1), "");
    std::set<uint32_t> distinct;
    for (int y = 0; y < pillow.height; ++y)
      for (int x = 0; x < pillow.width; ++x) distinct.insert(pillow.At(x, y));
    EXPECT_GE(distinct.size(), 255u);
  }
}

}  // namespace
