// What a file handle tells and moves: SetFilePointer from each starting
// point, with and without the high half; SetEndOfFile growing and cutting a
// file, and failing without changing it; GetFileInformationByHandle's size,
// links, index and attributes, also through a handle that asks for no
// access, which never waits on a FIFO.
#include <gtest/gtest.h>
#include <windows.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "fifo_guard.h"
#include "temp_folder.h"

namespace {

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

off_t SizeOf(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 ? info.st_size : -1;
}

HANDLE Open(const std::string& path, DWORD access, DWORD creation = OPEN_EXISTING) {
  return CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, creation, 0, nullptr);
}

// A folder of the test's own with a file of ten bytes, "0123456789".
struct TenBytes {
  testutil::TempFolder folder;
  std::string path = folder / "ten.bin";
  TenBytes() { WriteText(path, "0123456789"); }
};

TEST(FileHandles, SetFilePointerFromEachStartingPoint) {
  TenBytes ten;
  HANDLE file = Open(ten.path, GENERIC_READ);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  struct Case {
    LONG distance;
    bool withHigh;
    LONG high;
    DWORD method;
    DWORD result;      // INVALID_SET_FILE_POINTER for a failure
    DWORD error;       // the last error after a result of INVALID_SET_FILE_POINTER
    LONG highAfter;
    char readsNext;    // the byte a read then gives, 0 at the end
  };
  const Case cases[] = {
      {4, false, 0, FILE_BEGIN, 4, ERROR_SUCCESS, 0, '4'},
      {2, false, 0, FILE_CURRENT, 7, ERROR_SUCCESS, 0, '7'},  // after the read of '4'
      {-3, false, 0, FILE_END, 7, ERROR_SUCCESS, 0, '7'},
      {-20, false, 0, FILE_CURRENT, INVALID_SET_FILE_POINTER, ERROR_NEGATIVE_SEEK, 0, '8'},  // not moved
      {0, false, 0, FILE_END, 10, ERROR_SUCCESS, 0, 0},
      {5, false, 0, 3, INVALID_SET_FILE_POINTER, ERROR_INVALID_PARAMETER, 0, 0},
      {1, true, 1, FILE_BEGIN, 1, ERROR_SUCCESS, 1, 0},  // 4 GiB and one byte, past the end
      {-1, true, -1, FILE_END, 9, ERROR_SUCCESS, 0, '9'},  // the high half carries the sign
      {-1, true, 0, FILE_BEGIN, 0xFFFFFFFF, ERROR_SUCCESS, 0, 0},  // told from a failure by the last error
      {-1, false, 0, FILE_BEGIN, INVALID_SET_FILE_POINTER, ERROR_NEGATIVE_SEEK, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.distance) + " from " + std::to_string(c.method));
    LONG high = c.high;
    SetLastError(12345);
    DWORD result = SetFilePointer(file, c.distance, c.withHigh ? &high : nullptr, c.method);
    EXPECT_EQ(result, c.result);
    // Only a result of INVALID_SET_FILE_POINTER needs the last error.
    if (result == INVALID_SET_FILE_POINTER) EXPECT_EQ(GetLastError(), c.error);
    if (c.withHigh && c.error == ERROR_SUCCESS) EXPECT_EQ(high, c.highAfter);
    char next = 0;
    DWORD got = 0;
    EXPECT_TRUE(ReadFile(file, &next, 1, &got, nullptr));
    EXPECT_EQ(got == 1 ? next : 0, c.readsNext);
  }
  CloseHandle(file);
  SetLastError(0);
  EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER) << "a closed handle";
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
}

TEST(FileHandles, SetEndOfFileGrowsAndCutsAtThePointer) {
  TenBytes ten;
  const std::string& path = ten.path;
  HANDLE file = Open(path, GENERIC_READ | GENERIC_WRITE);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  for (DWORD size : {DWORD(100000), DWORD(4), DWORD(4), DWORD(0)}) {
    SCOPED_TRACE(size);
    ASSERT_EQ(SetFilePointer(file, LONG(size), nullptr, FILE_BEGIN), size);
    EXPECT_TRUE(SetEndOfFile(file));
    EXPECT_EQ(SizeOf(path), off_t(size));
  }
  // The space of a grown file is taken at once, not left a hole.
  SetFilePointer(file, 1 << 20, nullptr, FILE_BEGIN);
  EXPECT_TRUE(SetEndOfFile(file));
  struct stat info;
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_GE(off_t(info.st_blocks) * 512, off_t(1) << 20);
  CloseHandle(file);

  // A handle without GENERIC_WRITE may not change the size.
  HANDLE reading = Open(path, GENERIC_READ);
  SetFilePointer(reading, 5, nullptr, FILE_BEGIN);
  SetLastError(0);
  EXPECT_FALSE(SetEndOfFile(reading));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
  CloseHandle(reading);
  EXPECT_EQ(SizeOf(path), off_t(1) << 20);
  SetLastError(0);
  EXPECT_FALSE(SetEndOfFile(reading)) << "a closed handle";
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
}

// Growing past what the disk can give fails and leaves the old size: the
// process's file size limit stands in for a full disk.
TEST(FileHandles, AGrowthTheDiskCannotGiveLeavesTheFileAsItWas) {
  TenBytes ten;
  const std::string& path = ten.path;
  HANDLE file = Open(path, GENERIC_WRITE);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  signal(SIGXFSZ, SIG_IGN);
  rlimit unlimited;
  getrlimit(RLIMIT_FSIZE, &unlimited);
  rlimit small = {4096, unlimited.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  SetFilePointer(file, 100000, nullptr, FILE_BEGIN);
  SetLastError(0);
  BOOL grown = SetEndOfFile(file);
  DWORD error = GetLastError();
  setrlimit(RLIMIT_FSIZE, &unlimited);
  EXPECT_FALSE(grown);
  EXPECT_EQ(error, DWORD(ERROR_DISK_FULL));
  EXPECT_EQ(SizeOf(path), 10);
  CloseHandle(file);
}

TEST(FileHandles, InformationByHandle) {
  testutil::TempFolder folder;
  std::string path = folder / "picture.bmp", second = folder / "second-name.bmp";
  WriteText(path, std::string(5000, 'x'));
  struct stat host;
  ASSERT_EQ(stat(path.c_str(), &host), 0);
  BY_HANDLE_FILE_INFORMATION info = {};
  HANDLE file = Open(path, 0);  // no access: asking only
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(GetFileInformationByHandle(file, &info));
  EXPECT_EQ(info.dwFileAttributes, DWORD(FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(info.nFileSizeLow, 5000u);
  EXPECT_EQ(info.nFileSizeHigh, 0u);
  EXPECT_EQ(info.nNumberOfLinks, 1u);
  EXPECT_EQ(uint64_t(info.nFileIndexHigh) << 32 | info.nFileIndexLow, uint64_t(host.st_ino));
  EXPECT_EQ(info.dwVolumeSerialNumber, DWORD(host.st_dev));
  uint64_t written = uint64_t(info.ftLastWriteTime.dwHighDateTime) << 32 | info.ftLastWriteTime.dwLowDateTime;
  EXPECT_EQ(written / 10000000 - 11644473600ull, uint64_t(host.st_mtim.tv_sec)) << "100 ns steps from 1601";
  DWORD bytes = 0;
  char byte;
  SetLastError(0);
  EXPECT_FALSE(ReadFile(file, &byte, 1, &bytes, nullptr)) << "an open for no access reads nothing";
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
  CloseHandle(file);

  // A second name is a second link to the same file.
  ASSERT_EQ(link(path.c_str(), second.c_str()), 0);
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  BY_HANDLE_FILE_INFORMATION other = {};
  HANDLE byPath = Open(path, GENERIC_READ), bySecond = Open(second, 0);
  ASSERT_TRUE(GetFileInformationByHandle(byPath, &info));
  ASSERT_TRUE(GetFileInformationByHandle(bySecond, &other));
  EXPECT_EQ(info.nNumberOfLinks, 2u);
  EXPECT_EQ(other.nNumberOfLinks, 2u);
  EXPECT_EQ(info.nFileIndexLow, other.nFileIndexLow);
  EXPECT_EQ(info.dwFileAttributes, DWORD(FILE_ATTRIBUTE_READONLY));
  CloseHandle(byPath);
  CloseHandle(bySecond);

  SetLastError(0);
  EXPECT_FALSE(GetFileInformationByHandle(byPath, &info)) << "a closed handle";
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
  HANDLE again = Open(path, 0);
  EXPECT_FALSE(GetFileInformationByHandle(again, nullptr));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  CloseHandle(again);
}

// Asking about a FIFO that nobody writes to answers at once.
TEST(FileHandles, AnOpenForNoAccessNeverWaits) {
  testutil::TempFolder folder;
  testfifo::FifoGuard fifo(folder / "pipe.bmp");
  ASSERT_TRUE(fifo.Made());
  fifo.Watch();
  HANDLE file = Open(fifo.Path(), 0);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  BY_HANDLE_FILE_INFORMATION info = {};
  EXPECT_TRUE(GetFileInformationByHandle(file, &info));
  EXPECT_EQ(info.nNumberOfLinks, 1u);
  CloseHandle(file);
  EXPECT_FALSE(fifo.Stop()) << "the open waited for a writer";
}

}  // namespace
