// What the fuzz targets do with one input, shared with the test that replays
// the kept findings (tests/fuzz/regressions) in the ordinary test run.
#ifndef TESTS_FUZZ_HARNESS_H
#define TESTS_FUZZ_HARNESS_H

#include <windows.h>

#include "bmp_reader.h"
#include "gdi_internal.h"
#include "handles.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace fuzz {

// Any bytes as a BMP file: null or a bitmap, nothing else to check here.
// Every input is read, however many pixels it claims: the run's allocation
// limit (tests/tools/run_fuzz.sh) catches one that costs more memory than
// its bytes may ask for.
inline bool RunBmpReaderInput(const uint8_t* data, size_t size) {
  HBITMAP bitmap = gdi::DecodeBmp(data, size, nullptr);
  if (bitmap) DeleteObject(bitmap);
  return true;
}

inline HDC HarnessDC() {
  static gdi::DC dc;
  static HDC handle = static_cast<HDC>(handles::Add(handles::Kind::DC, &dc));
  return handle;
}

inline uint32_t PaletteColor(int i) { return (uint32_t(i) * 0x9E3779B1u) >> 8 & 0xFFFFFF; }

// A BMP file around an RLE stream, with a 256-entry colour table.
inline std::vector<uint8_t> RleFile(int width, int height, int bitCount, const uint8_t* stream, size_t size) {
  std::vector<uint8_t> file(14 + 40 + 1024);
  auto put = [&](size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) file[at + i] = uint8_t(v >> (8 * i));
  };
  put(0, 0x4D42, 2);
  put(2, uint32_t(file.size() + size), 4);
  put(10, uint32_t(file.size()), 4);
  put(14, 40, 4);
  put(18, uint32_t(width), 4);
  put(22, uint32_t(height), 4);
  put(26, 1, 2);
  put(28, uint32_t(bitCount), 2);
  put(30, bitCount == 8 ? BI_RLE8 : BI_RLE4, 4);
  put(34, uint32_t(size), 4);
  for (int i = 0; i < 256; ++i) put(54 + 4 * i, PaletteColor(i), 4);
  file.insert(file.end(), stream, stream + size);
  return file;
}

// Byte 0 picks the test, bytes 1 and 2 the size, the rest is the payload:
// even: the payload is an RLE stream to decode, which must stay inside;
// odd: the payload is an indexed image, which GetDIBits encodes as RLE and
// which must decode back to exactly itself.
inline bool RunRleInput(const uint8_t* data, size_t size) {
  if (size < 3) return true;
  int width = 1 + data[1] % 64, height = 1 + data[2] % 64;
  int bitCount = data[0] & 2 ? 4 : 8;
  const uint8_t* payload = data + 3;
  size_t payloadSize = size - 3;
  if (!(data[0] & 1)) {
    std::vector<uint8_t> file = RleFile(width, height, bitCount, payload, payloadSize);
    HBITMAP bitmap = gdi::DecodeBmp(file.data(), file.size(), nullptr);
    if (bitmap) DeleteObject(bitmap);
    return true;
  }
  int colors = bitCount == 8 ? 256 : 16;
  HBITMAP bitmap = gdi::CreateBitmap(width, height);
  gdi::Bitmap* b = gdi::LookupBitmap(bitmap);
  if (!b) return false;
  for (size_t i = 0; i < b->pixels.size(); ++i)
    b->pixels[i] = PaletteColor(payloadSize ? payload[i % payloadSize] % colors : 0);
  bool same = false;
  BITMAPINFOHEADER header = {};
  std::vector<uint8_t> info(sizeof header + 1024);
  header.biSize = 40;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = WORD(bitCount);
  header.biCompression = bitCount == 8 ? BI_RLE8 : BI_RLE4;
  std::memcpy(info.data(), &header, sizeof header);
  BITMAPINFO* bi = reinterpret_cast<BITMAPINFO*>(info.data());
  if (GetDIBits(HarnessDC(), bitmap, 0, height, nullptr, bi, DIB_RGB_COLORS) != 0) {
    std::vector<uint8_t> stream(bi->bmiHeader.biSizeImage);
    if (GetDIBits(HarnessDC(), bitmap, 0, height, stream.data(), bi, DIB_RGB_COLORS) == height) {
      std::vector<uint8_t> file(14 + info.size());
      std::memcpy(file.data() + 14, info.data(), info.size());
      file[0] = 'B';
      file[1] = 'M';
      uint32_t offset = uint32_t(file.size());
      std::memcpy(file.data() + 10, &offset, 4);
      file.insert(file.end(), stream.begin(), stream.end());
      const char* reason = "";
      HBITMAP back = gdi::DecodeBmp(file.data(), file.size(), &reason);
      gdi::Bitmap* d = gdi::LookupBitmap(back);
      same = d && reason == nullptr && d->pixels.size() == b->pixels.size() &&
             std::equal(d->pixels.begin(), d->pixels.end(), b->pixels.begin());
      if (back) DeleteObject(back);
    }
  }
  DeleteObject(bitmap);
  return same;
}

}  // namespace fuzz

#endif
