// Inputs the fuzz runs once found faults with, replayed through the same
// harness: tests/fuzz/regressions/<target>/<file>.
#include <gtest/gtest.h>

#include "../fuzz/fuzz_harness.h"
#include "dib_test_support.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

TEST(FuzzRegressions, KeptInputsPass) {
  const char* tools = std::getenv("TEST_TOOLS_DIR");
  if (!tools) GTEST_SKIP() << "TEST_TOOLS_DIR is not set";
  std::filesystem::path root = std::filesystem::path(tools) / ".." / "fuzz" / "regressions";
  int replayed = 0;
  for (const char* target : {"bmp_reader_fuzz", "rle_fuzz"}) {
    std::filesystem::path dir = root / target;
    if (!std::filesystem::is_directory(dir)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      SCOPED_TRACE(entry.path().string());
      std::vector<uint8_t> bytes = dibtest::ReadBytes(entry.path().string());
      bool ok = std::string(target) == "rle_fuzz" ? fuzz::RunRleInput(bytes.data(), bytes.size())
                                                   : fuzz::RunBmpReaderInput(bytes.data(), bytes.size());
      EXPECT_TRUE(ok);
      ++replayed;
    }
  }
  if (replayed == 0) GTEST_SKIP() << "no fuzz findings kept";
}

}  // namespace
