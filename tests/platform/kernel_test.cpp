// kernel32 outside files: module handle, last error, exit, memory, strings.
#include <gtest/gtest.h>
#include <windows.h>

#include <unistd.h>

#include <cstring>
#include <string>

#include "handles.h"

namespace {

std::string ExecutableName() {
  char path[4096];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  path[n > 0 ? n : 0] = 0;
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

TEST(Module, OneHandleForTheExecutable) {
  HMODULE self = GetModuleHandleA(nullptr);
  ASSERT_NE(self, nullptr);
  EXPECT_EQ(handles::KindOf(self), handles::Kind::Module);
  EXPECT_EQ(GetModuleHandleA(nullptr), self);
  std::string name = ExecutableName();
  std::string upper = name;
  for (char& c : upper) c = char(toupper((unsigned char)c));
  EXPECT_EQ(GetModuleHandleA(name.c_str()), self);
  EXPECT_EQ(GetModuleHandleA((upper + ".EXE").c_str()), self);
  EXPECT_EQ(GetModuleHandleA(("C:\\bin\\" + name).c_str()), self);
  SetLastError(0);
  EXPECT_EQ(GetModuleHandleA("user32.dll"), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));
}

TEST(Process, LastErrorAndExitCode) {
  SetLastError(1234);
  EXPECT_EQ(GetLastError(), 1234u);
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(GetLastError(), 0u);
  EXPECT_EXIT(ExitProcess(7), ::testing::ExitedWithCode(7), "");
  EXPECT_EXIT(ExitProcess(0), ::testing::ExitedWithCode(0), "");
  DWORD first = GetTickCount();
  EXPECT_GE(GetTickCount() - first, 0u);
  EXPECT_LT(GetTickCount() - first, 60000u);
}

TEST(Memory, FixedBlocksAreTheirOwnHandles) {
  unsigned char* block = static_cast<unsigned char*>(GlobalAlloc(GPTR, 1000));
  ASSERT_NE(block, nullptr);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(block[i], 0) << i;
  block[999] = 1;  // the whole block is usable
  EXPECT_EQ(GlobalFree(block), nullptr);
  HGLOBAL empty = GlobalAlloc(GMEM_FIXED, 0);
  EXPECT_NE(empty, nullptr);
  EXPECT_EQ(GlobalFree(empty), nullptr);
  EXPECT_EQ(GlobalFree(nullptr), nullptr);
  // Freeing what is no block fails by returning it.
  int local = 0;
  SetLastError(0);
  EXPECT_EQ(GlobalFree(&local), &local);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
  // Sizes no 32-bit process could have fail instead of aborting.
  for (SIZE_T huge : {SIZE_T(0x80000000u), SIZE_T(-1), SIZE_T(-100)}) {
    SetLastError(0);
    EXPECT_EQ(GlobalAlloc(GPTR, huge), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_ENOUGH_MEMORY));
  }
}

// A block of 2 MiB and up may take the pages of the block freed before it,
// written all over by then: GMEM_ZEROINIT still gives zeros, of every size
// the kept pages can hold, and a block without it is whole and usable.
TEST(Memory, LargeZeroedBlocksAreZeroWhateverTheBlockFreedBeforeHeld) {
  const SIZE_T kMiB = SIZE_T(1) << 20;
  struct Case { SIZE_T before, after; } cases[] = {
      {8 * kMiB, 8 * kMiB},        // the same size
      {8 * kMiB, 3 * kMiB + 5},    // smaller, not a whole page
      {2 * kMiB, 6 * kMiB},        // larger than what was kept
      {5 * kMiB, 100},             // from the heap
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " then " << c.after << " bytes");
    auto* written = static_cast<unsigned char*>(GlobalAlloc(GMEM_FIXED, c.before));
    ASSERT_NE(written, nullptr);
    std::memset(written, 0xA5, c.before);
    ASSERT_EQ(GlobalFree(written), nullptr);
    auto* zeroed = static_cast<unsigned char*>(GlobalAlloc(GPTR, c.after));
    ASSERT_NE(zeroed, nullptr);
    SIZE_T nonzero = 0;
    for (SIZE_T i = 0; i < c.after; ++i) nonzero += zeroed[i] != 0;
    EXPECT_EQ(nonzero, 0u);
    zeroed[c.after - 1] = 1;
    auto* plain = static_cast<unsigned char*>(GlobalAlloc(GMEM_FIXED, c.before));
    ASSERT_NE(plain, nullptr);
    std::memset(plain, 0x5A, c.before);
    EXPECT_EQ(GlobalFree(plain), nullptr);
    EXPECT_EQ(GlobalFree(zeroed), nullptr);
    EXPECT_EQ(GlobalFree(zeroed), zeroed) << "freed once only";
  }
}

TEST(Strings, MulDivRoundsAsWin32) {
  struct Case {
    int number, numerator, denominator, expected;
  } cases[] = {
      {10, 3, 4, 8},            // 7.5 rounds away from zero
      {-10, 3, 4, -8},
      {10, -3, 4, -8},
      {10, 3, -4, -8},
      {-10, -3, -4, -8},
      {7, 1, 3, 2},             // 2.33
      {8, 1, 3, 3},             // 2.67
      {5, 1, 2, 3},
      {-5, 1, 2, -3},
      {0x40000000, 4, 2, -1},  // 2^31 does not fit
      {0x40000000, 0x40000000, 0x40000000, 0x40000000},            // the product needs 64 bits
      {5, 7, 0, -1},
      {0, 0, 0, -1},
      {INT32_MIN, 1, 1, INT32_MIN},
      {INT32_MIN, -1, 1, -1},   // 2^31 does not fit
  };
  for (const Case& c : cases)
    EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
        << c.number << " * " << c.numerator << " / " << c.denominator;
}

TEST(Strings, LstrlenAndLstrcpyn) {
  EXPECT_EQ(lstrlenA("abc"), 3);
  EXPECT_EQ(lstrlenA(""), 0);
  EXPECT_EQ(lstrlenA(nullptr), 0);
  struct Case {
    const char* source;
    int max;
    const char* expected;
  } cases[] = {{"hello", 10, "hello"}, {"hello", 3, "he"}, {"hello", 1, ""}, {"hello", 6, "hello"}};
  for (const Case& c : cases) {
    char buffer[16];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(lstrcpynA(buffer, c.source, c.max), buffer);
    EXPECT_STREQ(buffer, c.expected);
    EXPECT_EQ(buffer[c.max], 'x') << "wrote past the limit";
  }
  char untouched[4] = "abc";
  EXPECT_EQ(lstrcpynA(untouched, "zz", 0), untouched);
  EXPECT_STREQ(untouched, "abc");
  EXPECT_EQ(lstrcpynA(nullptr, "zz", 3), nullptr);
}

}  // namespace
