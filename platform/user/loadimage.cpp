// LoadImageA for bitmap files. Cursors and icons come through LoadCursorA and
// LoadIconA; a load from resources is not built.
#include "bmp_reader.h"
#include "codepage.h"
#include "trace.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An open regular file read with pread into one buffer, reused for every
// piece the reader asks for; the buffer only grows to the largest piece.
class FileBmpSource : public gdi::BmpSource {
 public:
  FileBmpSource(int fd, uint64_t size) : BmpSource(size), fd_(fd) {}

  const uint8_t* Bytes(uint64_t offset, size_t count, size_t* got) override {
    *got = 0;
    if (offset >= Size()) return nullptr;
    count = size_t(std::min<uint64_t>(count, Size() - offset));
    if (count > capacity_) {
      buffer_.reset(new (std::nothrow) uint8_t[count]);
      capacity_ = buffer_ ? count : 0;
      if (!buffer_) return nullptr;
    }
    while (*got < count) {
      ssize_t n = pread(fd_, buffer_.get() + *got, count - *got, off_t(offset + *got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;  // a file that shrank while read is what was read
      *got += size_t(n);
    }
    return buffer_.get();
  }

 private:
  int fd_;
  std::unique_ptr<uint8_t[]> buffer_;
  size_t capacity_ = 0;
};

// Opens path for reading without waiting: a FIFO with no writer would block
// a plain open for ever. What is opened must then be a regular file; asking
// the descriptor itself leaves no time for the name to change in between.
int OpenRegularFile(const char* path, uint64_t* size) {
  std::string utf8 = codepage::Cp1251ToUtf8(path, std::strlen(path));
  int fd = open(utf8.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return -1;
  }
  *size = uint64_t(info.st_size);
  return fd;
}

}  // namespace

HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags) {
  // Flags that change nothing for a bitmap read into a display-compatible one.
  const UINT accepted = LR_LOADFROMFILE | LR_CREATEDIBSECTION | LR_DEFAULTSIZE | LR_DEFAULTCOLOR;
  if (type != IMAGE_BITMAP || !(flags & LR_LOADFROMFILE) || (flags & ~accepted) || !name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  uint64_t size = 0;
  int fd = OpenRegularFile(name, &size);
  if (fd < 0) {
    PLATFORM_TRACE(trace::Bmp, "%s: not a regular file that can be opened", name);
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  FileBmpSource source(fd, size);
  const char* reason = nullptr;
  HBITMAP bitmap = gdi::ReadBmp(&source, &reason);
  close(fd);
  if (!bitmap) {
    PLATFORM_TRACE(trace::Bmp, "%s: refused: %s", name, reason ? reason : "no reason given");
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (reason) PLATFORM_TRACE(trace::Bmp, "%s: read with pixels missing: %s", name, reason);
  // FIXME: Win32 stretches the bitmap to a nonzero cx, cy; it keeps the file's size here.
  return bitmap;
}
