// File handles: which second open a first one's share mode lets through,
// FILE_FLAG_DELETE_ON_CLOSE, SetFilePointer, SetEndOfFile and what
// GetFileInformationByHandle tells. Each case prints the results of its
// calls, one per line, with the last error where a call fails. The files
// live in the current folder and are removed at the end.
#include <windows.h>

#include <stdio.h>

namespace {

const char kFile[] = "conformance-files.tmp";
// DeleteOnClose makes this name with CREATE_NEW, which refuses an existing file, so it must not be
// there when that function starts.
const char kPassing[] = "conformance-passing.tmp";

void Case(const char* name) { printf("== %s\n", name); }

// Nonzero flags replace FILE_ATTRIBUTE_NORMAL instead of joining it.
HANDLE Open(const char* name, DWORD access, DWORD share, DWORD creation = OPEN_EXISTING, DWORD flags = 0) {
  return CreateFileA(name, access, share, NULL, creation, flags ? flags : FILE_ATTRIBUTE_NORMAL, NULL);
}

// "opens", or "fails <last error>"; the handle is closed again.
void PrintOpen(const char* what, HANDLE file) {
  // Nothing may come between the caller's open and GetLastError here, or the number printed could
  // belong to another call.
  if (file == INVALID_HANDLE_VALUE) {
    printf("%s: fails %lu\n", what, (unsigned long)GetLastError());
  } else {
    printf("%s: opens\n", what);
    CloseHandle(file);
  }
}

// CREATE_ALWAYS empties what an earlier case left, so each caller starts from exactly this text,
// without its closing zero: "0123456789" gives 10 bytes. It shares nothing, so callers close their
// own handles first.
void MakeFile(const char* name, const char* text) {
  HANDLE file = Open(name, GENERIC_WRITE, 0, CREATE_ALWAYS);
  DWORD written = 0;
  WriteFile(file, text, DWORD(lstrlenA(text)), &written, NULL);
  CloseHandle(file);
}

// Asking for no access keeps this open clear of the share modes of handles still held, so a case
// can measure its file in mid-use. A failure returns 4294967295.
DWORD SizeOf(const char* name) {
  HANDLE file = Open(name, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
  BY_HANDLE_FILE_INFORMATION info;
  DWORD size = GetFileInformationByHandle(file, &info) ? info.nFileSizeLow : DWORD(-1);
  CloseHandle(file);
  return size;
}

// The first open is held while the second is tried. Win32 checks both ways: the second's access
// must be in the first's share mode, and the first's access in the second's.
struct Open2 {
  const char* name;
  DWORD firstAccess, firstShare, secondAccess, secondShare;
};

const DWORD R = GENERIC_READ, W = GENERIC_WRITE, SR = FILE_SHARE_READ, SW = FILE_SHARE_WRITE, SD = FILE_SHARE_DELETE;

// In the third case the first handle allows everything, yet the second shares only reading while
// the first holds write access, so Win32 refuses it. Opens with access 0 take no part in this
// check.
const Open2 kShareCases[] = {
    {"read shares read, then read", R, SR, R, SR},
    {"read shares read, then write", R, SR, W, SR | SW | SD},
    {"write shares all, then read sharing read", W, SR | SW | SD, R, SR},
    {"write shares read and write, then read sharing both", W, SR | SW, R, SR | SW},
    {"read and write sharing nothing, then read", R | W, 0, R, SR | SW | SD},
    {"write sharing nothing, twice", W, 0, W, 0},
    {"write sharing write, twice", W, SW, W, SW},
    {"read sharing read and write, then delete", R, SR | SW, DELETE, SR | SW | SD},
    {"read sharing all, then delete", R, SR | SW | SD, DELETE, SR | SW | SD},
    {"no access sharing nothing, then read and write", 0, 0, R | W, 0},
    {"read and write sharing nothing, then no access", R | W, 0, 0, 0},
};

void ShareModes() {
  MakeFile(kFile, "0123456789");
  for (const Open2& c : kShareCases) {
    Case(c.name);
    HANDLE first = Open(kFile, c.firstAccess, c.firstShare);
    printf("first: %s\n", first != INVALID_HANDLE_VALUE ? "opens" : "fails");
    SetLastError(0);
    PrintOpen("second", Open(kFile, c.secondAccess, c.secondShare));
    // PrintOpen has already closed the second handle; closing the first keeps it from affecting
    // the next case.
    CloseHandle(first);
  }
  Case("create always over a file held sharing read");
  HANDLE held = Open(kFile, R, SR);
  PrintOpen("create always", Open(kFile, W, SR | SW | SD, CREATE_ALWAYS));
  PrintOpen("truncate existing", Open(kFile, W, SR | SW | SD, TRUNCATE_EXISTING));
  // Tells whether a refused open still emptied the file: 10 if untouched, 0 if cut.
  printf("size: %lu\n", (unsigned long)SizeOf(kFile));
  CloseHandle(held);
}

void DeleteOnClose() {
  Case("delete on close");
  HANDLE file = Open(kPassing, R | W, 0, CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE);
  printf("made: %s\n", file != INVALID_HANDLE_VALUE ? "yes" : "no");
  printf("there while open: %s\n", GetFileAttributesA(kPassing) != INVALID_FILE_ATTRIBUTES ? "yes" : "no");
  CloseHandle(file);
  // Kept in a variable so that GetLastError surely runs after this call; the order of printf's
  // arguments is not fixed.
  DWORD attributes = GetFileAttributesA(kPassing);
  printf("after close: %s %lu\n", attributes == INVALID_FILE_ATTRIBUTES ? "gone" : "there",
         (unsigned long)GetLastError());

  Case("delete on close, then opens sharing and not sharing delete");
  // CREATE_NEW succeeds only if the close above removed the file. The flag makes the handle count
  // as holding delete access, so a later open has to share delete.
  file = Open(kPassing, R, SR | SW, CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE);
  PrintOpen("read sharing read and write", Open(kPassing, R, SR | SW));
  PrintOpen("read sharing all", Open(kPassing, R, SR | SW | SD));
  CloseHandle(file);

  Case("delete on close of a file held without sharing delete");
  MakeFile(kPassing, "x");
  HANDLE reader = Open(kPassing, R, SR | SW);
  PrintOpen("delete on close", Open(kPassing, DELETE, SR | SW | SD, OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE));
  CloseHandle(reader);
  // With the reader gone nothing stands in the way, and the close inside PrintOpen is what deletes
  // the file.
  PrintOpen("after the reader closed", Open(kPassing, DELETE, 0, OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE));
  printf("after close: %s\n", GetFileAttributesA(kPassing) == INVALID_FILE_ATTRIBUTES ? "gone" : "there");
}

void FilePointer() {
  Case("set file pointer");
  MakeFile(kFile, "0123456789");
  HANDLE file = Open(kFile, R, SR);
  struct Move {
    LONG distance;
    int withHigh;
    LONG high;
    DWORD method;
  };
  // Order matters, since FILE_CURRENT builds on the move before: 4, then 4 + 2 = 6, then 10 - 3 =
  // 7, then 7 - 20, which is negative and refused. With a high part, -1 and 0 mean 4294967295, a
  // valid position whose low half equals INVALID_SET_FILE_POINTER; without one, -1 is simply
  // negative.
  const Move moves[] = {
      {4, 0, 0, FILE_BEGIN},   {2, 0, 0, FILE_CURRENT},  {-3, 0, 0, FILE_END},
      {-20, 0, 0, FILE_CURRENT}, {5, 0, 0, 3},            {1, 1, 1, FILE_BEGIN},
      {-1, 1, -1, FILE_END},   {-1, 1, 0, FILE_BEGIN},   {-1, 0, 0, FILE_BEGIN},
  };
  for (const Move& m : moves) {
    // A copy, because the call writes the upper half of the new position back through the pointer.
    LONG high = m.high;
    // An unlikely value, so a call that returns INVALID_SET_FILE_POINTER without setting the last
    // error shows as 12345.
    SetLastError(12345);
    DWORD result = SetFilePointer(file, m.distance, m.withHigh ? &high : NULL, m.method);
    // Only a result of INVALID_SET_FILE_POINTER needs the last error.
    DWORD error = result == INVALID_SET_FILE_POINTER ? GetLastError() : 0;
    printf("%ld %s %ld from %lu: %lu, error %lu, high %ld\n", (long)m.distance, m.withHigh ? "high" : "no high",
           (long)m.high, (unsigned long)m.method, (unsigned long)result, (unsigned long)error,
           m.withHigh ? (long)high : 0L);
  }
  CloseHandle(file);
}

void EndOfFile() {
  Case("set end of file");
  MakeFile(kFile, "0123456789");
  HANDLE file = Open(kFile, R | W, SR | SW);
  // Grows the 10 bytes, cuts them, repeats the same size, then empties the file. SetEndOfFile
  // works at the file pointer, hence the seek before each.
  const DWORD sizes[] = {100000, 4, 4, 0};
  for (DWORD size : sizes) {
    SetFilePointer(file, LONG(size), NULL, FILE_BEGIN);
    BOOL done = SetEndOfFile(file);
    printf("at %lu: %s, size %lu\n", (unsigned long)size, done ? "done" : "fails", (unsigned long)SizeOf(kFile));
  }
  CloseHandle(file);
  HANDLE reading = Open(kFile, R, SR | SW);
  SetFilePointer(reading, 5, NULL, FILE_BEGIN);
  printf("read-only handle: %s, size %lu\n", SetEndOfFile(reading) ? "done" : "fails", (unsigned long)SizeOf(kFile));
  CloseHandle(reading);
}

void Information() {
  Case("information by handle");
  MakeFile(kFile, "0123456789");
  // The first handle shares nothing, but having no access it should not block the second.
  HANDLE asking = Open(kFile, 0, 0), reading = Open(kFile, R, SR);
  BY_HANDLE_FILE_INFORMATION a, b;
  BOOL gotA = GetFileInformationByHandle(asking, &a), gotB = GetFileInformationByHandle(reading, &b);
  printf("no access: %s, size %lu, links %lu\n", gotA ? "done" : "fails", (unsigned long)a.nFileSizeLow,
         (unsigned long)a.nNumberOfLinks);
  // Volume serial number and both index halves together identify a file; gotA and gotB come first
  // so that unfilled structures are not compared.
  printf("same file: %s\n", gotA && gotB && a.nFileIndexLow == b.nFileIndexLow &&
                                    a.nFileIndexHigh == b.nFileIndexHigh &&
                                    a.dwVolumeSerialNumber == b.dwVolumeSerialNumber
                                ? "yes"
                                : "no");
  char byte;
  DWORD got = 0;
  SetLastError(0);
  BOOL read = ReadFile(asking, &byte, 1, &got, NULL);
  printf("read with no access: %s %lu\n", read ? "done" : "fails", (unsigned long)GetLastError());
  CloseHandle(asking);
  CloseHandle(reading);
}

}  // namespace

int main() {
  ShareModes();
  DeleteOnClose();
  FilePointer();
  EndOfFile();
  Information();
  DeleteFileA(kFile);
  DeleteFileA(kPassing);
  return 0;
}
