// Share modes between file handles, of one process and of two, as CreateFile
// documents them: an open that asks for a right an earlier handle does not
// share, or refuses to share a right an earlier handle has, fails with
// ERROR_SHARING_VIOLATION and changes nothing; an open that asks for none of
// reading, writing and deleting takes no part; a process's handles go with
// it, however it ends. FILE_FLAG_DELETE_ON_CLOSE removes the file when its
// handle closes.
#include <gtest/gtest.h>
#include <windows.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "temp_folder.h"

namespace {

const DWORD Read = GENERIC_READ, Write = GENERIC_WRITE, ReadWrite = GENERIC_READ | GENERIC_WRITE;
const DWORD ShareRead = FILE_SHARE_READ, ShareWrite = FILE_SHARE_WRITE, ShareDelete = FILE_SHARE_DELETE;
const DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "(missing)";
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

HANDLE Open(const std::string& path, DWORD access, DWORD share, DWORD creation = OPEN_EXISTING, DWORD flags = 0) {
  return CreateFileA(path.c_str(), access, share, nullptr, creation, flags ? flags : FILE_ATTRIBUTE_NORMAL, nullptr);
}

TEST(FileSharing, TwoHandlesMeetAsWin32Says) {
  struct Case {
    const char* what;
    DWORD firstAccess, firstShare, secondAccess, secondShare;
    bool secondOpens;
  };
  const Case cases[] = {
      {"two readers sharing reading", Read, ShareRead, Read, ShareRead, true},
      {"a writer where the reader shares only reading", Read, ShareRead, Write, ShareAll, false},
      {"a reader that refuses a writer already there", Write, ShareAll, Read, ShareRead, false},
      {"a reader beside a writer, each sharing both", Write, ShareRead | ShareWrite, Read, ShareRead | ShareWrite,
       true},
      {"anything after an exclusive open", ReadWrite, 0, Read, ShareAll, false},
      {"two write-only handles, neither sharing", Write, 0, Write, 0, false},
      {"two write-only handles sharing writing", Write, ShareWrite, Write, ShareWrite, true},
      {"deleting where deleting is not shared", Read, ShareRead | ShareWrite, DELETE, ShareAll, false},
      {"deleting where it is shared", Read, ShareAll, DELETE, ShareAll, true},
      {"an exclusive open after one that asks for no right", 0, 0, ReadWrite, 0, true},
      {"an open for no right after an exclusive one", ReadWrite, 0, 0, 0, true},
  };
  testutil::TempFolder folder;
  std::string path = folder / "picture.bmp";
  WriteText(path, "old");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HANDLE first = Open(path, c.firstAccess, c.firstShare);
    ASSERT_NE(first, INVALID_HANDLE_VALUE);
    SetLastError(0);
    HANDLE second = Open(path, c.secondAccess, c.secondShare);
    EXPECT_EQ(second != INVALID_HANDLE_VALUE, c.secondOpens);
    if (second != INVALID_HANDLE_VALUE) {
      EXPECT_TRUE(CloseHandle(second));
    } else {
      EXPECT_EQ(GetLastError(), DWORD(ERROR_SHARING_VIOLATION));
    }
    EXPECT_TRUE(CloseHandle(first));
    // With the first handle gone, nothing stands in the way.
    second = Open(path, c.secondAccess, c.secondShare);
    EXPECT_NE(second, INVALID_HANDLE_VALUE) << "after the first handle closed";
    CloseHandle(second);
  }
  EXPECT_EQ(ReadText(path), "old");
}

// A device such as /dev/null belongs to every process: opens of it that
// share nothing do not stop each other.
TEST(FileSharing, DevicesAreNotHeldByOneHandle) {
  HANDLE first = Open("/dev/null", Write, 0), second = Open("/dev/null", ReadWrite, 0);
  EXPECT_NE(first, INVALID_HANDLE_VALUE);
  EXPECT_NE(second, INVALID_HANDLE_VALUE);
  CloseHandle(first);
  CloseHandle(second);
}

// A refused open neither empties nor makes anything: the share check comes
// before CREATE_ALWAYS and TRUNCATE_EXISTING empty the file.
TEST(FileSharing, ARefusedOpenEmptiesNothing) {
  testutil::TempFolder folder;
  std::string path = folder / "picture.bmp";
  WriteText(path, "old bytes");
  HANDLE held = Open(path, Read, ShareRead);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  for (DWORD creation : {DWORD(CREATE_ALWAYS), DWORD(TRUNCATE_EXISTING), DWORD(OPEN_ALWAYS)}) {
    SCOPED_TRACE(creation);
    SetLastError(0);
    EXPECT_EQ(Open(path, Write, ShareAll, creation), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(ReadText(path), "old bytes");
  }
  CloseHandle(held);
}

// Another process's handle counts as one of this process's does, and goes
// when that process is killed, without a chance to close it.
TEST(FileSharing, AnotherProcessesHandleCountsUntilItIsKilled) {
  testutil::TempFolder folder;
  std::string path = folder / "picture.bmp";
  WriteText(path, "old");
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    HANDLE held = Open(path, Write, 0);
    char answer = held != INVALID_HANDLE_VALUE ? 'y' : 'n';
    (void)!write(ready[1], &answer, 1);
    for (;;) pause();
  }
  close(ready[1]);
  char answer = 0;
  ASSERT_EQ(read(ready[0], &answer, 1), 1);
  close(ready[0]);
  EXPECT_EQ(answer, 'y') << "the other process could not open the file";
  SetLastError(0);
  EXPECT_EQ(Open(path, Read, ShareAll), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_SHARING_VIOLATION));
  HANDLE asking = Open(path, 0, 0);
  EXPECT_NE(asking, INVALID_HANDLE_VALUE) << "an open for no right";
  CloseHandle(asking);
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  HANDLE after = Open(path, ReadWrite, 0);
  EXPECT_NE(after, INVALID_HANDLE_VALUE) << "the killed process's handle is gone";
  CloseHandle(after);
}

TEST(FileSharing, DeleteOnCloseRemovesTheFileWithItsHandle) {
  testutil::TempFolder folder;
  std::string path = folder / "passing.tmp";
  HANDLE file = Open(path, ReadWrite, 0, CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(file, "abc", 3, &written, nullptr));
  EXPECT_EQ(ReadText(path), "abc") << "the name stays while the handle is open";
  // The flag takes the delete right, so an open that does not share
  // deleting is refused even where reading and writing are shared.
  HANDLE shared = Open(folder / "shared.tmp", Read, ShareRead | ShareWrite, CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE);
  ASSERT_NE(shared, INVALID_HANDLE_VALUE);
  SetLastError(0);
  EXPECT_EQ(Open(folder / "shared.tmp", Read, ShareRead | ShareWrite), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_SHARING_VIOLATION));
  HANDLE sharingDelete = Open(folder / "shared.tmp", Read, ShareAll);
  EXPECT_NE(sharingDelete, INVALID_HANDLE_VALUE);
  CloseHandle(sharingDelete);
  EXPECT_TRUE(CloseHandle(shared));
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_EQ(ReadText(path), "(missing)");
  EXPECT_EQ(ReadText(folder / "shared.tmp"), "(missing)");

  // A file put under the name meanwhile is not the one removed.
  file = Open(path, Write, 0, CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  WriteText(folder / "other", "someone else's");
  ASSERT_EQ(rename((folder / "other").c_str(), path.c_str()), 0);
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_EQ(ReadText(path), "someone else's");

  // The read-only attribute refuses deleting, to root as well.
  std::string readOnly = folder / "readonly.tmp";
  WriteText(readOnly, "kept");
  ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
  SetLastError(0);
  EXPECT_EQ(Open(readOnly, Read, 0, OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
  EXPECT_EQ(ReadText(readOnly), "kept");
}

// Through a symbolic link the flag removes the file the link leads to;
// with FILE_FLAG_OPEN_REPARSE_POINT it removes the link itself, and the file
// stays.
TEST(FileSharing, DeleteOnCloseThroughALink) {
  testutil::TempFolder folder;
  struct Case {
    const char* what;
    DWORD flags;
    const char* fileAfter;
    bool linkAfter;
  };
  const Case cases[] = {
      {"followed", FILE_FLAG_DELETE_ON_CLOSE, "(missing)", true},
      {"the link itself", FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, "kept", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string file = folder / "file", link = folder / "link";
    WriteText(file, "kept");
    ASSERT_EQ(symlink("file", link.c_str()), 0);
    HANDLE handle = Open(link, DELETE, 0, OPEN_EXISTING, c.flags);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(CloseHandle(handle));
    EXPECT_EQ(ReadText(file), c.fileAfter);
    struct stat info;
    EXPECT_EQ(lstat(link.c_str(), &info) == 0, c.linkAfter);
    unlink(link.c_str());
    unlink(file.c_str());
  }
}

}  // namespace
