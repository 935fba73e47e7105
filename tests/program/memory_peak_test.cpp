// The program's peak memory with big images, as a user makes it: File > New
// at 4096 x 4096, then File > Open of a 4096 x 4096 file, twice. The second
// Open loads its image before the first is let go, so three bitmaps of
// 64 MiB live at once; everything else (the file being read, the program,
// the layer) must fit in 60 MiB beside them. Measured in a fresh process of
// this test program that runs only that scenario, so no earlier test has
// raised its peak. The files are 32-bit, as long as the bitmaps they make.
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

long PeakResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

// The scenario, run only in the child process the test below starts.
class NewOpenOpen : public ::testing::Test {
 public:
  void TestBody() override {
    std::string path = std::getenv(kFileVariable), report = std::getenv(kReportVariable);
    StartProgram();
    NewImage(kSide, kSide);
    for (int open = 0; open < 2; ++open) {
      OpenFile(path);
      Then([] {
        ASSERT_EQ(Front(), app.hwndFrame) << "a box is open: " << BoxText(Front());
        ASSERT_EQ(app.imageWidth, DWORD(kSide));
        ASSERT_EQ(app.imageHeight, DWORD(kSide));
      });
    }
    Then([report] { std::ofstream(report) << PeakResidentKb() << "\n"; });
    EXPECT_EQ(RunUntilClosed(), 0);
  }
};

[[maybe_unused]] const bool registered = std::getenv(kReportVariable) && std::getenv(kFileVariable) &&
                        (::testing::RegisterTest("MemoryPeakScenario", "NewOpenOpen", nullptr, nullptr, __FILE__,
                                                 __LINE__, []() -> ::testing::Test* { return new NewOpenOpen; }),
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

TEST(MemoryPeak, NewAndTwoOpensOfBigImagesStayWithinThreeImagesAndSixtyMiB) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer keeps freed memory resident; its peaks are its own";
#endif
  Folder folder;
  std::string image = folder / "big.bmp", report = folder / "peak.txt";
  ASSERT_TRUE(WriteBytes(image, Bmp32File()));
  setenv(kFileVariable, image.c_str(), 1);
  setenv(kReportVariable, report.c_str(), 1);
  std::string program = ThisProgram(), filter = "--gtest_filter=MemoryPeakScenario.NewOpenOpen";
  char* argv[] = {&program[0], &filter[0], nullptr};
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the scenario failed in its process";
  long peak = -1;
  std::ifstream(report) >> peak;
  ASSERT_GT(peak, 0) << "the scenario wrote no peak";
  EXPECT_LE(peak, kBudget) << "peak resident " << peak / kMiB << " MiB";
  RecordProperty("peak_resident_kB", std::to_string(peak));
  std::printf("peak resident with New, Open, Open of %d x %d: %ld MiB (budget %ld MiB)\n", kSide, kSide,
              peak / kMiB, kBudget / kMiB);
}

}  // namespace
