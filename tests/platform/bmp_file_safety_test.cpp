// LoadImageA against files that are not what their names promise: a FIFO,
// a folder or a device refused without waiting and without a descriptor
// left open; files of gigabytes of which only the headers (and the pixel
// data they describe) are read; and an RLE file that asks for a huge bitmap
// from a few bytes, refused in a process of its own whose peak memory shows
// that nothing was allocated for it.
#include <gtest/gtest.h>

#include "dib_test_support.h"
#include "fifo_guard.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

void Put(Bytes* bytes, size_t at, uint32_t value, int count) {
  for (int i = 0; i < count; ++i) (*bytes)[at + i] = uint8_t(value >> (8 * i));
}

// A BMP file with a 40-byte info header, no colour table and these pixel bytes.
Bytes BmpFile(int width, int height, int bitCount, uint32_t compression, const Bytes& pixels) {
  Bytes file(54 + pixels.size());
  std::copy(pixels.begin(), pixels.end(), file.begin() + 54);
  Put(&file, 0, 0x4D42, 2);
  Put(&file, 2, uint32_t(54 + pixels.size()), 4);
  Put(&file, 10, 54, 4);
  Put(&file, 14, 40, 4);
  Put(&file, 18, uint32_t(width), 4);
  Put(&file, 22, uint32_t(height), 4);
  Put(&file, 26, 1, 2);
  Put(&file, 28, uint32_t(bitCount), 2);
  Put(&file, 30, compression, 4);
  Put(&file, 34, uint32_t(pixels.size()), 4);
  return file;
}

// 4 x 2 at 24 bits: rows of 12 bytes, bottom row first.
Bytes SmallBmp() {
  Bytes pixels;
  for (int i = 0; i < 24; ++i) pixels.push_back(uint8_t(i * 10));
  return BmpFile(4, 2, 24, BI_RGB, pixels);
}

// The bytes, then the file made length bytes long without writing the rest
// (a sparse file: the gigabytes cost no disk).
bool WriteLongFile(const std::string& path, const Bytes& start, off_t length) {
  if (!dibtest::WriteBytes(path, start)) return false;
  return truncate(path.c_str(), length) == 0;
}

size_t OpenDescriptors() {
  size_t count = 0;
  if (DIR* fds = opendir("/proc/self/fd")) {
    while (readdir(fds)) ++count;
    closedir(fds);
  }
  return count;
}

// Bytes this process has read through read calls: the counter in
// /proc/self/io, which does not yet hold the bytes of the read that shows it.
struct ReadCount {
  long long before = -1;  // before reading the counter
  long long after = -1;   // with the counter's own read
};

ReadCount BytesRead() {
  ReadCount count;
  int fd = open("/proc/self/io", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return count;
  char text[1024];
  ssize_t got = read(fd, text, sizeof text - 1);
  close(fd);
  if (got <= 0) return count;
  text[got] = 0;
  if (std::sscanf(text, "rchar: %lld", &count.before) != 1) return ReadCount();
  count.after = count.before + got;
  return count;
}

TEST(LoadImageFromFile, WhatIsNotARegularFileIsRefusedWithoutWaiting) {
  dibtest::TempDir dir;
  testfifo::FifoGuard fifo(dir / "pipe.bmp");
  ASSERT_TRUE(fifo.Made()) << "mkfifo failed";
  std::filesystem::create_directory(dir / "folder.bmp");
  std::error_code error;
  std::filesystem::create_symlink(fifo.Path(), dir / "link-to-pipe.bmp", error);
  std::filesystem::create_symlink("/dev/zero", dir / "link-to-zero.bmp", error);
  const std::string refused[] = {fifo.Path(), dir / "link-to-pipe.bmp", dir / "folder.bmp", "/dev/null",
                                 "/dev/zero", dir / "link-to-zero.bmp"};
  fifo.Watch();
  for (const std::string& path : refused) {
    SCOPED_TRACE(path);
    size_t descriptors = OpenDescriptors();
    SetLastError(0);
    EXPECT_EQ(dibtest::Own(LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(OpenDescriptors(), descriptors) << "a descriptor was left open";
  }
  EXPECT_FALSE(fifo.Stop()) << "LoadImageA waited for a writer on the FIFO";
  // A link to a regular file is that file.
  ASSERT_TRUE(dibtest::WriteBytes(dir / "small.bmp", SmallBmp()));
  std::filesystem::create_symlink(dir / "small.bmp", dir / "link-to-small.bmp", error);
  EXPECT_NE(dibtest::Own(LoadImageA(nullptr, (dir / "link-to-small.bmp").c_str(), IMAGE_BITMAP, 0, 0,
                                    LR_LOADFROMFILE)),
            nullptr);
}

// The headers come first and are checked before anything else is read; then
// only the pixel data they describe is read, however long the file.
TEST(LoadImageFromFile, ReadsTheHeadersFirstAndNoMoreThanTheyDescribe) {
  if (BytesRead().before < 0) GTEST_SKIP() << "/proc/self/io cannot be read here";
  dibtest::TempDir dir;
  const off_t kLong = off_t(3) << 30;
  const size_t kHeadersAtMost = 14 + 124 + 16 + 1024;  // the largest header, masks and colour table
  Bytes text = {'N', 'o', 't', ' ', 'a', ' ', 'b', 'i', 't', 'm', 'a', 'p', '\n'};
  Bytes unknownHeader = SmallBmp();
  Put(&unknownHeader, 14, 41, 4);
  Bytes tooLarge = BmpFile(60000, 60000, 24, BI_RGB, {});  // 10 GB of rows from a 3 GB file
  Bytes rle = BmpFile(4, 2, 8, BI_RLE8, {4, 0, 0, 0, 4, 0, 0, 1});
  struct Case {
    const char* name;
    Bytes start;
    bool loads;
    size_t readAtMost;
    uint32_t bottomLeft;  // the pixel at (0, 1) once loaded
  } cases[] = {
      {"3 GB of text", text, false, 18, 0},
      {"an unknown info header", unknownHeader, false, 18, 0},
      {"rows far past the end", tooLarge, false, kHeadersAtMost, 0},
      {"a small bitmap, then 3 GB", SmallBmp(), true, kHeadersAtMost + 24, 0x140A00},
      // The stream is read in pieces, which may run past its end by one.
      {"a small RLE bitmap, then 3 GB", rle, true, kHeadersAtMost + (size_t(64) << 10), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = dir / "long.bmp";
    ASSERT_TRUE(WriteLongFile(path, c.start, kLong));
    long long before = BytesRead().after;
    HBITMAP bitmap = dibtest::Own(LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    long long read = BytesRead().before - before;
    EXPECT_EQ(bitmap != nullptr, c.loads);
    EXPECT_LE(read, (long long)c.readAtMost);
    if (bitmap) EXPECT_EQ(dibtest::PixelAt(bitmap, 0, 1), c.bottomLeft);
    std::remove(path.c_str());
  }
}

// What the probe process said: "loaded" or "refused", and its peaks in kB.
struct ProbeReport {
  std::string result;
  std::map<std::string, long> kB;
};

ProbeReport RunProbe(const std::string& path) {
  ProbeReport report;
  std::string command = std::string("'") + LOAD_PROBE_PATH + "' '" + path + "'";
  FILE* out = popen(command.c_str(), "r");
  if (!out) return report;
  char line[256];
  while (std::fgets(line, sizeof line, out)) {
    char key[64];
    long value = 0;
    if (std::sscanf(line, "%63s %ld", key, &value) == 2 && std::string(key).rfind("Vm", 0) == 0)
      report.kB[key] = value;
    else if (report.result.empty())
      report.result = std::string(line, std::strcspn(line, "\n"));
  }
  pclose(out);
  return report;
}

// 16000 x 16000 at 8 bits, RLE: a gigabyte of pixels asked for by 60 bytes.
// The process that loads it peaks no higher than one that loads a tiny file;
// one that loads a 4096 x 4096 RLE file, which any stream may describe,
// shows that the measure sees a bitmap's allocation.
TEST(LoadImageFromFile, ARleFileTooSparseForItsSizeIsRefusedWithoutMemory) {
  dibtest::TempDir dir;
  Bytes sparse = BmpFile(16000, 16000, 8, BI_RLE8, {0, 0, 0, 0, 0, 1});
  ASSERT_EQ(sparse.size(), 60u);
  ASSERT_TRUE(dibtest::WriteBytes(dir / "sparse.bmp", sparse));
  ASSERT_TRUE(dibtest::WriteBytes(dir / "small.bmp", SmallBmp()));
  ASSERT_TRUE(dibtest::WriteBytes(dir / "allowed.bmp", BmpFile(4096, 4096, 8, BI_RLE8, {0, 1})));
  ProbeReport small = RunProbe(dir / "small.bmp");
  ProbeReport refused = RunProbe(dir / "sparse.bmp");
  ProbeReport allowed = RunProbe(dir / "allowed.bmp");
  ASSERT_EQ(small.result, "loaded 4 2") << "the probe did not run";
  ASSERT_TRUE(small.kB.count("VmHWM") && small.kB.count("VmPeak")) << "no peaks in /proc/self/status";
  EXPECT_EQ(refused.result, "refused");
  EXPECT_LE(refused.kB["VmHWM"], small.kB["VmHWM"] + 8 * 1024) << "resident peak, kB";
  EXPECT_LE(refused.kB["VmPeak"], small.kB["VmPeak"] + 16 * 1024) << "virtual peak, kB";
  EXPECT_EQ(allowed.result, "loaded 4096 4096");
  EXPECT_GE(allowed.kB["VmPeak"], small.kB["VmPeak"] + 60 * 1024) << "a 64 MiB bitmap went unseen";
}

}  // namespace
