// The kernel32 calls that take file names: MoveFileExA, DeleteFileA,
// GetFileAttributesA, GetTempFileNameA and GetCurrentDirectoryA. Names are
// 1251 and cross to the host as UTF-8.
#include <windows.h>

#include <errno.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "codepage.h"
#include "host_files.h"

namespace {

bool Exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

}  // namespace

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
  // Win32 gives a symbolic link's own attributes, so a link that leads
  // nowhere, or round in a loop, is still there.
  struct stat info, target;
  if (lstat(path.c_str(), &info) != 0) {
    hostfiles::SetLastErrorFromErrno(path);
    return INVALID_FILE_ATTRIBUTES;
  }
  if (S_ISLNK(info.st_mode)) {
    bool folder = stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode);
    return FILE_ATTRIBUTE_REPARSE_POINT | (folder ? FILE_ATTRIBUTE_DIRECTORY : 0);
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
