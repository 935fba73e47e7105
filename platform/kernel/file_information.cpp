// Where a file handle stands and what it tells: SetFilePointer,
// SetEndOfFile and GetFileInformationByHandle over POSIX.
#include <windows.h>

#include <errno.h>
#include <fcntl.h>
#include <stdint.h>
#include <sys/stat.h>
#include <unistd.h>

#include "file_record.h"
#include "host_files.h"

// Without a high part the distance is a signed 32-bit number and the new
// position must fit 32 bits; with one, the two make a signed 64-bit number.
DWORD SetFilePointer(HANDLE handle, LONG distance, PLONG distanceHigh, DWORD moveMethod) {
  File* file = GetFile(handle);
  if (!file) {
    SetLastError(ERROR_INVALID_HANDLE);
    return INVALID_SET_FILE_POINTER;
  }
  int64_t move = distanceHigh ? int64_t(uint64_t(uint32_t(*distanceHigh)) << 32 | uint32_t(distance)) : distance;
  int64_t from = 0;
  struct stat info;
  if (moveMethod == FILE_CURRENT) {
    from = lseek(file->fd, 0, SEEK_CUR);
  } else if (moveMethod == FILE_END) {
    from = fstat(file->fd, &info) == 0 ? info.st_size : -1;
  } else if (moveMethod != FILE_BEGIN) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  if (from < 0) {
    hostfiles::SetLastErrorFromErrno(file->path);
    return INVALID_SET_FILE_POINTER;
  }
  int64_t position = from + move;
  if (position < 0) {
    SetLastError(ERROR_NEGATIVE_SEEK);
    return INVALID_SET_FILE_POINTER;
  }
  if (!distanceHigh && position > int64_t(UINT32_MAX)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  if (lseek(file->fd, position, SEEK_SET) < 0) {
    hostfiles::SetLastErrorFromErrno(file->path);
    return INVALID_SET_FILE_POINTER;
  }
  if (distanceHigh) *distanceHigh = LONG(uint64_t(position) >> 32);
  // A position whose low half is 0xFFFFFFFF is told from a failure by the
  // last error; any other result needs none.
  if (DWORD(uint64_t(position)) == INVALID_SET_FILE_POINTER) SetLastError(ERROR_SUCCESS);
  return DWORD(uint64_t(position));
}

// The file ends at the file pointer. Growing it takes the disk space at
// once, as NTFS allocates it, so a full disk fails here and not in the
// writes that follow; a failed growth leaves the file its old size.
BOOL SetEndOfFile(HANDLE handle) {
  File* file = GetFile(handle);
  if (!file) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // A handle opened without GENERIC_WRITE cannot change the file's size.
  int mode = fcntl(file->fd, F_GETFL);
  if (mode < 0 || (mode & O_PATH) || (mode & O_ACCMODE) == O_RDONLY) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  struct stat info;
  off_t end = lseek(file->fd, 0, SEEK_CUR);
  int error = end < 0 || fstat(file->fd, &info) != 0 ? errno : 0;
  if (!error && end > info.st_size) {
    error = posix_fallocate(file->fd, info.st_size, end - info.st_size);
    if (error == EOPNOTSUPP || error == EINVAL) error = ftruncate(file->fd, end) == 0 ? 0 : errno;
    if (error) (void)ftruncate(file->fd, info.st_size);
  } else if (!error && end < info.st_size && ftruncate(file->fd, end) != 0) {
    error = errno;
  }
  if (error) {
    SetLastError(hostfiles::ErrorFromErrno(error, file->path));
    return FALSE;
  }
  return TRUE;
}

namespace {

// FILETIME counts 100-nanosecond steps from 1601; the host counts seconds
// from 1970.
FILETIME ToFileTime(const struct timespec& time) {
  const uint64_t SecondsFrom1601To1970 = 11644473600ull;
  uint64_t steps = (uint64_t(time.tv_sec) + SecondsFrom1601To1970) * 10000000ull + uint64_t(time.tv_nsec) / 100;
  return {DWORD(steps), DWORD(steps >> 32)};
}

}  // namespace

// The host keeps no creation time everywhere, so the last write stands for
// it. The device and the inode are the volume serial number and the index,
// which together tell whether two handles reach the same file.
BOOL GetFileInformationByHandle(HANDLE handle, LPBY_HANDLE_FILE_INFORMATION information) {
  File* file = GetFile(handle);
  if (!file) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!information) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  struct stat info;
  if (fstat(file->fd, &info) != 0) {
    hostfiles::SetLastErrorFromErrno(file->path);
    return FALSE;
  }
  DWORD attributes = 0;
  if (S_ISLNK(info.st_mode)) attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
  if (S_ISDIR(info.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  if (S_ISREG(info.st_mode) && !(info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH))) attributes |= FILE_ATTRIBUTE_READONLY;
  information->dwFileAttributes = attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
  information->ftCreationTime = ToFileTime(info.st_mtim);
  information->ftLastAccessTime = ToFileTime(info.st_atim);
  information->ftLastWriteTime = ToFileTime(info.st_mtim);
  information->dwVolumeSerialNumber = DWORD(info.st_dev);
  information->nFileSizeHigh = DWORD(uint64_t(info.st_size) >> 32);
  information->nFileSizeLow = DWORD(uint64_t(info.st_size));
  information->nNumberOfLinks = DWORD(info.st_nlink);
  information->nFileIndexHigh = DWORD(uint64_t(info.st_ino) >> 32);
  information->nFileIndexLow = DWORD(uint64_t(info.st_ino));
  return TRUE;
}
