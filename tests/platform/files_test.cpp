// kernel32 files over the host file system: names in 1251, Win32 errors.
// The tests run as root, so permission errors cannot be provoked with file
// modes; a path through a regular file and /dev/full stand in for the
// failures that can be made.
#include <gtest/gtest.h>
#include <windows.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "temp_folder.h"

namespace {

class Files : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(dir_.path.empty()); }
  std::string Path(const std::string& name) const { return dir_ / name; }

  // Writes text to name with CreateFileA(CREATE_ALWAYS) and closes it.
  void Write(const std::string& name, const std::string& text) {
    HANDLE f = CreateFileA(Path(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(f, text.data(), DWORD(text.size()), &written, nullptr));
    EXPECT_EQ(written, text.size());
    EXPECT_TRUE(CloseHandle(f));
  }
  std::string Read(const std::string& name) {
    HANDLE f = CreateFileA(Path(name).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return "(missing)";
    char buffer[256];
    DWORD got = 0;
    EXPECT_TRUE(ReadFile(f, buffer, sizeof buffer, &got, nullptr));
    CloseHandle(f);
    return std::string(buffer, got);
  }

  testutil::TempFolder dir_;
};

TEST_F(Files, WriteReadAndCreationDispositions) {
  Write("a.bmp", "hello");
  EXPECT_EQ(Read("a.bmp"), "hello");
  EXPECT_EQ(GetFileAttributesA(Path("a.bmp").c_str()), DWORD(FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(GetFileAttributesA(dir_.path.c_str()), DWORD(FILE_ATTRIBUTE_DIRECTORY));

  struct Case {
    DWORD creation;
    bool exists;     // whether a.bmp ("hello") is there first
    bool opens;
    DWORD error;     // the last error after the call
    const char* after;
  } cases[] = {
      {CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, ""},
      {CREATE_ALWAYS, false, true, ERROR_SUCCESS, ""},
      {CREATE_NEW, true, false, ERROR_FILE_EXISTS, "hello"},
      {CREATE_NEW, false, true, ERROR_SUCCESS, ""},
      {OPEN_EXISTING, true, true, ERROR_SUCCESS, "hello"},
      {OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, "(missing)"},
      {OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "hello"},
      {OPEN_ALWAYS, false, true, ERROR_SUCCESS, ""},
      {TRUNCATE_EXISTING, true, true, ERROR_SUCCESS, ""},
      {TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, "(missing)"},
      {0, true, false, ERROR_INVALID_PARAMETER, "hello"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "creation " << c.creation << (c.exists ? " over a file" : " alone"));
    DeleteFileA(Path("a.bmp").c_str());
    if (c.exists) Write("a.bmp", "hello");
    SetLastError(12345);
    HANDLE f = CreateFileA(Path("a.bmp").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, c.creation, 0, nullptr);
    EXPECT_EQ(f != INVALID_HANDLE_VALUE, c.opens);
    EXPECT_EQ(GetLastError(), c.error);
    if (f != INVALID_HANDLE_VALUE) CloseHandle(f);
    EXPECT_EQ(Read("a.bmp"), c.after);
  }
}

TEST_F(Files, NamesInCodePage1251) {
  std::string name = "\xF4\xE0\xE9\xEB.bmp";  // "файл.bmp"
  Write(name, "x");
  struct stat info;
  EXPECT_EQ(stat(Path("\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB.bmp").c_str(), &info), 0);  // the UTF-8 name on disk
  EXPECT_EQ(Read(name), "x");
  // Backslashes separate folders as in Win32 names.
  HANDLE f = CreateFileA((dir_.path + "\\" + name).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(f, INVALID_HANDLE_VALUE);
  CloseHandle(f);
}

TEST_F(Files, NameErrors) {
  std::string longComponent(130, '\xE6');  // 130 characters, 260 bytes in UTF-8
  struct Case {
    std::string name;
    DWORD error;
  } cases[] = {
      {Path("missing.bmp"), ERROR_FILE_NOT_FOUND},
      {Path("no-folder/a.bmp"), ERROR_PATH_NOT_FOUND},
      {Path("file/a.bmp"), ERROR_PATH_NOT_FOUND},  // through a regular file
      {Path(longComponent), ERROR_FILENAME_EXCED_RANGE},
      {Path(std::string(300, 'a')), ERROR_FILENAME_EXCED_RANGE},
      {Path("bad\x98name"), ERROR_INVALID_NAME},  // 0x98 has no character in 1251
      {"", ERROR_PATH_NOT_FOUND},
      {dir_.path, ERROR_ACCESS_DENIED},  // a folder is no file
  };
  Write("file", "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetLastError(0);
    EXPECT_EQ(CreateFileA(c.name.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), c.error);
    SetLastError(0);
    EXPECT_EQ(GetFileAttributesA(c.name.c_str()), c.error == ERROR_ACCESS_DENIED ? DWORD(FILE_ATTRIBUTE_DIRECTORY)
                                                                                   : INVALID_FILE_ATTRIBUTES);
  }
  SetLastError(0);
  EXPECT_EQ(CreateFileA(nullptr, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
}

// GetFileAttributesA gives a symbolic link's own attributes, so a link is
// there whether it leads to a file, a folder, nowhere or round in a loop;
// opening a name that cannot be resolved fails as Win32 fails it.
TEST_F(Files, LinksHaveAttributesOfTheirOwn) {
  Write("file.bmp", "f");
  ASSERT_EQ(mkdir(Path("folder").c_str(), 0755), 0);
  struct Case {
    const char* link;
    const char* target;
    DWORD attributes;
    DWORD openError;  // CreateFileA(OPEN_EXISTING) through the link; 0: it opens
  };
  const Case cases[] = {
      {"to-file", "file.bmp", FILE_ATTRIBUTE_REPARSE_POINT, 0},
      {"to-folder", "folder", FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY, ERROR_ACCESS_DENIED},
      {"dangling", "nowhere.bmp", FILE_ATTRIBUTE_REPARSE_POINT, ERROR_FILE_NOT_FOUND},
      {"loop-a", "loop-b", FILE_ATTRIBUTE_REPARSE_POINT, ERROR_CANT_RESOLVE_FILENAME},
      {"loop-b", "loop-a", FILE_ATTRIBUTE_REPARSE_POINT, ERROR_CANT_RESOLVE_FILENAME},
  };
  for (const Case& c : cases) ASSERT_EQ(symlink(c.target, Path(c.link).c_str()), 0) << c.link;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    EXPECT_EQ(GetFileAttributesA(Path(c.link).c_str()), c.attributes);
    SetLastError(0);
    HANDLE f = CreateFileA(Path(c.link).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(f != INVALID_HANDLE_VALUE, c.openError == 0);
    if (f != INVALID_HANDLE_VALUE) CloseHandle(f);
    else EXPECT_EQ(GetLastError(), c.openError);
  }
}

TEST_F(Files, AFullDiskFailsTheWrite) {
  HANDLE f = CreateFileA("/dev/full", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  char data[64] = {};
  DWORD written = 99;
  SetLastError(0);
  EXPECT_FALSE(WriteFile(f, data, sizeof data, &written, nullptr));
  EXPECT_EQ(written, 0u);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_DISK_FULL));
  EXPECT_TRUE(CloseHandle(f));
}

TEST_F(Files, HandlesKeepTheirAccess) {
  Write("a.bmp", "abc");
  HANDLE reading = CreateFileA(Path("a.bmp").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  DWORD n = 7;
  SetLastError(0);
  EXPECT_FALSE(WriteFile(reading, "x", 1, &n, nullptr));
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
  char buffer[8];
  EXPECT_TRUE(ReadFile(reading, buffer, 8, &n, nullptr));
  EXPECT_EQ(n, 3u);
  EXPECT_TRUE(ReadFile(reading, buffer, 8, &n, nullptr));  // the end of the file is no error
  EXPECT_EQ(n, 0u);
  CloseHandle(reading);
  HANDLE writing = CreateFileA(Path("a.bmp").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  SetLastError(0);
  EXPECT_FALSE(ReadFile(writing, buffer, 8, &n, nullptr));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
  EXPECT_TRUE(CloseHandle(writing));
  // A closed handle, a null one and one of another kind are all refused.
  for (HANDLE bad : {writing, HANDLE(nullptr), INVALID_HANDLE_VALUE, HANDLE(GetModuleHandleA(nullptr))}) {
    SetLastError(0);
    EXPECT_FALSE(CloseHandle(bad));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(WriteFile(bad, "x", 1, &n, nullptr));
    EXPECT_FALSE(ReadFile(bad, buffer, 1, &n, nullptr));
  }
}

TEST_F(Files, MoveReplaceAndDelete) {
  Write("new.tmp", "new");
  Write("old.bmp", "old");
  SetLastError(0);
  EXPECT_FALSE(MoveFileExA(Path("new.tmp").c_str(), Path("old.bmp").c_str(), 0));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
  EXPECT_EQ(Read("old.bmp"), "old");
  EXPECT_TRUE(MoveFileExA(Path("new.tmp").c_str(), Path("old.bmp").c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(Read("old.bmp"), "new");
  EXPECT_EQ(Read("new.tmp"), "(missing)");
  EXPECT_TRUE(MoveFileExA(Path("old.bmp").c_str(), Path("moved.bmp").c_str(), 0));
  EXPECT_EQ(Read("moved.bmp"), "new");
  SetLastError(0);
  EXPECT_FALSE(MoveFileExA(Path("old.bmp").c_str(), Path("x.bmp").c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(MoveFileExA(Path("moved.bmp").c_str(), Path("no-folder/x.bmp").c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));

  EXPECT_TRUE(DeleteFileA(Path("moved.bmp").c_str()));
  SetLastError(0);
  EXPECT_FALSE(DeleteFileA(Path("moved.bmp").c_str()));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
  SetLastError(0);
  EXPECT_FALSE(DeleteFileA(dir_.path.c_str()));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
}

TEST_F(Files, TempFileNames) {
  char first[MAX_PATH], second[MAX_PATH];
  UINT a = GetTempFileNameA(dir_.path.c_str(), "bmpfile", 0, first);
  UINT b = GetTempFileNameA(dir_.path.c_str(), "bmpfile", 0, second);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_NE(std::string(first), std::string(second));
  // Made at once, named <folder>/<3 prefix characters><hex>.TMP.
  char expected[MAX_PATH];
  snprintf(expected, sizeof expected, "%s/bmp%X.TMP", dir_.path.c_str(), a);
  EXPECT_STREQ(first, expected);
  EXPECT_EQ(GetFileAttributesA(first), DWORD(FILE_ATTRIBUTE_NORMAL));
  // A number of the caller's only names the file.
  char given[MAX_PATH];
  EXPECT_EQ(GetTempFileNameA((dir_.path + "/").c_str(), "x", 0x1AB, given), 0x1ABu);
  EXPECT_EQ(std::string(given), dir_.path + "/x1AB.TMP");
  EXPECT_EQ(GetFileAttributesA(given), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetTempFileNameA(Path("no-folder").c_str(), "x", 0, given), 0u);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
}

TEST_F(Files, CurrentDirectory) {
  char saved[4096];
  ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
  ASSERT_EQ(chdir(dir_.path.c_str()), 0);
  char buffer[MAX_PATH];
  EXPECT_EQ(GetCurrentDirectoryA(sizeof buffer, buffer), DWORD(dir_.path.size()));
  EXPECT_EQ(std::string(buffer), dir_.path);
  // Too small a buffer gets the size needed, terminating zero included.
  EXPECT_EQ(GetCurrentDirectoryA(4, buffer), DWORD(dir_.path.size() + 1));
  Write("rel.bmp", "r");
  EXPECT_EQ(GetFileAttributesA("rel.bmp"), DWORD(FILE_ATTRIBUTE_NORMAL));
  ASSERT_EQ(chdir(saved), 0);
}

}  // namespace
