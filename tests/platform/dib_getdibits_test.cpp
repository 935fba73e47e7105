// GetDIBits to each of the ten formats, byte by byte, and its failures.
#include <gtest/gtest.h>

#include "dib_test_support.h"

#include <vector>

namespace {

using dibtest::InfoBlock;

constexpr uint32_t A = 0x000000;
constexpr uint32_t B = 0xFF8040;

// 5 x 3, two colours; every format's rows need padding at this width.
//   top:    A B A B B
//           B B B A A
//   bottom: A A A A B
HBITMAP Fixture() {
  static const uint32_t rows[3][5] = {{A, B, A, B, B}, {B, B, B, A, A}, {A, A, A, A, B}};
  return dibtest::MakeBitmap(5, 3, [](int x, int y) { return rows[y][x]; });
}

struct FormatCase {
  const char* name;
  int bitCount;
  uint32_t compression;
  std::vector<uint8_t> pixels;     // the whole pixel data, bottom row first
  std::vector<uint8_t> colorArea;  // what the format puts at the start of bmiColors
};

const std::vector<uint8_t> kTwoEntries = {0x00, 0x00, 0x00, 0x00, 0x40, 0x80, 0xFF, 0x00};

std::vector<uint8_t> TableOf(int entries) {
  std::vector<uint8_t> table = kTwoEntries;
  table.resize(size_t(entries) * 4, 0);  // unused entries are zero
  return table;
}

const FormatCase kFormats[] = {
    {"1 bit", 1, BI_RGB, {0x08, 0, 0, 0, 0xE0, 0, 0, 0, 0x58, 0, 0, 0}, TableOf(2)},
    {"4 bits", 4, BI_RGB, {0x00, 0x00, 0x10, 0, 0x11, 0x10, 0x00, 0, 0x01, 0x01, 0x10, 0}, TableOf(16)},
    {"4 bits RLE",
     4,
     BI_RLE4,
     {0x04, 0x00, 0x01, 0x10, 0x00, 0x00,                    // 4 x 0, then 1 x 1, end of line
      0x00, 0x04, 0x11, 0x10, 0x01, 0x00, 0x00, 0x00,        // absolute 1 1 1 0, then 1 x 0, end of line
      0x04, 0x01, 0x01, 0x10, 0x00, 0x01},                   // 4 x (0 1), 1 x 1, end of bitmap
     TableOf(16)},
    {"8 bits", 8, BI_RGB, {0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0, 0, 0}, TableOf(256)},
    {"8 bits RLE",
     8,
     BI_RLE8,
     {0x04, 0x00, 0x01, 0x01, 0x00, 0x00,                    // 4 x 0, 1 x 1, end of line
      0x03, 0x01, 0x02, 0x00, 0x00, 0x00,                    // 3 x 1, 2 x 0, end of line
      0x00, 0x05, 0x00, 0x01, 0x00, 0x01, 0x01, 0x00,        // absolute 0 1 0 1 1, padded
      0x00, 0x01},                                           // end of bitmap
     TableOf(256)},
    {"16 bits 5-5-5",
     16,
     BI_RGB,
     {0, 0, 0, 0, 0, 0, 0, 0, 0x08, 0x7E, 0, 0,
      0x08, 0x7E, 0x08, 0x7E, 0x08, 0x7E, 0, 0, 0, 0, 0, 0,
      0, 0, 0x08, 0x7E, 0, 0, 0x08, 0x7E, 0x08, 0x7E, 0, 0},
     {}},
    {"16 bits 5-6-5",
     16,
     BI_BITFIELDS,
     {0, 0, 0, 0, 0, 0, 0, 0, 0x08, 0xFC, 0, 0,
      0x08, 0xFC, 0x08, 0xFC, 0x08, 0xFC, 0, 0, 0, 0, 0, 0,
      0, 0, 0x08, 0xFC, 0, 0, 0x08, 0xFC, 0x08, 0xFC, 0, 0},
     {0x00, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0}},
    {"24 bits",
     24,
     BI_RGB,
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40, 0x80, 0xFF, 0,
      0x40, 0x80, 0xFF, 0x40, 0x80, 0xFF, 0x40, 0x80, 0xFF, 0, 0, 0, 0, 0, 0, 0,
      0, 0, 0, 0x40, 0x80, 0xFF, 0, 0, 0, 0x40, 0x80, 0xFF, 0x40, 0x80, 0xFF, 0},
     {}},
    {"32 bits",
     32,
     BI_RGB,
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40, 0x80, 0xFF, 0,
      0x40, 0x80, 0xFF, 0, 0x40, 0x80, 0xFF, 0, 0x40, 0x80, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0,
      0, 0, 0, 0, 0x40, 0x80, 0xFF, 0, 0, 0, 0, 0, 0x40, 0x80, 0xFF, 0, 0x40, 0x80, 0xFF, 0},
     {}},
    {"32 bits 8-8-8",
     32,
     BI_BITFIELDS,
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40, 0x80, 0xFF, 0,
      0x40, 0x80, 0xFF, 0, 0x40, 0x80, 0xFF, 0, 0x40, 0x80, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0,
      0, 0, 0, 0, 0x40, 0x80, 0xFF, 0, 0, 0, 0, 0, 0x40, 0x80, 0xFF, 0, 0x40, 0x80, 0xFF, 0},
     {0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0}},
};

constexpr uint8_t kMarker = 0xCC;

TEST(GetDIBits, EveryFormatByteByByte) {
  HBITMAP bitmap = Fixture();
  for (const FormatCase& c : kFormats) {
    SCOPED_TRACE(c.name);
    InfoBlock info;
    dibtest::PrepareInfo(&info, 5, 3, c.bitCount, c.compression, kMarker);
    // The size query: biSizeImage and the colour area, no pixels.
    ASSERT_EQ(GetDIBits(dibtest::TestDC(), bitmap, 0, 3, nullptr, dibtest::AsInfo(&info), DIB_RGB_COLORS), 3);
    EXPECT_EQ(info.header.biSizeImage, c.pixels.size());
    EXPECT_EQ(info.header.biWidth, 5);
    EXPECT_EQ(info.header.biHeight, 3);
    EXPECT_EQ(info.header.biClrUsed, 0u);
    std::vector<uint8_t> area(info.colorArea, info.colorArea + c.colorArea.size());
    EXPECT_EQ(area, c.colorArea);
    for (size_t i = c.colorArea.size(); i < sizeof info.colorArea; ++i)
      ASSERT_EQ(info.colorArea[i], kMarker) << "colour area byte " << i << " written";

    // The pixel read into a buffer of exactly biSizeImage bytes, marker after it.
    std::vector<uint8_t> buffer(info.header.biSizeImage + 16, kMarker);
    ASSERT_EQ(GetDIBits(dibtest::TestDC(), bitmap, 0, 3, buffer.data(), dibtest::AsInfo(&info), DIB_RGB_COLORS), 3);
    std::vector<uint8_t> pixels(buffer.begin(), buffer.begin() + c.pixels.size());
    EXPECT_EQ(pixels, c.pixels);
    for (size_t i = c.pixels.size(); i < buffer.size(); ++i) ASSERT_EQ(buffer[i], kMarker) << "past the buffer";
    EXPECT_EQ(info.header.biSizeImage, c.pixels.size());
  }
}

TEST(GetDIBits, TopDownRequestWritesTopRowFirst) {
  HBITMAP bitmap = Fixture();
  InfoBlock info;
  dibtest::PrepareInfo(&info, 5, -3, 8, BI_RGB);
  std::vector<uint8_t> pixels(24, kMarker);
  ASSERT_EQ(GetDIBits(dibtest::TestDC(), bitmap, 0, 3, pixels.data(), dibtest::AsInfo(&info), DIB_RGB_COLORS), 3);
  EXPECT_EQ(pixels, (std::vector<uint8_t>{0, 1, 0, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}));
}

TEST(GetDIBits, RowRangeWritesOnlyThoseScanLines) {
  HBITMAP bitmap = Fixture();
  struct Case { UINT start, lines; int result; std::vector<uint8_t> pixels; } cases[] = {
      {1, 1, 1, {1, 1, 1, 0, 0, 0, 0, 0}},                               // the middle row only
      {2, 5, 1, {0, 1, 0, 1, 1, 0, 0, 0}},                               // clipped at the top
      {0, 9, 3, {0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "start " << c.start << " lines " << c.lines);
    InfoBlock info;
    dibtest::PrepareInfo(&info, 5, 3, 8, BI_RGB);
    std::vector<uint8_t> buffer(24 + 8, kMarker);
    EXPECT_EQ(GetDIBits(dibtest::TestDC(), bitmap, c.start, c.lines, buffer.data(), dibtest::AsInfo(&info),
                        DIB_RGB_COLORS),
              c.result);
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + c.pixels.size()), c.pixels);
    for (size_t i = c.pixels.size(); i < buffer.size(); ++i) ASSERT_EQ(buffer[i], kMarker);
  }
}

TEST(GetDIBits, ZeroBitCountDescribesTheBitmap) {
  HBITMAP bitmap = Fixture();
  InfoBlock info;
  dibtest::PrepareInfo(&info, 0, 0, 0, BI_RGB);
  EXPECT_NE(GetDIBits(dibtest::TestDC(), bitmap, 0, 0, nullptr, dibtest::AsInfo(&info), DIB_RGB_COLORS), 0);
  EXPECT_EQ(info.header.biWidth, 5);
  EXPECT_EQ(info.header.biHeight, 3);
  EXPECT_EQ(info.header.biBitCount, 32);
  EXPECT_EQ(info.header.biSizeImage, 60u);
}

// Each case changes one thing of a good 8-bit request; all fail with 0 and
// write nothing into the pixel buffer.
TEST(GetDIBits, BadArgumentsFailAndWriteNothing) {
  HBITMAP bitmap = Fixture();
  HBITMAP stale = Fixture();
  DeleteObject(stale);
  HDC notADC = reinterpret_cast<HDC>(bitmap);
  struct Case {
    const char* name;
    std::function<void(InfoBlock*, HDC*, HBITMAP*, UINT*, UINT*, UINT*)> change;
  } cases[] = {
      {"null bitmap", [](InfoBlock*, HDC*, HBITMAP* b, UINT*, UINT*, UINT*) { *b = nullptr; }},
      {"stale bitmap", [&](InfoBlock*, HDC*, HBITMAP* b, UINT*, UINT*, UINT*) { *b = stale; }},
      {"null DC", [](InfoBlock*, HDC* dc, HBITMAP*, UINT*, UINT*, UINT*) { *dc = nullptr; }},
      {"bitmap as DC", [&](InfoBlock*, HDC* dc, HBITMAP*, UINT*, UINT*, UINT*) { *dc = notADC; }},
      {"palette indexes", [](InfoBlock*, HDC*, HBITMAP*, UINT*, UINT*, UINT* u) { *u = DIB_PAL_COLORS; }},
      {"2 bits", [](InfoBlock* i, HDC*, HBITMAP*, UINT*, UINT*, UINT*) { i->header.biBitCount = 2; }},
      {"24 bits RLE8", [](InfoBlock* i, HDC*, HBITMAP*, UINT*, UINT*, UINT*) {
         i->header.biBitCount = 24;
         i->header.biCompression = BI_RLE8;
       }},
      {"8 bits RLE4", [](InfoBlock* i, HDC*, HBITMAP*, UINT*, UINT*, UINT*) { i->header.biCompression = BI_RLE4; }},
      {"24 bits bit fields", [](InfoBlock* i, HDC*, HBITMAP*, UINT*, UINT*, UINT*) {
         i->header.biBitCount = 24;
         i->header.biCompression = BI_BITFIELDS;
       }},
      {"JPEG", [](InfoBlock* i, HDC*, HBITMAP*, UINT*, UINT*, UINT*) { i->header.biCompression = 4; }},
      {"two planes", [](InfoBlock* i, HDC*, HBITMAP*, UINT*, UINT*, UINT*) { i->header.biPlanes = 2; }},
      {"core header", [](InfoBlock* i, HDC*, HBITMAP*, UINT*, UINT*, UINT*) { i->header.biSize = 12; }},
      {"other width", [](InfoBlock* i, HDC*, HBITMAP*, UINT*, UINT*, UINT*) { i->header.biWidth = 4; }},
      {"zero height", [](InfoBlock* i, HDC*, HBITMAP*, UINT*, UINT*, UINT*) { i->header.biHeight = 0; }},
      {"start past the last row", [](InfoBlock*, HDC*, HBITMAP*, UINT* s, UINT*, UINT*) { *s = 3; }},
      {"no lines", [](InfoBlock*, HDC*, HBITMAP*, UINT*, UINT* l, UINT*) { *l = 0; }},
      {"buffer smaller than the rows", [](InfoBlock* i, HDC*, HBITMAP*, UINT*, UINT*, UINT*) {
         i->header.biSizeImage = 23;
       }},
      {"RLE buffer smaller than the stream", [](InfoBlock* i, HDC*, HBITMAP*, UINT*, UINT*, UINT*) {
         i->header.biCompression = BI_RLE8;
         i->header.biSizeImage = 21;
       }},
      {"RLE part of the rows", [](InfoBlock* i, HDC*, HBITMAP*, UINT* s, UINT*, UINT*) {
         i->header.biCompression = BI_RLE8;
         i->header.biSizeImage = 100;
         *s = 1;
       }},
      {"top-down RLE", [](InfoBlock* i, HDC*, HBITMAP*, UINT*, UINT*, UINT*) {
         i->header.biCompression = BI_RLE8;
         i->header.biSizeImage = 100;
         i->header.biHeight = -3;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InfoBlock info;
    dibtest::PrepareInfo(&info, 5, 3, 8, BI_RGB);
    info.header.biSizeImage = 24;
    HDC dc = dibtest::TestDC();
    HBITMAP target = bitmap;
    UINT start = 0, lines = 3, usage = DIB_RGB_COLORS;
    c.change(&info, &dc, &target, &start, &lines, &usage);
    std::vector<uint8_t> buffer(128, kMarker);
    SetLastError(0);
    EXPECT_EQ(GetDIBits(dc, target, start, lines, buffer.data(), dibtest::AsInfo(&info), usage), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(buffer, std::vector<uint8_t>(128, kMarker));
  }
  EXPECT_EQ(GetDIBits(dibtest::TestDC(), bitmap, 0, 3, nullptr, nullptr, DIB_RGB_COLORS), 0);
}

// The sizes a save of common images reports.
TEST(GetDIBits, ImageSizesOfCommonSaves) {
  struct Case { int width, height, bitCount; uint32_t size; } cases[] = {
      {640, 480, 24, 921600}, {100, 50, 1, 800}, {400, 400, 8, 160000}, {1, 1, 4, 4}, {3, 2, 16, 16},
      {7, 1, 32, 28},
  };
  for (const Case& c : cases) {
    HBITMAP bitmap = dibtest::Own(CreateCompatibleBitmap(nullptr, c.width, c.height));
    InfoBlock info;
    dibtest::PrepareInfo(&info, c.width, c.height, c.bitCount, BI_RGB);
    ASSERT_NE(GetDIBits(dibtest::TestDC(), bitmap, 0, c.height, nullptr, dibtest::AsInfo(&info), DIB_RGB_COLORS), 0);
    EXPECT_EQ(info.header.biSizeImage, c.size) << c.width << "x" << c.height << " at " << c.bitCount;
  }
}

}  // namespace
