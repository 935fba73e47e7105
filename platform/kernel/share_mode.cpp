// Share modes as open file description locks (F_OFD_SETLK), which belong to
// one open of a file rather than to a process: two handles of one process
// meet as two processes do, and the kernel drops an open's locks when its
// last descriptor closes, also in a process killed outright.
//
// Each right (read, write, delete) has two ranges of bytes far past any
// file's data: one where every open that has the right marks a byte, one
// where every open that refuses to share it does. An open checks the range
// opposite each of its marks for a byte of another open. Marks come first
// and checks after, so of two opens that meet at the same moment at least
// one sees the other; at worst both fail, never both pass.
#include "share_mode.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

namespace sharemode {
namespace {

const off_t RangesStart = off_t(1) << 62;
const off_t RangeLength = off_t(1) << 32;

enum Right { Read, Write, Delete, RightCount };

off_t HoldersRange(int right) { return RangesStart + off_t(2 * right) * RangeLength; }
off_t RefusersRange(int right) { return RangesStart + off_t(2 * right + 1) * RangeLength; }

bool NoLocksHere(int error) { return error == EINVAL || error == ENOLCK || error == EOPNOTSUPP || error == EBADF; }

// A byte of the range marked for fd's open. A descriptor opened for reading
// takes a shared lock, which only a write-only open's byte can block; a
// write-only descriptor can only take an exclusive one, so each open has a
// byte of its own, and a taken byte sends it on to the next.
int Mark(int fd, bool readable, off_t range) {
  static unsigned next = 0;
  unsigned start = unsigned(getpid()) * 2654435761u;
  for (int attempt = 0; attempt < 256; ++attempt) {
    struct flock lock = {};
    lock.l_type = readable ? F_RDLCK : F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = range + off_t((start + next++) % unsigned(RangeLength - 1));
    lock.l_len = 1;
    if (fcntl(fd, F_OFD_SETLK, &lock) == 0) return 0;
    if (errno != EAGAIN && errno != EACCES) return errno;
  }
  return EAGAIN;
}

// Whether an open other than fd's holds a byte of the range.
bool Marked(int fd, off_t range) {
  struct flock lock = {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = range;
  lock.l_len = RangeLength;
  return fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

}  // namespace

DWORD Claim(int fd, bool readable, DWORD access, DWORD shareMode) {
  const bool has[RightCount] = {(access & GENERIC_READ) != 0, (access & GENERIC_WRITE) != 0, (access & DELETE) != 0};
  const bool refuses[RightCount] = {!(shareMode & FILE_SHARE_READ), !(shareMode & FILE_SHARE_WRITE),
                                    !(shareMode & FILE_SHARE_DELETE)};
  // Win32 keeps no share state for an open without any of the three rights:
  // it neither meets the others' share modes nor imposes its own.
  if (!has[Read] && !has[Write] && !has[Delete]) return ERROR_SUCCESS;
  for (int right = 0; right < RightCount; ++right) {
    int error = 0;
    if (has[right]) error = Mark(fd, readable, HoldersRange(right));
    if (!error && refuses[right]) error = Mark(fd, readable, RefusersRange(right));
    if (error) return NoLocksHere(error) ? ERROR_SUCCESS : ERROR_SHARING_VIOLATION;
  }
  for (int right = 0; right < RightCount; ++right)
    if ((has[right] && Marked(fd, RefusersRange(right))) || (refuses[right] && Marked(fd, HoldersRange(right))))
      return ERROR_SHARING_VIOLATION;
  return ERROR_SUCCESS;
}

}  // namespace sharemode
