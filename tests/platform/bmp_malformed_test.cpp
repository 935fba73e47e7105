// Malformed and truncated BMP bytes: refused with a reason, or decoded with a
// defined fill for what is missing, and never a read or write out of bounds
// (the sanitizer builds run these too).
#include <gtest/gtest.h>

#include "bmp_reader.h"
#include "dib_test_support.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// A small BMP put together field by field, so a case can spoil one field.
struct Bmp {
  uint16_t type = 0x4D42;
  uint32_t headerSize = 40;
  int32_t width = 4, height = 2;
  uint16_t planes = 1, bitCount = 8;
  uint32_t compression = BI_RGB, colorsUsed = 4;
  std::vector<uint32_t> masks;  // written after a 40-byte header
  std::vector<uint32_t> palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
  std::vector<uint8_t> pixels = {1, 2, 3, 0,   // bottom row
                                 3, 2, 1, 1};  // top row
  int64_t offBits = -1;  // -1: right after the colour table
  size_t keep = SIZE_MAX;  // cut the file to this many bytes

  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> out;
    auto put = [&](uint64_t value, int bytes) {
      for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(value >> (8 * i)));
    };
    size_t computed = 14 + headerSize + masks.size() * 4 + palette.size() * 4;
    put(type, 2);
    put(computed + pixels.size(), 4);
    put(0, 4);
    put(offBits < 0 ? computed : uint64_t(offBits), 4);
    put(headerSize, 4);
    put(uint32_t(width), 4);
    put(uint32_t(height), 4);
    put(planes, 2);
    put(bitCount, 2);
    put(compression, 4);
    put(pixels.size(), 4);
    put(2835, 4);
    put(2835, 4);
    put(colorsUsed, 4);
    put(0, 4);
    while (out.size() < 14 + headerSize) out.push_back(0);
    for (uint32_t m : masks) put(m, 4);
    for (uint32_t c : palette) put(c, 4);  // 0x00RRGGBB is blue, green, red, 0 in the file
    out.insert(out.end(), pixels.begin(), pixels.end());
    if (keep < out.size()) out.resize(keep);
    return out;
  }
};

Bmp Rle8(std::vector<uint8_t> stream) {
  Bmp bmp;
  bmp.compression = BI_RLE8;
  bmp.pixels = std::move(stream);
  return bmp;
}

struct Refused {
  const char* name;
  std::function<void(Bmp*)> spoil;
  const char* reason;  // a part of the reason given
};

const Refused kRefused[] = {
    {"no signature", [](Bmp* b) { b->type = 0x4142; }, "signature"},
    {"empty", [](Bmp* b) { b->keep = 0; }, "file header"},
    {"cut in the file header", [](Bmp* b) { b->keep = 10; }, "file header"},
    {"cut in the info header", [](Bmp* b) { b->keep = 30; }, "info header"},
    {"header size 13", [](Bmp* b) { b->headerSize = 13; }, "header size"},
    {"header size 0", [](Bmp* b) { b->headerSize = 0; }, "header size"},
    {"header size past the file", [](Bmp* b) { b->headerSize = 124; b->keep = 100; }, "info header"},
    {"width 0", [](Bmp* b) { b->width = 0; }, "width"},
    {"negative width", [](Bmp* b) { b->width = -4; }, "width"},
    {"height 0", [](Bmp* b) { b->height = 0; }, "height"},
    {"height INT_MIN", [](Bmp* b) { b->height = INT32_MIN; }, "height"},
    {"two planes", [](Bmp* b) { b->planes = 2; }, "planes"},
    {"3 bits", [](Bmp* b) { b->bitCount = 3; }, "bit count"},
    {"0 bits", [](Bmp* b) { b->bitCount = 0; }, "bit count"},
    {"64 bits", [](Bmp* b) { b->bitCount = 64; }, "bit count"},
    {"compression 7", [](Bmp* b) { b->compression = 7; }, "compression"},
    {"RLE8 at 24 bits", [](Bmp* b) { b->compression = BI_RLE8; b->bitCount = 24; }, "RLE8"},
    {"RLE4 at 8 bits", [](Bmp* b) { b->compression = BI_RLE4; }, "RLE4"},
    {"bit fields at 8 bits", [](Bmp* b) { b->compression = BI_BITFIELDS; }, "bit fields"},
    {"top-down RLE", [](Bmp* b) { b->compression = BI_RLE8; b->height = -2; }, "top-down"},
    {"offset past the end", [](Bmp* b) { b->offBits = 5000; }, "past the end"},
    {"offset in the headers", [](Bmp* b) { b->offBits = 20; }, "inside the headers"},
    {"cut in the colour table", [](Bmp* b) { b->offBits = 0; b->keep = 14 + 40 + 6; }, "colour table"},
    {"mask with a hole", [](Bmp* b) {
       b->bitCount = 16;
       b->compression = BI_BITFIELDS;
       b->masks = {0xF0F0, 0x0F00, 0x000F};
       b->palette.clear();
       b->colorsUsed = 0;
     }, "mask"},
    {"cut in the masks", [](Bmp* b) {
       b->bitCount = 32;
       b->compression = BI_BITFIELDS;
       b->masks = {0xFF0000, 0xFF00, 0xFF};
       b->palette.clear();
       b->offBits = 0;
       b->pixels.clear();
       b->keep = 14 + 40 + 6;
     }, "masks"},
    {"no pixel data", [](Bmp* b) { b->pixels.clear(); }, "pixel data"},
    {"less than half the rows", [](Bmp* b) { b->height = 5; }, "pixel data"},
    // Far larger than the bytes present: refused before anything is allocated.
    {"huge and short", [](Bmp* b) { b->width = 60000; b->height = 60000; b->bitCount = 24; }, "pixel data"},
    {"huge RLE", [](Bmp* b) {
       b->compression = BI_RLE8;
       b->width = 65535;
       b->height = 65535;
       b->pixels = {0, 1};
     }, "too large"},
    // Past 2^24 pixels an RLE stream must hold a byte per 16256 pixels.
    {"RLE 16000 x 16000 from 6 bytes", [](Bmp* b) {
       *b = Rle8({0, 0, 0, 0, 0, 1});
       b->width = 16000;
       b->height = 16000;
     }, "RLE data too short"},
    {"RLE 4097 x 4097, a byte short", [](Bmp* b) {
       *b = Rle8(std::vector<uint8_t>(16785409 / 16256 - 1, 0));
       b->width = 4097;
       b->height = 4097;
     }, "RLE data too short"},
};

TEST(BmpMalformed, RefusedWithAReason) {
  for (const Refused& c : kRefused) {
    SCOPED_TRACE(c.name);
    Bmp bmp;
    c.spoil(&bmp);
    std::vector<uint8_t> bytes = bmp.Bytes();
    size_t bitmapsBefore = platform_test::LiveHandles(platform_test::HandleKind::Bitmap);
    const char* reason = nullptr;
    EXPECT_EQ(dibtest::Own(gdi::DecodeBmp(bytes.data(), bytes.size(), &reason)), nullptr);
    ASSERT_NE(reason, nullptr);
    EXPECT_NE(std::string(reason).find(c.reason), std::string::npos) << "reason: " << reason;
    EXPECT_EQ(platform_test::LiveHandles(platform_test::HandleKind::Bitmap), bitmapsBefore);
  }
}

constexpr uint32_t K = 0x000000, R = 0xFF0000, G = 0x00FF00, U = 0x0000FF;

struct Filled {
  const char* name;
  std::function<void(Bmp*)> spoil;
  std::vector<uint32_t> pixels;  // 4 x 2, top row first
  bool complete;                 // reason stays null
};

const Filled kFilled[] = {
    {"the good file", [](Bmp*) {}, {U, G, R, R, R, G, U, K}, true},
    {"top row missing", [](Bmp* b) { b->pixels.resize(4); }, {K, K, K, K, R, G, U, K}, false},
    {"index past the table", [](Bmp* b) { b->pixels[0] = 200; }, {U, G, R, R, K, G, U, K}, true},
    {"colours used past the table's room", [](Bmp* b) { b->colorsUsed = 0xFFFFFFFF; }, {U, G, R, R, R, G, U, K}, true},
    {"offset 0", [](Bmp* b) { b->offBits = 0; }, {U, G, R, R, R, G, U, K}, true},
    {"gap before the pixels", [](Bmp* b) {
       b->offBits = 14 + 40 + 16 + 4;
       b->pixels.insert(b->pixels.begin(), 4, 0xEE);
     }, {U, G, R, R, R, G, U, K}, true},
    {"bottom-up 1 bit", [](Bmp* b) {
       b->bitCount = 1;
       b->colorsUsed = 2;
       b->palette = {R, U};
       b->pixels = {0x50, 0, 0, 0, 0xA0, 0, 0, 0};
     }, {U, R, U, R, R, U, R, U}, true},
    {"top-down", [](Bmp* b) { b->height = -2; }, {R, G, U, K, U, G, R, R}, true},
    // Only the last row's padding left out: every pixel is there.
    {"1 bit, the top row without its padding", [](Bmp* b) {
       b->bitCount = 1;
       b->colorsUsed = 2;
       b->palette = {R, U};
       b->pixels = {0x50, 0, 0, 0, 0xA0};
     }, {U, R, U, R, R, U, R, U}, true},
    {"1 bit top-down, the bottom row without its padding", [](Bmp* b) {
       b->bitCount = 1;
       b->colorsUsed = 2;
       b->palette = {R, U};
       b->height = -2;
       b->pixels = {0x50, 0, 0, 0, 0xA0, 0};
     }, {R, U, R, U, U, R, U, R}, true},
    {"the top row a pixel short", [](Bmp* b) { b->pixels.resize(7); }, {K, K, K, K, R, G, U, K}, false},
};

const Filled kRle[] = {
    {"RLE8 runs and absolute", [](Bmp* b) { *b = Rle8({2, 1, 2, 3, 0, 0, 0, 4, 3, 2, 1, 0, 0, 1}); },
     {U, G, R, K, R, R, U, U}, true},
    {"RLE8 run past the row is cut", [](Bmp* b) { *b = Rle8({9, 2, 0, 0, 1, 3, 0, 1}); },
     {U, K, K, K, G, G, G, G}, true},
    {"RLE8 delta leaves black", [](Bmp* b) { *b = Rle8({1, 1, 0, 2, 2, 1, 1, 3, 0, 1}); },
     {K, K, K, U, R, K, K, K}, true},
    {"RLE8 delta past the image", [](Bmp* b) { *b = Rle8({1, 1, 0, 2, 0, 9, 1, 3}); },
     {K, K, K, K, R, K, K, K}, false},
    {"RLE8 no end of bitmap", [](Bmp* b) { *b = Rle8({4, 2}); }, {K, K, K, K, G, G, G, G}, false},
    {"RLE8 absolute run past the data", [](Bmp* b) { *b = Rle8({1, 1, 0, 5, 2, 2}); },
     {K, K, K, K, R, K, K, K}, false},
    {"RLE8 rows past the last", [](Bmp* b) { *b = Rle8({0, 0, 0, 0, 0, 0, 4, 1, 0, 1}); },
     {K, K, K, K, K, K, K, K}, false},
    {"RLE8 stream cut after one byte", [](Bmp* b) { *b = Rle8({4, 1, 0}); }, {K, K, K, K, R, R, R, R}, false},
    {"RLE4 runs and absolute", [](Bmp* b) {
       *b = Rle8({3, 0x12, 0, 0, 0, 4, 0x30, 0x21, 0, 1});
       b->compression = BI_RLE4;
       b->bitCount = 4;
     }, {U, K, G, R, R, G, R, K}, true},
};

void ExpectPixels(const Filled& c) {
  SCOPED_TRACE(c.name);
  Bmp bmp;
  c.spoil(&bmp);
  std::vector<uint8_t> bytes = bmp.Bytes();
  const char* reason = "not run";
  HBITMAP bitmap = dibtest::Own(gdi::DecodeBmp(bytes.data(), bytes.size(), &reason));
  ASSERT_NE(bitmap, nullptr) << reason;
  EXPECT_EQ(reason == nullptr, c.complete) << (reason ? reason : "complete");
  for (int i = 0; i < 8; ++i) EXPECT_EQ(dibtest::PixelAt(bitmap, i % 4, i / 4), c.pixels[i]) << "pixel " << i;
}

TEST(BmpMalformed, MissingPixelsAreBlack) {
  for (const Filled& c : kFilled) ExpectPixels(c);
}

TEST(BmpMalformed, RleStreamsThatStrayStayInside) {
  for (const Filled& c : kRle) ExpectPixels(c);
}

// Up to 2^24 pixels any stream may describe a bitmap; past that, a stream
// of a byte per 16256 pixels is enough.
TEST(BmpMalformed, RleStreamsShortForTheirSizeWithinTheBoundAreRead) {
  struct Case { int width, height; size_t streamBytes; } cases[] = {
      {4096, 4096, 2},
      {4097, 4097, 16785409 / 16256},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    std::vector<uint8_t> stream(c.streamBytes - 2, 0);  // ends of lines
    stream.insert(stream.end(), {0, 1});
    Bmp bmp = Rle8(stream);
    bmp.width = c.width;
    bmp.height = c.height;
    std::vector<uint8_t> bytes = bmp.Bytes();
    const char* reason = "not run";
    HBITMAP bitmap = gdi::DecodeBmp(bytes.data(), bytes.size(), &reason);
    ASSERT_NE(bitmap, nullptr) << reason;
    EXPECT_EQ(dibtest::PixelAt(bitmap, c.width - 1, 0), 0u);
    DeleteObject(bitmap);
  }
}

TEST(BmpMalformed, EveryPrefixOfAFileIsSafe) {
  for (const Filled& c : kRle) {
    Bmp bmp;
    c.spoil(&bmp);
    std::vector<uint8_t> bytes = bmp.Bytes();
    for (size_t n = 0; n <= bytes.size(); ++n) {
      std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + n);  // its own allocation: overreads show
      dibtest::Own(gdi::DecodeBmp(prefix.data(), prefix.size(), nullptr));
    }
  }
  EXPECT_EQ(gdi::DecodeBmp(nullptr, 0, nullptr), nullptr);
}

}  // namespace
