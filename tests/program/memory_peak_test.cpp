// The program's peak memory with big images, as a user makes it, each
// measured in a fresh process of this test program that runs only that
// scenario, so no earlier test has raised its peak:
// - File > New at 4096 x 4096, then File > Open of a 4096 x 4096 file,
//   twice. The second Open loads its image before the first is let go, so
//   three bitmaps of 64 MiB live at once; everything else (the file being
//   read, the program, the layer) must fit in 60 MiB beside them. The files
//   are 32-bit, as long as the bitmaps they make.
// - File > Open of a 17 KB RLE file that is only ends of lines, for a
//   bitmap of 1 GiB, shown in the view: memory follows what the file
//   writes, which is nothing, so the program stays within 160 MiB.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "file_commands.h"

extern char** environ;

namespace {

using namespace files;

constexpr int kSide = 4096;
constexpr long kMiB = 1024;  // in kB
constexpr long kBudget = 3 * 64 * kMiB + 60 * kMiB;
const char kFileVariable[] = "GRAVOLIN_PEAK_FILE";
const char kReportVariable[] = "GRAVOLIN_PEAK_REPORT";
const char kScenarioVariable[] = "GRAVOLIN_PEAK_SCENARIO";

long PeakResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

// The scenarios, run only in the child process the tests below start.
class PeakScenario : public ::testing::Test {
 public:
  void TestBody() override {
    std::string path = std::getenv(kFileVariable), report = std::getenv(kReportVariable);
    std::string scenario = std::getenv(kScenarioVariable);
    StartProgram();
    if (scenario == "NewOpenOpen") NewImage(kSide, kSide);
    for (int open = 0; open < (scenario == "NewOpenOpen" ? 2 : 1); ++open) {
      OpenFile(path);
      Then([] {
        ASSERT_EQ(Front(), app.hwndFrame) << "a box is open: " << BoxText(Front());
        ASSERT_GT(app.imageWidth, DWORD(kSide - 1));
      });
    }
    // Steps run when nothing is left to do: the paint that shows the image is done.
    Then([report] { std::ofstream(report) << PeakResidentKb() << "\n"; });
    EXPECT_EQ(RunUntilClosed(), 0);
  }
};

[[maybe_unused]] const bool registered = std::getenv(kReportVariable) && std::getenv(kFileVariable) &&
                                         std::getenv(kScenarioVariable) &&
                                         (::testing::RegisterTest("MemoryPeakScenario", std::getenv(kScenarioVariable),
                                                                  nullptr, nullptr, __FILE__, __LINE__,
                                                                  []() -> ::testing::Test* { return new PeakScenario; }),
                                          true);

// A 32-bit file, the largest of the formats: as many bytes as the bitmap.
Bytes Bmp32File() {
  Bytes file(54 + size_t(kSide) * kSide * 4);
  BITMAPFILEHEADER fh = {0x4D42, DWORD(file.size()), 0, 0, 54};
  BITMAPINFOHEADER ih = {};
  ih.biSize = 40;
  ih.biWidth = kSide;
  ih.biHeight = kSide;
  ih.biPlanes = 1;
  ih.biBitCount = 32;
  std::memcpy(file.data(), &fh, 14);
  std::memcpy(file.data() + 14, &ih, 40);
  for (size_t i = 54; i < file.size(); ++i) file[i] = uint8_t(i * 7 >> 3);
  return file;
}

std::string ThisProgram() {
  char path[4096];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  return length > 0 ? std::string(path, size_t(length)) : "";
}

// An RLE file of ends of lines only: 2 bytes a row and more (the reader
// asks a byte of stream per 16256 pixels), then the end of the bitmap.
Bytes EndsOfLinesFile(int width, int height, int bitCount) {
  size_t stream = 2 * (uint64_t(width) * uint64_t(height) / 16256 / 2 + 1) + 2;
  size_t offset = 54 + 4 * (size_t(1) << bitCount);
  Bytes file(offset + stream, 0);
  BITMAPFILEHEADER fh = {0x4D42, DWORD(file.size()), 0, 0, DWORD(offset)};
  BITMAPINFOHEADER ih = {};
  ih.biSize = 40;
  ih.biWidth = width;
  ih.biHeight = height;
  ih.biPlanes = 1;
  ih.biBitCount = WORD(bitCount);
  ih.biCompression = bitCount == 8 ? BI_RLE8 : BI_RLE4;
  ih.biSizeImage = DWORD(stream);
  std::memcpy(file.data(), &fh, 14);
  std::memcpy(file.data() + 14, &ih, 40);
  file[file.size() - 1] = 1;  // 0 0 ... 0 1: ends of lines, the end of the bitmap
  return file;
}

// The peak resident kB of the scenario run on file in a process of its own.
long PeakOf(const std::string& scenario, const Bytes& bytes) {
  Folder folder;
  std::string image = folder / "big.bmp", report = folder / "peak.txt";
  EXPECT_TRUE(WriteBytes(image, bytes));
  setenv(kFileVariable, image.c_str(), 1);
  setenv(kReportVariable, report.c_str(), 1);
  setenv(kScenarioVariable, scenario.c_str(), 1);
  std::string program = ThisProgram(), filter = "--gtest_filter=MemoryPeakScenario." + scenario;
  char* argv[] = {&program[0], &filter[0], nullptr};
  pid_t child = 0;
  EXPECT_EQ(posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ), 0);
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the scenario failed in its process";
  long peak = -1;
  std::ifstream(report) >> peak;
  EXPECT_GT(peak, 0) << "the scenario wrote no peak";
  return peak;
}

TEST(MemoryPeak, NewAndTwoOpensOfBigImagesStayWithinThreeImagesAndSixtyMiB) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer keeps freed memory resident; its peaks are its own";
#endif
  long peak = PeakOf("NewOpenOpen", Bmp32File());
  EXPECT_LE(peak, kBudget) << "peak resident " << peak / kMiB << " MiB";
  RecordProperty("peak_resident_kB", std::to_string(peak));
  std::printf("peak resident with New, Open, Open of %d x %d: %ld MiB (budget %ld MiB)\n", kSide, kSide,
              peak / kMiB, kBudget / kMiB);
}

TEST(MemoryPeak, AnRleFileOfEndsOfLinesCostsWhatItWrites) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer keeps freed memory resident; its peaks are its own";
#endif
  const long budget = 160 * kMiB;
  struct Case { int width, height, bitCount; } cases[] = {{65535, 4096, 8}, {16384, 16384, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "RLE" << c.bitCount << " " << c.width << " x " << c.height);
    Bytes file = EndsOfLinesFile(c.width, c.height, c.bitCount);
    long peak = PeakOf("OpenShown", file);
    EXPECT_LE(peak, budget) << "peak resident " << peak / kMiB << " MiB";
    std::printf("peak resident with Open of a %zu-byte RLE%d file, %d x %d: %ld MiB (budget %ld MiB)\n",
                file.size(), c.bitCount, c.width, c.height, peak / kMiB, budget / kMiB);
  }
}

}  // namespace
