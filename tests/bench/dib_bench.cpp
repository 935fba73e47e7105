// GetDIBits to the indexed save formats on 4096 x 4096 images, each beside a
// reference measured in the same run: Pillow's fast-octree quantize for the
// photo, a memcpy of the bitmap's bytes for the drawing and the picture; and
// the direct-colour pixel reads beside memcpy. The "x_..." counters are our
// time over the reference's (see interleaved.h). Whole saves, file written,
// are in save_bench.cpp; loading files in load_bench.cpp.
#include <benchmark/benchmark.h>

#include <windows.h>

#include "bench_images.h"
#include "gdi_internal.h"
#include "huge_pages.h"
#include "interleaved.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using bench::Kind;
constexpr int kSide = bench::kImageSide;

// Before any benchmark makes its images.
[[maybe_unused]] const bool kHugePagesReported = [] {
  std::printf("transparent huge pages: %s\n", bench::HugePages().c_str());
  return true;
}();

struct Info {
  BITMAPINFOHEADER header;
  RGBQUAD colors[259];
};

void PrepareInfo(Info* info, int bitCount, uint32_t compression) {
  *info = Info();
  info->header.biSize = 40;
  info->header.biWidth = kSide;
  info->header.biHeight = kSide;
  info->header.biPlanes = 1;
  info->header.biBitCount = WORD(bitCount);
  info->header.biCompression = compression;
}

// What the program's save does before it writes the file: the size query, a
// zero-filled buffer of that size, the pixel read. The rows are left in
// *kept when it is given.
void SaveConversion(HBITMAP image, int bitCount, uint32_t compression, Info* info, std::vector<uint8_t>* kept) {
  PrepareInfo(info, bitCount, compression);
  BITMAPINFO* format = reinterpret_cast<BITMAPINFO*>(info);
  HDC screen = GetDC(nullptr);
  GetDIBits(screen, image, 0, kSide, nullptr, format, DIB_RGB_COLORS);
  HGLOBAL buffer = GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, info->header.biSizeImage);
  int rows = GetDIBits(screen, image, 0, kSide, buffer, format, DIB_RGB_COLORS);
  benchmark::DoNotOptimize(rows);
  if (kept) kept->assign(static_cast<uint8_t*>(buffer), static_cast<uint8_t*>(buffer) + info->header.biSizeImage);
  GlobalFree(buffer);
  ReleaseDC(nullptr, screen);
}

// The PSNR of an uncompressed indexed conversion of the photo.
double PhotoPsnr(int bitCount) {
  Info info;
  std::vector<uint8_t> rows;
  SaveConversion(bench::ImageOf(Kind::Photo).bitmap, bitCount, BI_RGB, &info, &rows);
  size_t stride = size_t((kSide * bitCount + 31) / 32 * 4);
  std::vector<uint32_t> back(size_t(kSide) * kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      uint8_t byte = rows[size_t(kSide - 1 - y) * stride + size_t(x) * size_t(bitCount) / 8];
      int index = bitCount == 8 ? byte : (x & 1) ? byte & 15 : byte >> 4;
      const RGBQUAD& q = info.colors[index];
      back[size_t(y) * kSide + x] = uint32_t(q.rgbRed) << 16 | uint32_t(q.rgbGreen) << 8 | q.rgbBlue;
    }
  const std::vector<uint32_t>& photo = bench::ImageOf(Kind::Photo).pixels;
  return photo::Psnr(photo.data(), back.data(), back.size());
}

// An indexed save's conversion, size query included, after a one-pixel edit
// so nothing is left over from the save before. The photo is timed against
// Pillow's fast-octree quantize (with its remap) to as many colours; the
// other pictures against a memcpy of the bitmap's own bytes.
void SaveConversionBench(benchmark::State& state, int bitCount, uint32_t compression, Kind kind) {
  HBITMAP image = bench::ImageOf(kind).bitmap;
  Info info;
  auto ours = [&] {
    bench::EditOnePixel(kind);
    SaveConversion(image, bitCount, compression, &info, nullptr);
  };
  if (kind == Kind::Photo) {
    std::string command = "quantize " + std::to_string(1 << bitCount);
    bench::Interleave(state, "pillow", ours, [&] { return bench::PillowOf(kind).Ask(command.c_str()); });
    if (compression == BI_RGB && bitCount > 1) {
      state.counters["psnr_db"] = PhotoPsnr(bitCount);
      std::string colors = std::to_string(1 << bitCount);
      double octree = bench::PillowOf(kind).Ask(("psnr " + colors).c_str());
      if (octree > 0) state.counters["pillow_psnr_db"] = octree;
      double liq = bench::PillowOf(kind).Ask(("psnr_liq " + colors).c_str());
      if (liq > 0) state.counters["liq_psnr_db"] = liq;
    }
    return;
  }
  const gdi::Bitmap* b = gdi::LookupBitmap(image);
  std::vector<uint32_t> copy(b->pixels.size());
  bench::Interleave(state, "memcpy", ours, [&] {
    return bench::TimeOf([&] {
      std::memcpy(copy.data(), b->pixels.data(), copy.size() * 4);
      benchmark::ClobberMemory();
    });
  });
}

// The pixel read of a direct-colour format into a buffer already in use,
// against a memcpy of as many bytes between buffers already in use: the
// conversion alone (save_bench.cpp times the whole save).
void GetDIBitsBench(benchmark::State& state, int bitCount, uint32_t compression) {
  HBITMAP image = bench::ImageOf(Kind::Photo).bitmap;
  Info info;
  PrepareInfo(&info, bitCount, compression);
  BITMAPINFO* format = reinterpret_cast<BITMAPINFO*>(&info);
  HDC screen = GetDC(nullptr);
  GetDIBits(screen, image, 0, kSide, nullptr, format, DIB_RGB_COLORS);
  std::vector<uint8_t> bits(info.header.biSizeImage, 1), to(bits.size(), 2);
  const uint8_t* source = reinterpret_cast<const uint8_t*>(gdi::LookupBitmap(image)->pixels.data());
  bench::Interleave(state, "memcpy",
                    [&] {
                      int rows = GetDIBits(screen, image, 0, kSide, bits.data(), format, DIB_RGB_COLORS);
                      benchmark::DoNotOptimize(rows);
                    },
                    [&] {
                      return bench::TimeOf([&] {
                        std::memcpy(to.data(), source, to.size());
                        benchmark::ClobberMemory();
                      });
                    });
  ReleaseDC(nullptr, screen);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bits.size()));
}

void MemcpyBench(benchmark::State& state) {
  size_t bytes = size_t(state.range(0));
  std::vector<uint8_t> from(bytes, 1), to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

}  // namespace

// Repetitions of the heavy cases are few but fixed, so each ratio has a median.
#define SAVE_CONVERSION(name, bits, compression, kind) \
  BENCHMARK_CAPTURE(SaveConversionBench, name, bits, compression, kind)->Unit(benchmark::kMillisecond)->Iterations(7)
SAVE_CONVERSION(8bpp_photo, 8, BI_RGB, Kind::Photo);
SAVE_CONVERSION(8bpp_rle_photo, 8, BI_RLE8, Kind::Photo);
SAVE_CONVERSION(4bpp_photo, 4, BI_RGB, Kind::Photo);
SAVE_CONVERSION(4bpp_rle_photo, 4, BI_RLE4, Kind::Photo);
SAVE_CONVERSION(1bpp_picture, 1, BI_RGB, Kind::Picture);
SAVE_CONVERSION(1bpp_drawing, 1, BI_RGB, Kind::Drawing);
SAVE_CONVERSION(8bpp_picture, 8, BI_RGB, Kind::Picture);
SAVE_CONVERSION(8bpp_drawing, 8, BI_RGB, Kind::Drawing);
SAVE_CONVERSION(8bpp_rle_picture, 8, BI_RLE8, Kind::Picture);
SAVE_CONVERSION(8bpp_rle_drawing, 8, BI_RLE8, Kind::Drawing);
SAVE_CONVERSION(4bpp_picture, 4, BI_RGB, Kind::Picture);
SAVE_CONVERSION(4bpp_drawing, 4, BI_RGB, Kind::Drawing);
SAVE_CONVERSION(4bpp_rle_picture, 4, BI_RLE4, Kind::Picture);
SAVE_CONVERSION(4bpp_rle_drawing, 4, BI_RLE4, Kind::Drawing);
BENCHMARK_CAPTURE(GetDIBitsBench, 16bpp_555, 16, BI_RGB)->Unit(benchmark::kMillisecond)->MinTime(0.2);
BENCHMARK_CAPTURE(GetDIBitsBench, 16bpp_565, 16, BI_BITFIELDS)->Unit(benchmark::kMillisecond)->MinTime(0.2);
BENCHMARK_CAPTURE(GetDIBitsBench, 24bpp, 24, BI_RGB)->Unit(benchmark::kMillisecond)->MinTime(0.2);
BENCHMARK_CAPTURE(GetDIBitsBench, 32bpp, 32, BI_RGB)->Unit(benchmark::kMillisecond)->MinTime(0.2);
BENCHMARK_CAPTURE(GetDIBitsBench, 32bpp_bitfields, 32, BI_BITFIELDS)->Unit(benchmark::kMillisecond)->MinTime(0.2);
BENCHMARK(MemcpyBench)->Arg(kSide * kSide * 3)->Arg(kSide * kSide * 4)->Unit(benchmark::kMillisecond);
