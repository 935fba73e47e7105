// A bitmap made for a file may take the pixels of one freed just before,
// already in memory: nothing of the old picture may show through where the
// file leaves pixels out (an RLE stream's gaps, the rows a short file lacks),
// nor in a new blank bitmap.
#include <gtest/gtest.h>

#include "bmp_reader.h"
#include "dib_test_support.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

const uint32_t kRed = 0xFF0000, kBlue = 0x0000FF;

void Put(std::vector<uint8_t>* file, size_t at, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) (*file)[at + i] = uint8_t(value >> (8 * i));
}

// An 8-bit file, index 1 red and 2 blue, around pixel data (RLE8 or rows).
std::vector<uint8_t> File8(int width, int height, uint32_t compression, const std::vector<uint8_t>& data) {
  const size_t offset = 14 + 40 + 1024;
  std::vector<uint8_t> file(offset + data.size());
  Put(&file, 0, 0x4D42, 2);
  Put(&file, 2, uint32_t(offset + data.size()), 4);
  Put(&file, 10, uint32_t(offset), 4);
  Put(&file, 14, 40, 4);
  Put(&file, 18, uint32_t(width), 4);
  Put(&file, 22, uint32_t(height), 4);
  Put(&file, 26, 1, 2);
  Put(&file, 28, 8, 2);
  Put(&file, 30, compression, 4);
  Put(&file, 34, uint32_t(data.size()), 4);
  Put(&file, 54 + 4, kRed, 4);
  Put(&file, 54 + 8, kBlue, 4);
  std::copy(data.begin(), data.end(), file.begin() + long(offset));
  return file;
}

// Leaves freed pixels that are all white, the size of the next bitmap.
void FreeAWhiteBitmap(int width, int height) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP white = CreateCompatibleBitmap(dc, width, height);
  HGDIOBJ old = SelectObject(dc, white);
  PatBlt(dc, 0, 0, width, height, WHITENESS);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(white);
}

struct Case {
  const char* name;
  // The bitmap, made after a white one of its size was freed.
  std::function<HBITMAP(int width, int height)> make;
  // Its colour at (x, y) counted from the top; black where nothing was written.
  std::function<uint32_t(int x, int y, int width, int height)> expected;
};

const Case kCases[] = {
    {"a new blank bitmap", [](int w, int h) { return CreateCompatibleBitmap(nullptr, w, h); },
     [](int, int, int, int) { return 0u; }},
    // Bottom row: 5 red, then an end of line; a delta of 3 right and 2 up;
    // 2 blue; the end of the bitmap long before the top.
    {"RLE8 with a short row, a delta and an early end",
     [](int w, int h) {
       std::vector<uint8_t> file = File8(w, h, BI_RLE8, {5, 1, 0, 0, 0, 2, 3, 2, 2, 2, 0, 1});
       return static_cast<HBITMAP>(gdi::DecodeBmp(file.data(), file.size(), nullptr));
     },
     [](int x, int y, int, int h) {
       if (y == h - 1 && x < 5) return kRed;
       if (y == h - 4 && (x == 3 || x == 4)) return kBlue;
       return 0u;
     }},
    {"rows that stop half way up",
     [](int w, int h) {
       size_t stride = (size_t(w) + 3) & ~size_t(3);
       std::vector<uint8_t> rows(stride * size_t(h / 2 + 1), 2);
       std::vector<uint8_t> file = File8(w, h, BI_RGB, rows);
       return static_cast<HBITMAP>(gdi::DecodeBmp(file.data(), file.size(), nullptr));
     },
     [](int, int y, int, int h) { return y >= h - (h / 2 + 1) ? kBlue : 0u; }},
};

TEST(BmpFreedPixels, NoPixelOfTheBitmapFreedBeforeShows) {
  // From the heap, and from pages of their own (2 MiB and up).
  struct Size { int width, height; } sizes[] = {{40, 30}, {1024, 1024}};
  for (const Size& size : sizes) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(testing::Message() << c.name << ", " << size.width << " x " << size.height);
      FreeAWhiteBitmap(size.width, size.height);
      HBITMAP bitmap = dibtest::Own(c.make(size.width, size.height));
      ASSERT_NE(bitmap, nullptr);
      int wrong = 0;
      for (int y = 0; y < size.height && wrong < 3; ++y)
        for (int x = 0; x < size.width && wrong < 3; ++x) {
          uint32_t got = dibtest::PixelAt(bitmap, x, y), want = c.expected(x, y, size.width, size.height);
          if (got != want) {
            ++wrong;
            ADD_FAILURE() << "(" << x << ", " << y << ") is " << std::hex << got << ", not " << want;
          }
        }
    }
  }
}

}  // namespace
