#include "host_files.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "codepage.h"

namespace hostfiles {

bool ToHostPath(const char* name, std::string* path) {
  if (!name || !*name) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  size_t length = std::strlen(name);
  // The ANSI file calls take at most MAX_PATH - 1 characters.
  if (length >= MAX_PATH) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return false;
  }
  std::string text(name, length);
  for (char& c : text) {
    if (c == '\\') c = '/';
    if (codepage::ToUnicode((unsigned char)c) == 0) {
      SetLastError(ERROR_INVALID_NAME);
      return false;
    }
  }
  *path = codepage::Cp1251ToUtf8(text);
  return true;
}

DWORD ErrorFromErrno(int error, const std::string& path) {
  switch (error) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: {
      // Win32 tells a missing file from a missing folder on the way to it.
      size_t slash = path.find_last_of('/');
      if (slash == std::string::npos || slash == 0) return ERROR_FILE_NOT_FOUND;
      struct stat info;
      std::string folder = path.substr(0, slash);
      return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) ? ERROR_FILE_NOT_FOUND
                                                                          : ERROR_PATH_NOT_FOUND;
    }
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return ERROR_ACCESS_DENIED;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EEXIST: return ERROR_FILE_EXISTS;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case EBADF: return ERROR_INVALID_HANDLE;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case EBUSY:
    case ETXTBSY: return ERROR_SHARING_VIOLATION;
    case ELOOP: return ERROR_CANT_RESOLVE_FILENAME;
    case EILSEQ: return ERROR_INVALID_NAME;
    case EIO: return ERROR_WRITE_FAULT;
    case EFBIG: return ERROR_DISK_FULL;
  }
  return ERROR_INVALID_PARAMETER;
}

bool ReadOnlyForCaller(const std::string& path, const struct stat& info) {
  if (!S_ISREG(info.st_mode)) return false;
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
  // AT_EACCESS: the effective ids decide, as they do for open(2).
  return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EROFS);
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool FollowLinks(const std::string& path, std::string* end) {
  // Linux follows at most 40 links in one name (its ELOOP limit).
  const int MaxLinks = 40;
  std::string name = path;
  for (int links = 0; links <= MaxLinks; ++links) {
    struct stat info;
    if (lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
      *end = name;
      return true;
    }
    char text[PATH_MAX];
    ssize_t length = readlink(name.c_str(), text, sizeof text);
    if (length <= 0 || size_t(length) >= sizeof text) break;
    std::string target(text, size_t(length));
    name = target[0] == '/' ? target : FolderOf(name) + "/" + target;
  }
  SetLastError(ERROR_CANT_RESOLVE_FILENAME);
  return false;
}

void SetLastErrorFromErrno(const std::string& path) {
  int error = errno;
  SetLastError(ErrorFromErrno(error, path));
}

}  // namespace hostfiles
