// GetDIBits to each save format on 4096 x 4096 images, each beside a
// reference measured in the same run: memcpy of the same bytes for the
// conversions. The "x_reference" counter is our time over the reference's.
// (Loading files has its own benchmark, load_bench.cpp.)
#include <benchmark/benchmark.h>

#include <windows.h>

#include "gdi_internal.h"
#include "handles.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <vector>

namespace {

constexpr int kSide = 4096;

HDC BenchDC() {
  static gdi::DC dc;
  static HDC handle = static_cast<HDC>(handles::Add(handles::Kind::DC, &dc));
  return handle;
}

// A picture with tens of thousands of colours, and a drawing with a few.
HBITMAP MakeImage(bool picture) {
  static HBITMAP images[2] = {};
  HBITMAP& image = images[picture ? 1 : 0];
  if (image) return image;
  image = gdi::CreateBitmap(kSide, kSide);
  gdi::Bitmap* b = gdi::LookupBitmap(image);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      uint32_t c;
      if (picture) {
        c = uint32_t(x / 16) << 16 | uint32_t(y / 16) << 8 | uint32_t(((x + y) / 32) & 255);
      } else {
        int cell = ((x / 300) + (y / 200)) % 12;
        c = (uint32_t(cell) * 0x9E3779B1u) >> 8 & 0xFFFFFF;
      }
      b->pixels[size_t(y) * kSide + x] = c;
    }
  return image;
}

double Seconds(const std::function<void()>& run) {
  double best = 1e30;
  for (int i = 0; i < 5; ++i) {
    auto start = std::chrono::steady_clock::now();
    run();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

struct Info {
  BITMAPINFOHEADER header;
  RGBQUAD colors[259];
};

void GetDIBitsBench(benchmark::State& state, int bitCount, uint32_t compression, bool picture) {
  HBITMAP image = MakeImage(picture);
  Info info = {};
  info.header.biSize = 40;
  info.header.biWidth = kSide;
  info.header.biHeight = kSide;
  info.header.biPlanes = 1;
  info.header.biBitCount = WORD(bitCount);
  info.header.biCompression = compression;
  GetDIBits(BenchDC(), image, 0, kSide, nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
  std::vector<uint8_t> bits(info.header.biSizeImage);
  double total = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    int rows = GetDIBits(BenchDC(), image, 0, kSide, bits.data(), reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(rows);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bits.size()));
  // The reference for the direct-colour formats: copying as many bytes as
  // their pixel data. Indexed formats do more than move bytes and have none.
  if (bitCount < 16) return;
  gdi::Bitmap* b = gdi::LookupBitmap(image);
  const uint8_t* source = reinterpret_cast<const uint8_t*>(b->pixels.data());
  size_t bytes = std::min(bits.size(), b->pixels.size() * 4);
  double reference = Seconds([&] {
    std::memcpy(bits.data(), source, bytes);
    benchmark::ClobberMemory();
  });
  state.counters["x_memcpy"] = total / double(state.iterations()) / reference;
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

BENCHMARK_CAPTURE(GetDIBitsBench, 1bpp_picture, 1, BI_RGB, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GetDIBitsBench, 4bpp_picture, 4, BI_RGB, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GetDIBitsBench, 4bpp_drawing, 4, BI_RGB, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GetDIBitsBench, 4bpp_rle_picture, 4, BI_RLE4, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GetDIBitsBench, 4bpp_rle_drawing, 4, BI_RLE4, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GetDIBitsBench, 8bpp_picture, 8, BI_RGB, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GetDIBitsBench, 8bpp_drawing, 8, BI_RGB, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GetDIBitsBench, 8bpp_rle_picture, 8, BI_RLE8, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GetDIBitsBench, 8bpp_rle_drawing, 8, BI_RLE8, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GetDIBitsBench, 16bpp_555, 16, BI_RGB, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GetDIBitsBench, 16bpp_565, 16, BI_BITFIELDS, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GetDIBitsBench, 24bpp, 24, BI_RGB, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GetDIBitsBench, 32bpp, 32, BI_RGB, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GetDIBitsBench, 32bpp_bitfields, 32, BI_BITFIELDS, true)->Unit(benchmark::kMillisecond);
BENCHMARK(MemcpyBench)->Arg(kSide * kSide * 3)->Arg(kSide * kSide * 4)->Unit(benchmark::kMillisecond);
