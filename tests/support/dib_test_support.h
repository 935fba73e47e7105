// Helpers for the DIB and BMP tests: bitmap fixtures, the program's BMP file
// layout, and the independent reader (Pillow) run through tests/tools.
#ifndef TESTS_DIB_TEST_SUPPORT_H
#define TESTS_DIB_TEST_SUPPORT_H

#include <windows.h>

#include <platform_test.h>

#include "temp_folder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace dibtest {

// A DC for GetDIBits, which only needs it to be a live DC handle. Deleted
// when the test process ends, before the handle table it lives in.
struct OwnedDC {
  HDC dc = CreateCompatibleDC(nullptr);
  ~OwnedDC() { DeleteDC(dc); }
};

inline HDC TestDC() {
  platform_test::LiveHandles(platform_test::HandleKind::DC);
  static OwnedDC owned;
  return owned.dc;
}

// Bitmaps a test made, released when the test process ends, so the leak
// checker of the sanitizer builds sees only real leaks.
struct OwnedBitmaps {
  std::vector<HBITMAP> list;
  ~OwnedBitmaps() {
    for (HBITMAP bitmap : list) DeleteObject(bitmap);
  }
};

inline HBITMAP Own(HBITMAP bitmap) {
  // The handle table is made before the list, so it is destroyed after it.
  platform_test::LiveHandles(platform_test::HandleKind::Bitmap);
  static OwnedBitmaps owned;
  if (bitmap) owned.list.push_back(bitmap);
  return bitmap;
}

inline HBITMAP Own(HANDLE handle) { return Own(static_cast<HBITMAP>(handle)); }

inline HBITMAP MakeBitmap(int width, int height, const std::function<uint32_t(int, int)>& color) {
  HBITMAP bitmap = Own(CreateCompatibleBitmap(nullptr, width, height));
  uint32_t* pixels = platform_test::BitmapPixels(bitmap);
  if (!pixels) return nullptr;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels[size_t(y) * width + x] = color(x, y);
  return bitmap;
}

inline uint32_t PixelAt(HBITMAP bitmap, int x, int y) {
  int width = 0;
  uint32_t* pixels = platform_test::BitmapPixels(bitmap, &width);
  return pixels[size_t(y) * width + x];
}

// The 1076-byte info block the program passes to both GetDIBits calls.
struct InfoBlock {
  BITMAPINFOHEADER header;
  uint8_t colorArea[1036];
};
static_assert(sizeof(InfoBlock) == 1076, "info block layout");

inline void PrepareInfo(InfoBlock* info, int width, int height, int bitCount, uint32_t compression,
                        uint8_t marker = 0) {
  std::memset(info, marker, sizeof *info);
  info->header.biSize = 40;
  info->header.biWidth = width;
  info->header.biHeight = height;
  info->header.biPlanes = 1;
  info->header.biBitCount = WORD(bitCount);
  info->header.biCompression = compression;
}

inline BITMAPINFO* AsInfo(InfoBlock* block) { return reinterpret_cast<BITMAPINFO*>(block); }

// A BMP file as the program writes it: file header, the whole info block,
// pixel data from byte 1090. Empty when a GetDIBits call fails.
inline std::vector<uint8_t> SaveAsProgramDoes(HBITMAP bitmap, int bitCount, uint32_t compression) {
  int width = 0, height = 0;
  platform_test::BitmapPixels(bitmap, &width, &height);
  InfoBlock info;
  PrepareInfo(&info, width, height, bitCount, compression);
  if (GetDIBits(TestDC(), bitmap, 0, height, nullptr, AsInfo(&info), DIB_RGB_COLORS) == 0) return {};
  std::vector<uint8_t> pixels(info.header.biSizeImage);
  if (GetDIBits(TestDC(), bitmap, 0, height, pixels.data(), AsInfo(&info), DIB_RGB_COLORS) != height)
    return {};
  std::vector<uint8_t> file(1090 + pixels.size());
  BITMAPFILEHEADER fh = {0x4D42, DWORD(1090 + pixels.size()), 0, 0, 1090};
  std::memcpy(file.data(), &fh, 14);
  std::memcpy(file.data() + 14, &info, sizeof info);
  std::memcpy(file.data() + 1090, pixels.data(), pixels.size());
  return file;
}

inline bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(out);
}

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using TempDir = testutil::TempFolder;

// Runs tests/tools/bmp_tool.py with Pillow's Python; false when it is missing.
inline bool RunBmpTool(const std::string& arguments) {
  const char* python = std::getenv("PILLOW_PYTHON");
  const char* tools = std::getenv("TEST_TOOLS_DIR");
  if (!python || !tools) return false;
  std::string command = std::string(python) + " '" + tools + "/bmp_tool.py' " + arguments;
  return std::system(command.c_str()) == 0;
}

inline bool PillowAvailable() {
  const char* python = std::getenv("PILLOW_PYTHON");
  if (!python) return false;
  return std::system((std::string(python) + " -c 'import PIL' 2>/dev/null").c_str()) == 0;
}

// An image in the tool's .raw layout: RGB bytes, top row first.
struct RawImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
  uint32_t At(int x, int y) const {
    const uint8_t* p = &rgb[(size_t(y) * width + x) * 3];
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  }
};

inline bool ReadRaw(const std::string& path, RawImage* image) {
  std::vector<uint8_t> bytes = ReadBytes(path);
  if (bytes.size() < 8) return false;
  uint32_t w, h;
  std::memcpy(&w, bytes.data(), 4);
  std::memcpy(&h, bytes.data() + 4, 4);
  if (bytes.size() != 8 + size_t(w) * h * 3) return false;
  image->width = int(w);
  image->height = int(h);
  image->rgb.assign(bytes.begin() + 8, bytes.end());
  return true;
}

// The first pixel where bitmap and image differ by more than tolerance in a
// channel, as text; empty when they agree.
inline std::string FirstDifference(HBITMAP bitmap, const RawImage& image, int tolerance = 0) {
  int width = 0, height = 0;
  const uint32_t* pixels = platform_test::BitmapPixels(bitmap, &width, &height);
  if (!pixels) return "no bitmap";
  if (width != image.width || height != image.height)
    return "size " + std::to_string(width) + "x" + std::to_string(height) + " vs " +
           std::to_string(image.width) + "x" + std::to_string(image.height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint32_t got = pixels[size_t(y) * width + x] & 0xFFFFFF, want = image.At(x, y);
      for (int shift = 0; shift <= 16; shift += 8) {
        int d = int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF);
        if (d > tolerance || -d > tolerance) {
          char text[96];
          std::snprintf(text, sizeof text, "at (%d, %d): %06X, expected %06X", x, y, got, want);
          return text;
        }
      }
    }
  return "";
}

}  // namespace dibtest

#endif
