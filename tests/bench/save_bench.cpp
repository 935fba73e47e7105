// The program's Save as, file written, for each of the ten formats on a
// 4096 x 4096 photo and drawing, each after a one-pixel edit so that nothing
// kept from the save before serves. Beside it in every iteration: write() of
// the same bytes over a file in the same folder (what any save must at
// least do); and, in a benchmark of its own, Pillow writing the format
// where it writes it (1 bit by brightness without dither, 8 bits by its
// fast-octree quantize, 24 bits, 32 bits with alpha). Pillow's work on
// memory and on the file system (a file as large as ours, written in the
// same folder) slows whatever follows it, so it does not share rounds with
// the write() reference.
#include <benchmark/benchmark.h>

#include <windows.h>

#include "bench_images.h"
#include "image.h"
#include "interleaved.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using bench::Kind;

struct SaveFolder {
  std::string path;
  SaveFolder() {
    char name[] = "/tmp/gravolin-save-bench-XXXXXX";
    if (mkdtemp(name)) path = name;
  }
  ~SaveFolder() {
    for (const char* file : {"ours.bmp", "write.bmp", "pillow.bmp"}) unlink((path + "/" + file).c_str());
    rmdir(path.c_str());
  }
};

SaveFolder& Folder() {
  static SaveFolder folder;
  return folder;
}

std::vector<uint8_t> ReadWhole(const std::string& path) {
  std::vector<uint8_t> bytes;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return bytes;
  uint8_t piece[1 << 16];
  size_t got;
  while ((got = std::fread(piece, 1, sizeof piece, file)) > 0) bytes.insert(bytes.end(), piece, piece + got);
  std::fclose(file);
  return bytes;
}

// A new file of these bytes, as plain as a program can make one.
double TimeWrite(const std::string& path, const std::vector<uint8_t>& bytes) {
  return bench::TimeOf([&] {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    size_t done = 0;
    while (done < bytes.size()) {
      ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
      if (wrote <= 0) break;
      done += size_t(wrote);
    }
    close(fd);
  });
}

// pillowBits: the format as Pillow writes it, against Pillow; 0 against write().
void SaveAsBench(benchmark::State& state, WORD bitCount, DWORD compression, Kind kind, int pillowBits) {
  if (Folder().path.empty()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string ours = Folder().path + "/ours.bmp", written = Folder().path + "/write.bmp",
                    pillow = Folder().path + "/pillow.bmp";
  HBITMAP image = bench::ImageOf(kind).bitmap;
  auto save = [&] {
    bench::EditOnePixel(kind);
    SaveBitmapFile(ours.c_str(), image, bitCount, compression);
  };
  save();
  std::vector<uint8_t> bytes = ReadWhole(ours);
  if (bytes.size() <= 1090) {
    state.SkipWithError("the save wrote no pixels");
    return;
  }
  std::string command = "save " + std::to_string(pillowBits) + " " + pillow;
  std::vector<bench::NamedReference> references = {
      pillowBits ? bench::NamedReference{"pillow", [&] { return bench::PillowOf(kind).Ask(command.c_str()); }}
                 : bench::NamedReference{"write", [&] { return TimeWrite(written, bytes); }}};
  bench::InterleaveAll(state, save, references);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

}  // namespace

#define SAVE_AS(name, bits, compression, against)                                                   \
  BENCHMARK_CAPTURE(SaveAsBench, name##_photo, bits, compression, Kind::Photo, against)            \
      ->Unit(benchmark::kMillisecond)                                                               \
      ->Iterations(11);                                                                             \
  BENCHMARK_CAPTURE(SaveAsBench, name##_drawing, bits, compression, Kind::Drawing, against)        \
      ->Unit(benchmark::kMillisecond)                                                               \
      ->Iterations(11)
SAVE_AS(1bpp, 1, BI_RGB, 0);
SAVE_AS(4bpp, 4, BI_RGB, 0);
SAVE_AS(4bpp_rle, 4, BI_RLE4, 0);
SAVE_AS(8bpp, 8, BI_RGB, 0);
SAVE_AS(8bpp_rle, 8, BI_RLE8, 0);
SAVE_AS(16bpp_565, 16, BI_BITFIELDS, 0);
SAVE_AS(16bpp, 16, BI_RGB, 0);
SAVE_AS(24bpp, 24, BI_RGB, 0);
SAVE_AS(32bpp_bitfields, 32, BI_BITFIELDS, 0);
SAVE_AS(32bpp, 32, BI_RGB, 0);
SAVE_AS(1bpp_vs_pillow, 1, BI_RGB, 1);
SAVE_AS(8bpp_vs_pillow, 8, BI_RGB, 8);
SAVE_AS(24bpp_vs_pillow, 24, BI_RGB, 24);
SAVE_AS(32bpp_vs_pillow, 32, BI_RGB, 32);
