// Files over POSIX: CreateFileA, ReadFile, WriteFile, CloseHandle and the
// name-based calls. Names are 1251 and cross to the host as UTF-8.
#include <windows.h>

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "codepage.h"
#include "handles.h"
#include "host_files.h"

namespace {

struct File {
  int fd = -1;
  std::string path;  // for error messages that depend on the folder
};

File* GetFile(HANDLE handle) { return handles::As<File>(handle, handles::Kind::File); }

bool Exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

// open(2) for a Win32 creation disposition. Nothing is truncated here:
// *truncate tells the caller to empty the file once it has seen what was
// opened, so a read-only file is refused before it loses a byte. *existed
// tells whether the file was there before (CREATE_ALWAYS and OPEN_ALWAYS
// report it).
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

}  // namespace

HANDLE CreateFileA(LPCSTR fileName, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES security,
                   DWORD creation, DWORD flags, HANDLE templateFile) {
  std::string path;
  if (!hostfiles::ToHostPath(fileName, &path)) return INVALID_HANDLE_VALUE;
  bool read = access & GENERIC_READ, write = access & GENERIC_WRITE;
  if (creation < CREATE_NEW || creation > TRUNCATE_EXISTING || (creation == TRUNCATE_EXISTING && !write)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  int mode = read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY;
  bool existed, truncate;
  int fd = OpenFor(path, mode, creation, &existed, &truncate);
  if (fd < 0) {
    int error = errno;
    // Win32 reports an existing file for CREATE_NEW as ERROR_FILE_EXISTS.
    SetLastError(hostfiles::ErrorFromErrno(error, path));
    return INVALID_HANDLE_VALUE;
  }
  // A folder opens on POSIX for reading, but CreateFile refuses it; a file
  // with the read-only attribute cannot be opened for writing, by root
  // either.
  struct stat info;
  if (fstat(fd, &info) == 0 &&
      (S_ISDIR(info.st_mode) || (write && existed && hostfiles::ReadOnlyForCaller(path, info)))) {
    close(fd);
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  if (truncate && S_ISREG(info.st_mode) && ftruncate(fd, 0) != 0) {
    int error = errno;
    close(fd);
    SetLastError(hostfiles::ErrorFromErrno(error, path));
    return INVALID_HANDLE_VALUE;
  }
  File* file = new File;
  file->fd = fd;
  file->path = path;
  HANDLE handle = handles::Add(handles::Kind::File, file);
  if (!handle) {
    close(fd);
    delete file;
    SetLastError(ERROR_TOO_MANY_OPEN_FILES);
    return INVALID_HANDLE_VALUE;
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

BOOL CloseHandle(HANDLE object) {
  File* file = GetFile(object);
  if (!file) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  handles::Remove(object);
  int fd = file->fd;
  std::string path = file->path;
  delete file;
  // close(2) is where a deferred write error (a full disk over NFS, an I/O
  // error) shows; the handle is gone either way.
  if (close(fd) != 0 && errno != EINTR) {
    hostfiles::SetLastErrorFromErrno(path);
    return FALSE;
  }
  return TRUE;
}

BOOL MoveFileExA(LPCSTR existing, LPCSTR newName, DWORD flags) {
  std::string from, to;
  if (!hostfiles::ToHostPath(existing, &from) || !hostfiles::ToHostPath(newName, &to)) return FALSE;
  if (!Exists(from)) {
    hostfiles::SetLastErrorFromErrno(from);
    return FALSE;
  }
  // Without MOVEFILE_REPLACE_EXISTING an existing target is refused; with it,
  // Win32 still refuses a target with the read-only attribute, and one the
  // caller may not write. A symbolic link is replaced itself, whatever it
  // points to.
  struct stat target;
  if (lstat(to.c_str(), &target) == 0) {
    if (!(flags & MOVEFILE_REPLACE_EXISTING)) {
      SetLastError(ERROR_ALREADY_EXISTS);
      return FALSE;
    }
    if (hostfiles::ReadOnlyForCaller(to, target)) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
  }
  if (rename(from.c_str(), to.c_str()) != 0) {
    int error = errno;
    SetLastError(error == EEXIST || error == ENOTEMPTY ? ERROR_ACCESS_DENIED : hostfiles::ErrorFromErrno(error, to));
    return FALSE;
  }
  if (flags & MOVEFILE_WRITE_THROUGH) sync();
  return TRUE;
}

BOOL DeleteFileA(LPCSTR fileName) {
  std::string path;
  if (!hostfiles::ToHostPath(fileName, &path)) return FALSE;
  struct stat info;
  if (lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (unlink(path.c_str()) != 0) {
    hostfiles::SetLastErrorFromErrno(path);
    return FALSE;
  }
  return TRUE;
}

DWORD GetFileAttributesA(LPCSTR fileName) {
  std::string path;
  if (!hostfiles::ToHostPath(fileName, &path)) return INVALID_FILE_ATTRIBUTES;
  struct stat info;
  if (stat(path.c_str(), &info) != 0) {
    hostfiles::SetLastErrorFromErrno(path);
    return INVALID_FILE_ATTRIBUTES;
  }
  if (S_ISDIR(info.st_mode)) return FILE_ATTRIBUTE_DIRECTORY;
  // FILE_ATTRIBUTE_NORMAL stands alone: it means no other attribute is set.
  return info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH) ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
}

UINT GetTempFileNameA(LPCSTR pathName, LPCSTR prefix, UINT unique, LPSTR tempFileName) {
  if (!pathName || !tempFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The name is <path>/<up to 3 prefix characters><hex number>.TMP, and must
  // fit in a MAX_PATH buffer.
  std::string folder = pathName;
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '/';
  std::string start = folder + std::string(prefix ? prefix : "").substr(0, 3);
  if (start.size() + 4 + 4 >= MAX_PATH) {
    SetLastError(ERROR_BUFFER_OVERFLOW);
    return 0;
  }
  char name[MAX_PATH];
  if (unique != 0) {
    // A caller-chosen number names a file without making it.
    snprintf(name, sizeof name, "%s%X.TMP", start.c_str(), unique & 0xFFFF);
    std::memcpy(tempFileName, name, std::strlen(name) + 1);
    return unique & 0xFFFF;
  }
  // Otherwise try numbers from the tick count on until a new file can be made.
  UINT number = GetTickCount() & 0xFFFF;
  for (unsigned attempt = 0; attempt < 0x10000; ++attempt, number = (number + 1) & 0xFFFF) {
    if (number == 0) continue;
    snprintf(name, sizeof name, "%s%X.TMP", start.c_str(), number);
    HANDLE file = CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      CloseHandle(file);
      SetLastError(ERROR_SUCCESS);
      std::memcpy(tempFileName, name, std::strlen(name) + 1);
      return number;
    }
    if (GetLastError() != ERROR_FILE_EXISTS) return 0;
  }
  SetLastError(ERROR_FILE_EXISTS);
  return 0;
}

DWORD GetCurrentDirectoryA(DWORD bufferLength, LPSTR buffer) {
  char host[4096];
  if (!getcwd(host, sizeof host)) {
    hostfiles::SetLastErrorFromErrno(std::string());
    return 0;
  }
  std::string text;
  if (!codepage::Utf8ToCp1251(host, &text)) {
    SetLastError(ERROR_INVALID_NAME);
    return 0;
  }
  // Too small a buffer gets nothing; the result is then the size needed,
  // terminating zero included.
  if (!buffer || bufferLength < text.size() + 1) return DWORD(text.size() + 1);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return DWORD(text.size());
}
