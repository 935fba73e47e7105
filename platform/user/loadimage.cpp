// LoadImageA for bitmap files. Cursors and icons come through LoadCursorA and
// LoadIconA; a load from resources is not built.
#include "bmp_reader.h"
#include "codepage.h"

#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// No BMP the bitmap limits allow is larger: 32-bit pixels of 1 GiB, headers
// and a colour table. Reading stops there.
constexpr uint64_t kMaxFileBytes = (uint64_t(1) << 30) + (uint64_t(1) << 20);

bool ReadWholeFile(const char* path, std::vector<unsigned char>* bytes) {
  std::string utf8 = codepage::Cp1251ToUtf8(path, std::strlen(path));
  int fd = open(utf8.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return false;
  }
  uint64_t size = uint64_t(info.st_size);
  if (size > kMaxFileBytes) size = kMaxFileBytes;
  bytes->resize(size);
  size_t done = 0;
  while (done < size) {
    ssize_t got = read(fd, bytes->data() + done, size - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += size_t(got);
  }
  close(fd);
  bytes->resize(done);  // a file that shrank while read is what was read
  return true;
}

}  // namespace

HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags) {
  // Flags that change nothing for a bitmap read into a display-compatible one.
  const UINT accepted = LR_LOADFROMFILE | LR_CREATEDIBSECTION | LR_DEFAULTSIZE | LR_DEFAULTCOLOR;
  if (type != IMAGE_BITMAP || !(flags & LR_LOADFROMFILE) || (flags & ~accepted) || !name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::vector<unsigned char> bytes;
  if (!ReadWholeFile(name, &bytes)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  HBITMAP bitmap = gdi::DecodeBmp(bytes.data(), bytes.size(), nullptr);
  if (!bitmap) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // FIXME: Win32 stretches the bitmap to a nonzero cx, cy; it keeps the file's size here.
  return bitmap;
}
