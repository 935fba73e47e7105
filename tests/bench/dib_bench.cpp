// GetDIBits to each save format on 4096 x 4096 images, each beside a
// reference measured in the same run: memcpy of the same bytes for the
// direct-colour conversions, Pillow's quantize for the indexed saves of a
// photo. The "x_..." counters are our time over the reference's (see
// interleaved.h). Loading files has its own benchmark, load_bench.cpp.
#include <benchmark/benchmark.h>

#include <windows.h>

#include "gdi_internal.h"
#include "handles.h"
#include "image.h"
#include "interleaved.h"
#include "photo_picture.h"
#include "pillow_process.h"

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

const std::vector<uint32_t>& PhotoPixels() {
  static const std::vector<uint32_t> pixels = photo::Picture(kSide, kSide);
  return pixels;
}

HBITMAP MakePhoto() {
  static HBITMAP image = [] {
    HBITMAP made = gdi::CreateBitmap(kSide, kSide);
    gdi::LookupBitmap(made)->pixels.assign(PhotoPixels().begin(), PhotoPixels().end());
    return made;
  }();
  return image;
}

enum class Kind { Drawing, Picture, Photo };

HBITMAP ImageOf(Kind kind) { return kind == Kind::Photo ? MakePhoto() : MakeImage(kind == Kind::Picture); }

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
  GetDIBits(BenchDC(), image, 0, kSide, nullptr, format, DIB_RGB_COLORS);
  HGLOBAL buffer = GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, info->header.biSizeImage);
  int rows = GetDIBits(BenchDC(), image, 0, kSide, buffer, format, DIB_RGB_COLORS);
  benchmark::DoNotOptimize(rows);
  if (kept) kept->assign(static_cast<uint8_t*>(buffer), static_cast<uint8_t*>(buffer) + info->header.biSizeImage);
  GlobalFree(buffer);
}

bench::PillowProcess& PhotoInPillow() {
  static bench::PillowProcess pillow(PhotoPixels(), kSide, kSide);
  return pillow;
}

// The PSNR of an uncompressed indexed conversion of the photo.
double PhotoPsnr(int bitCount) {
  Info info;
  std::vector<uint8_t> rows;
  SaveConversion(MakePhoto(), bitCount, BI_RGB, &info, &rows);
  size_t stride = size_t((kSide * bitCount + 31) / 32 * 4);
  std::vector<uint32_t> back(size_t(kSide) * kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      uint8_t byte = rows[size_t(kSide - 1 - y) * stride + size_t(x) * size_t(bitCount) / 8];
      int index = bitCount == 8 ? byte : (x & 1) ? byte & 15 : byte >> 4;
      const RGBQUAD& q = info.colors[index];
      back[size_t(y) * kSide + x] = uint32_t(q.rgbRed) << 16 | uint32_t(q.rgbGreen) << 8 | q.rgbBlue;
    }
  return photo::Psnr(PhotoPixels().data(), back.data(), back.size());
}

// An indexed save's conversion, size query included. The photo is timed
// against Pillow's fast-octree quantize (with its remap) to as many colours;
// the other pictures against a memcpy of the bitmap's own bytes.
void SaveConversionBench(benchmark::State& state, int bitCount, uint32_t compression, Kind kind) {
  HBITMAP image = ImageOf(kind);
  Info info;
  // A save follows an edit: one pixel changes before each, so nothing is
  // left over from the save before.
  uint32_t& edited = gdi::LookupBitmap(image)->pixels[0];
  const uint32_t original = edited;
  auto ours = [&] {
    edited ^= 1;
    SaveConversion(image, bitCount, compression, &info, nullptr);
  };
  if (kind == Kind::Photo) {
    std::string command = "quantize " + std::to_string(1 << bitCount);
    bench::Interleave(state, "pillow", ours, [&] { return PhotoInPillow().Ask(command.c_str()); });
    edited = original;
    if (compression == BI_RGB) {
      state.counters["psnr_db"] = PhotoPsnr(bitCount);
      double pillow = PhotoInPillow().Ask(("psnr " + std::to_string(1 << bitCount)).c_str());
      if (pillow > 0) state.counters["pillow_psnr_db"] = pillow;
    }
    return;
  }
  gdi::Bitmap* b = gdi::LookupBitmap(image);
  std::vector<uint32_t> copy(b->pixels.size());
  bench::Interleave(state, "memcpy", ours, [&] {
    return bench::TimeOf([&] {
      std::memcpy(copy.data(), b->pixels.data(), copy.size() * 4);
      benchmark::ClobberMemory();
    });
  });
  edited = original;
}

// The whole Save as of the photo at 8 bits, file written, against Pillow's
// quantize and BMP save of the same pixels into the same folder.
void SaveFileBench(benchmark::State& state) {
  HBITMAP image = MakePhoto();
  char folder[] = "/tmp/gravolin-save-XXXXXX";
  if (!mkdtemp(folder)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  std::string ours = std::string(folder) + "/ours.bmp", theirs = std::string(folder) + "/pillow.bmp";
  uint32_t& edited = gdi::LookupBitmap(image)->pixels[0];
  const uint32_t original = edited;
  std::string command = "save 256 " + theirs;
  bench::Interleave(
      state, "pillow",
      [&] {
        edited ^= 1;
        SaveBitmapFile(ours.c_str(), image, 8, BI_RGB);
      },
      [&] { return PhotoInPillow().Ask(command.c_str()); });
  edited = original;
  unlink(ours.c_str());
  unlink(theirs.c_str());
  rmdir(folder);
}

// The pixel read of a direct-colour format into a buffer already in use,
// against a memcpy of as many bytes between buffers already in use.
void GetDIBitsBench(benchmark::State& state, int bitCount, uint32_t compression) {
  HBITMAP image = MakePhoto();
  Info info;
  PrepareInfo(&info, bitCount, compression);
  BITMAPINFO* format = reinterpret_cast<BITMAPINFO*>(&info);
  GetDIBits(BenchDC(), image, 0, kSide, nullptr, format, DIB_RGB_COLORS);
  std::vector<uint8_t> bits(info.header.biSizeImage, 1), to(bits.size(), 2);
  const uint8_t* source = reinterpret_cast<const uint8_t*>(gdi::LookupBitmap(image)->pixels.data());
  bench::Interleave(state, "memcpy",
                    [&] {
                      int rows = GetDIBits(BenchDC(), image, 0, kSide, bits.data(), format, DIB_RGB_COLORS);
                      benchmark::DoNotOptimize(rows);
                    },
                    [&] {
                      return bench::TimeOf([&] {
                        std::memcpy(to.data(), source, to.size());
                        benchmark::ClobberMemory();
                      });
                    });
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
SAVE_CONVERSION(8bpp_picture, 8, BI_RGB, Kind::Picture);
SAVE_CONVERSION(8bpp_drawing, 8, BI_RGB, Kind::Drawing);
SAVE_CONVERSION(8bpp_rle_picture, 8, BI_RLE8, Kind::Picture);
SAVE_CONVERSION(8bpp_rle_drawing, 8, BI_RLE8, Kind::Drawing);
SAVE_CONVERSION(4bpp_picture, 4, BI_RGB, Kind::Picture);
SAVE_CONVERSION(4bpp_drawing, 4, BI_RGB, Kind::Drawing);
SAVE_CONVERSION(4bpp_rle_picture, 4, BI_RLE4, Kind::Picture);
SAVE_CONVERSION(4bpp_rle_drawing, 4, BI_RLE4, Kind::Drawing);
BENCHMARK(SaveFileBench)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK_CAPTURE(GetDIBitsBench, 16bpp_555, 16, BI_RGB)->Unit(benchmark::kMillisecond)->MinTime(0.2);
BENCHMARK_CAPTURE(GetDIBitsBench, 16bpp_565, 16, BI_BITFIELDS)->Unit(benchmark::kMillisecond)->MinTime(0.2);
BENCHMARK_CAPTURE(GetDIBitsBench, 24bpp, 24, BI_RGB)->Unit(benchmark::kMillisecond)->MinTime(0.2);
BENCHMARK_CAPTURE(GetDIBitsBench, 32bpp, 32, BI_RGB)->Unit(benchmark::kMillisecond)->MinTime(0.2);
BENCHMARK_CAPTURE(GetDIBitsBench, 32bpp_bitfields, 32, BI_BITFIELDS)->Unit(benchmark::kMillisecond)->MinTime(0.2);
BENCHMARK(MemcpyBench)->Arg(kSide * kSide * 3)->Arg(kSide * kSide * 4)->Unit(benchmark::kMillisecond);
