// RLE4 and RLE8 streams: compact, and decoding back to exactly the indexed image.
#include <gtest/gtest.h>

#include "bmp_reader.h"
#include "dib_test_support.h"

#include <functional>
#include <vector>

namespace {

const uint32_t kColors[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                              0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

struct Picture {
  const char* name;
  int width, height;
  std::function<int(int, int)> index;  // which of kColors
};

const Picture kPictures[] = {
    {"one pixel", 1, 1, [](int, int) { return 3; }},
    {"two pixels", 2, 1, [](int x, int) { return x ? 9 : 2; }},
    {"long runs", 300, 2, [](int, int y) { return y + 1; }},
    {"runs past 255 then a change", 600, 3, [](int x, int) { return x < 510 ? 4 : x < 511 ? 5 : 6; }},
    {"alternating pairs", 37, 3, [](int x, int y) { return (x + y) & 1 ? 12 : 7; }},
    {"noise", 51, 5, [](int x, int y) { return int((uint32_t(x * 131 + y * 71) * 2654435761u) >> 28); }},
    {"runs and literals", 45, 4,
     [](int x, int y) { return x < 10 ? 1 : x < 13 ? (x + y) % 16 : x < 30 ? 15 : (x * 5 + y) % 16; }},
    {"short literals", 9, 2, [](int x, int) { return x % 3 == 2 ? 8 : x; }},
    {"one column", 1, 9, [](int, int y) { return y % 16; }},
    // Row y: a literal of y + 1 distinct neighbours, then a run.
    {"literals of every length to 130", 140, 130,
     [](int x, int y) { return x <= y ? (x * 7 + y) % 15 + (x % 2) : 0; }},
};

HBITMAP Draw(const Picture& p) {
  return dibtest::MakeBitmap(p.width, p.height, [&](int x, int y) { return kColors[p.index(x, y)]; });
}

TEST(DibRle, StreamsDecodeBackToTheImage) {
  for (uint32_t compression : {uint32_t(BI_RLE8), uint32_t(BI_RLE4)}) {
    for (const Picture& p : kPictures) {
      SCOPED_TRACE(testing::Message() << p.name << (compression == BI_RLE8 ? " RLE8" : " RLE4"));
      HBITMAP bitmap = Draw(p);
      std::vector<uint8_t> file = dibtest::SaveAsProgramDoes(bitmap, compression == BI_RLE8 ? 8 : 4, compression);
      ASSERT_FALSE(file.empty());
      const char* reason = "not run";
      HBITMAP back = dibtest::Own(gdi::DecodeBmp(file.data(), file.size(), &reason));
      ASSERT_NE(back, nullptr) << reason;
      EXPECT_EQ(reason, nullptr) << "the stream ends with end-of-bitmap";
      for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
          ASSERT_EQ(dibtest::PixelAt(back, x, y), dibtest::PixelAt(bitmap, x, y)) << x << ", " << y;
    }
  }
}

// Long runs take two bytes per 255 pixels (RLE4: per 254, keeping the pair in phase).
TEST(DibRle, RunsAreEncodedCompactly) {
  struct Case { const char* name; uint32_t compression; std::vector<uint8_t> stream; } cases[] = {
      {"RLE8", BI_RLE8, {255, 0, 45, 0, 0, 0, 255, 1, 45, 1, 0, 1}},
      {"RLE4", BI_RLE4, {254, 0x00, 46, 0x00, 0, 0, 254, 0x11, 46, 0x11, 0, 1}},
  };
  // Two rows of 300: colour 0 at the bottom, colour 1 on top.
  HBITMAP bitmap = dibtest::MakeBitmap(300, 2, [](int, int y) { return y == 0 ? 0xFFFFFFu : 0x000000u; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> file = dibtest::SaveAsProgramDoes(bitmap, c.compression == BI_RLE8 ? 8 : 4, c.compression);
    ASSERT_EQ(file.size(), 1090 + c.stream.size());
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + 1090, file.end()), c.stream);
  }
}

}  // namespace
