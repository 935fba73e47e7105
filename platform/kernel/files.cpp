// File handles over POSIX: CreateFileA, ReadFile, WriteFile and CloseHandle.
// Names are 1251 and cross to the host as UTF-8.
#include <windows.h>

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "file_record.h"
#include "handles.h"
#include "host_files.h"
#include "share_mode.h"

namespace {

bool IsLink(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// open(2) for a Win32 creation disposition. Nothing is truncated here:
// *truncate tells the caller to empty the file once it has seen what was
// opened, so a read-only file or one another handle keeps from writing is
// refused before it loses a byte. *existed tells whether the file was there
// before (CREATE_ALWAYS and OPEN_ALWAYS report it).
int OpenFor(const std::string& path, int mode, DWORD creation, bool* existed, bool* truncate) {
  *existed = false;
  *truncate = false;
  int flags = mode | O_CLOEXEC;
  switch (creation) {
    case CREATE_NEW: return open(path.c_str(), flags | O_CREAT | O_EXCL, 0666);
    case OPEN_EXISTING: *existed = true; return open(path.c_str(), flags);
    case TRUNCATE_EXISTING: *existed = *truncate = true; return open(path.c_str(), flags);
    case CREATE_ALWAYS:
    case OPEN_ALWAYS: {
      int fd = open(path.c_str(), flags | O_CREAT | O_EXCL, 0666);
      if (fd >= 0 || errno != EEXIST) return fd;
      *existed = true;
      *truncate = creation == CREATE_ALWAYS;
      return open(path.c_str(), flags);
    }
  }
  errno = EINVAL;
  return -1;
}

// The host's open mode for a Win32 access. An open of an existing file for
// none of reading, writing and deleting only asks about the file (its
// attributes, size, links): O_PATH needs no permission to read, and never
// waits, as opening a FIFO does. FILE_FLAG_OPEN_REPARSE_POINT opens a link
// itself, which is no file to read or write.
int HostMode(DWORD access, DWORD creation, bool linkItself) {
  bool read = access & GENERIC_READ, write = access & GENERIC_WRITE;
  if (linkItself) return O_PATH | O_NOFOLLOW;
  if (read && write) return O_RDWR;
  if (write) return O_WRONLY;
  if (!read && !(access & DELETE) && creation == OPEN_EXISTING) return O_PATH;
  return O_RDONLY;
}

HANDLE Fail(int fd, DWORD error) {
  if (fd >= 0) close(fd);
  SetLastError(error);
  return INVALID_HANDLE_VALUE;
}

// The name of the file fd has open, for FILE_FLAG_DELETE_ON_CLOSE: Win32
// deletes the file a link leads to, unless the link itself was opened.
std::string NameToDelete(const std::string& path, bool linkItself) {
  if (linkItself || !IsLink(path)) return path;
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) ? resolved : path;
}

}  // namespace

HANDLE CreateFileA(LPCSTR fileName, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES security,
                   DWORD creation, DWORD flags, HANDLE templateFile) {
  std::string path;
  if (!hostfiles::ToHostPath(fileName, &path)) return INVALID_HANDLE_VALUE;
  bool write = access & GENERIC_WRITE;
  if (creation < CREATE_NEW || creation > TRUNCATE_EXISTING || (creation == TRUNCATE_EXISTING && !write))
    return Fail(-1, ERROR_INVALID_PARAMETER);
  // Deleting on close is a right of its own, which the open takes.
  if (flags & FILE_FLAG_DELETE_ON_CLOSE) access |= DELETE;
  bool linkItself = (flags & FILE_FLAG_OPEN_REPARSE_POINT) && creation == OPEN_EXISTING && IsLink(path);
  int mode = HostMode(access, creation, linkItself);
  bool existed, truncate;
  int fd = OpenFor(path, mode, creation, &existed, &truncate);
  // Win32 reports an existing file for CREATE_NEW as ERROR_FILE_EXISTS.
  if (fd < 0) return Fail(-1, hostfiles::ErrorFromErrno(errno, path));
  // A folder opens on POSIX for reading, but CreateFile refuses it; a file
  // with the read-only attribute can be neither written nor deleted on
  // close, by root either.
  struct stat info;
  if (fstat(fd, &info) != 0) return Fail(fd, hostfiles::ErrorFromErrno(errno, path));
  bool readOnlyAttribute = S_ISREG(info.st_mode) && !(info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH));
  if (S_ISDIR(info.st_mode) || (write && existed && hostfiles::ReadOnlyForCaller(path, info)) ||
      ((flags & FILE_FLAG_DELETE_ON_CLOSE) && readOnlyAttribute))
    return Fail(fd, ERROR_ACCESS_DENIED);
  // Share modes hold between opens of files; a device such as /dev/null is
  // every process's, and one open of it that refused to share would stop
  // all the others.
  if ((mode & O_PATH) == 0 && S_ISREG(info.st_mode)) {
    DWORD shared = sharemode::Claim(fd, (mode & O_ACCMODE) != O_WRONLY, access, shareMode);
    if (shared != ERROR_SUCCESS) return Fail(fd, shared);
  }
  if (truncate && S_ISREG(info.st_mode) && ftruncate(fd, 0) != 0) return Fail(fd, hostfiles::ErrorFromErrno(errno, path));
  File* file = new File;
  file->fd = fd;
  file->path = path;
  if (flags & FILE_FLAG_DELETE_ON_CLOSE) file->deleteOnClose = NameToDelete(path, linkItself);
  HANDLE handle = handles::Add(handles::Kind::File, file);
  if (!handle) {
    delete file;
    return Fail(fd, ERROR_TOO_MANY_OPEN_FILES);
  }
  // Success still sets the last error: ERROR_ALREADY_EXISTS when
  // CREATE_ALWAYS or OPEN_ALWAYS found the file, else 0.
  bool reportsExisting = creation == CREATE_ALWAYS || creation == OPEN_ALWAYS;
  SetLastError(reportsExisting && existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return handle;
}

BOOL WriteFile(HANDLE handle, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten, LPOVERLAPPED overlapped) {
  if (bytesWritten) *bytesWritten = 0;
  File* file = GetFile(handle);
  if (!file) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!buffer && bytesToWrite) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const char* bytes = static_cast<const char*>(buffer);
  DWORD done = 0;
  while (done < bytesToWrite) {
    ssize_t n = write(file->fd, bytes + done, bytesToWrite - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      int error = n < 0 ? errno : ENOSPC;
      if (bytesWritten) *bytesWritten = done;
      // A handle opened without GENERIC_WRITE refuses writes with access denied.
      SetLastError(error == EBADF ? ERROR_ACCESS_DENIED : hostfiles::ErrorFromErrno(error, file->path));
      return FALSE;
    }
    done += DWORD(n);
  }
  if (bytesWritten) *bytesWritten = done;
  return TRUE;
}

BOOL ReadFile(HANDLE handle, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead, LPOVERLAPPED overlapped) {
  if (bytesRead) *bytesRead = 0;
  File* file = GetFile(handle);
  if (!file) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!buffer && bytesToRead) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  char* bytes = static_cast<char*>(buffer);
  DWORD done = 0;
  // Reading stops early only at the end of the file, which is no error.
  while (done < bytesToRead) {
    ssize_t n = read(file->fd, bytes + done, bytesToRead - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int error = errno;
      if (bytesRead) *bytesRead = done;
      SetLastError(error == EBADF ? ERROR_ACCESS_DENIED : hostfiles::ErrorFromErrno(error, file->path));
      return FALSE;
    }
    if (n == 0) break;
    done += DWORD(n);
  }
  if (bytesRead) *bytesRead = done;
  return TRUE;
}

// FILE_FLAG_DELETE_ON_CLOSE removes the name while the handle still holds
// the file, and only while the name still leads to that file, so a file put
// there since is never the one removed.
// FIXME: Win32 waits for the file's last handle; here the flagged one decides.
BOOL CloseHandle(HANDLE object) {
  File* file = GetFile(object);
  if (!file) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  handles::Remove(object);
  int fd = file->fd;
  std::string path = file->path;
  std::string doomed = file->deleteOnClose;
  delete file;
  struct stat held, named;
  if (!doomed.empty() && fstat(fd, &held) == 0 && lstat(doomed.c_str(), &named) == 0 &&
      held.st_dev == named.st_dev && held.st_ino == named.st_ino)
    unlink(doomed.c_str());
  // close(2) is where a deferred write error (a full disk over NFS, an I/O
  // error) shows; the handle is gone either way.
  if (close(fd) != 0 && errno != EINTR) {
    hostfiles::SetLastErrorFromErrno(path);
    return FALSE;
  }
  return TRUE;
}
