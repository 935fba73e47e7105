// ReplaceFileA over POSIX: the replacement takes the replaced file's name and
// what Win32 calls its identity (here its mode, owner and group), in one
// rename(2), so the replaced file is either wholly old or wholly new.
//
// The replaced name is followed through symbolic links: the file the link
// resolves to is replaced, in its own folder, and the link stays a link; a
// link that leads nowhere gets the file it names.
// When the replacement lies on another file system it is first copied to a
// temporary file beside the resolved file; the replaced file is never
// written in place. Every failure leaves the replaced file as it was, which
// is the state the documented ERROR_UNABLE_TO_REMOVE_REPLACED describes (and
// ERROR_UNABLE_TO_MOVE_REPLACEMENT with a backup name): both files keep their
// names.
#include <windows.h>

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "host_files.h"

namespace {

const DWORD KnownFlags = REPLACEFILE_WRITE_THROUGH | REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS;

// An open descriptor that closes itself.
struct Descriptor {
  int fd = -1;
  explicit Descriptor(int f) : fd(f) {}
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
};

// The replaced file's rights given to the new file, owner and group first
// because chown(2) clears the set-id bits. An owner or group the caller
// may not give is Win32's ACL error, which the ignore flags let pass; the
// replaced file is not touched either way.
DWORD GiveIdentity(int fd, const struct stat& replacement, const struct stat& replaced, DWORD flags) {
  bool strict = !(flags & (REPLACEFILE_IGNORE_ACL_ERRORS | REPLACEFILE_IGNORE_MERGE_ERRORS));
  if (replacement.st_uid != replaced.st_uid && fchown(fd, replaced.st_uid, uid_t(-1)) != 0 && strict)
    return ERROR_INVALID_OWNER;
  if (replacement.st_gid != replaced.st_gid && fchown(fd, uid_t(-1), replaced.st_gid) != 0 && strict)
    return ERROR_INVALID_PRIMARY_GROUP;
  if (fchmod(fd, replaced.st_mode & 07777) != 0 && !(flags & REPLACEFILE_IGNORE_MERGE_ERRORS))
    return ERROR_ACCESS_DENIED;
  return ERROR_SUCCESS;
}

bool CopyBytes(int from, int to) {
  char buffer[65536];
  if (lseek(from, 0, SEEK_SET) != 0) return false;
  for (;;) {
    ssize_t n = read(from, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    for (ssize_t done = 0; done < n;) {
      ssize_t w = write(to, buffer + done, size_t(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        if (w == 0) errno = ENOSPC;
        return false;
      }
      done += w;
    }
  }
}

// The folder refusing a new name or the removal of the old one is the
// replaced file that cannot be removed; a full disk and the like keep their
// own codes, which leave both files as they were too.
DWORD RenameError(int error, const std::string& path) {
  if (error == EACCES || error == EPERM) return ERROR_UNABLE_TO_REMOVE_REPLACED;
  DWORD mapped = hostfiles::ErrorFromErrno(error, path);
  return mapped == ERROR_INVALID_PARAMETER ? ERROR_UNABLE_TO_MOVE_REPLACEMENT : mapped;
}

// A copy of the replacement beside the resolved file, under a name of its
// own (O_EXCL), with the replaced file's identity, renamed over it.
DWORD ReplaceByCopy(int source, const std::string& resolved, const struct stat& replaced, DWORD flags) {
  std::string copy;
  int fd = -1;
  for (unsigned attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    char tail[32];
    snprintf(tail, sizeof tail, ".~%u-%u", unsigned(getpid()), attempt);
    copy = resolved + tail;
    fd = open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) {
      // The folder takes no new file: the replacement cannot be moved there.
      int error = errno;
      return error == EACCES || error == EPERM ? ERROR_UNABLE_TO_MOVE_REPLACEMENT
                                               : hostfiles::ErrorFromErrno(error, copy);
    }
  }
  if (fd < 0) return ERROR_UNABLE_TO_MOVE_REPLACEMENT;
  Descriptor target(fd);
  DWORD result = ERROR_SUCCESS;
  if (!CopyBytes(source, fd) || ((flags & REPLACEFILE_WRITE_THROUGH) && fsync(fd) != 0))
    result = hostfiles::ErrorFromErrno(errno, copy);
  struct stat written;
  if (result == ERROR_SUCCESS && fstat(fd, &written) != 0) result = hostfiles::ErrorFromErrno(errno, copy);
  if (result == ERROR_SUCCESS) result = GiveIdentity(fd, written, replaced, flags);
  if (result == ERROR_SUCCESS && rename(copy.c_str(), resolved.c_str()) != 0)
    result = RenameError(errno, resolved);
  if (result != ERROR_SUCCESS) unlink(copy.c_str());
  return result;
}

}  // namespace

BOOL ReplaceFileA(LPCSTR replacedFileName, LPCSTR replacementFileName, LPCSTR backupFileName, DWORD replaceFlags,
                  LPVOID exclude, LPVOID reserved) {
  if (!replacedFileName || !replacementFileName || exclude || reserved || (replaceFlags & ~KnownFlags)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // FIXME: no backup file is made; the call says so rather than skip it.
  if (backupFileName) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  std::string replacedName, replacementName;
  if (!hostfiles::ToHostPath(replacedFileName, &replacedName) ||
      !hostfiles::ToHostPath(replacementFileName, &replacementName))
    return FALSE;

  // The file a link resolves to, through every link on the way. A link that
  // leads nowhere has the file it names made, and stays a link; a name that
  // is no link must name a file.
  std::string resolved;
  if (!hostfiles::FollowLinks(replacedName, &resolved)) return FALSE;
  struct stat replaced;
  bool dangling = false;
  if (stat(resolved.c_str(), &replaced) != 0) {
    if (errno != ENOENT || resolved == replacedName) {
      hostfiles::SetLastErrorFromErrno(resolved);
      return FALSE;
    }
    dangling = true;
  } else if (!S_ISREG(replaced.st_mode) || hostfiles::ReadOnlyForCaller(resolved, replaced)) {
    // Win32 asks for write access to the replaced file, and its read-only
    // attribute refuses that.
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }

  Descriptor source(open(replacementName.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (source.fd < 0) {
    int error = errno;
    SetLastError(error == ELOOP ? ERROR_ACCESS_DENIED : hostfiles::ErrorFromErrno(error, replacementName));
    return FALSE;
  }
  struct stat replacement, folder;
  if (fstat(source.fd, &replacement) != 0 || stat(hostfiles::FolderOf(resolved).c_str(), &folder) != 0) {
    hostfiles::SetLastErrorFromErrno(resolved);
    return FALSE;
  }
  if (!S_ISREG(replacement.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (!dangling && replacement.st_dev == replaced.st_dev && replacement.st_ino == replaced.st_ino) {
    SetLastError(ERROR_INVALID_PARAMETER);  // a file cannot replace itself
    return FALSE;
  }

  // A file made for a dangling link keeps the replacement's own rights.
  const struct stat& identity = dangling ? replacement : replaced;
  DWORD result = ERROR_NOT_SAME_DEVICE;
  if (replacement.st_dev == folder.st_dev) {
    result = GiveIdentity(source.fd, replacement, identity, replaceFlags);
    if (result == ERROR_SUCCESS && (replaceFlags & REPLACEFILE_WRITE_THROUGH)) fsync(source.fd);
    if (result == ERROR_SUCCESS && rename(replacementName.c_str(), resolved.c_str()) != 0)
      result = errno == EXDEV ? ERROR_NOT_SAME_DEVICE : RenameError(errno, resolved);
  }
  // Another file system, or one device mounted twice: rename(2) cannot
  // cross, so the bytes go over first. The replacement then has gone to
  // its new name, as a rename would have taken it.
  if (result == ERROR_NOT_SAME_DEVICE) {
    result = ReplaceByCopy(source.fd, resolved, identity, replaceFlags);
    if (result == ERROR_SUCCESS) unlink(replacementName.c_str());
  }
  if (result != ERROR_SUCCESS) {
    SetLastError(result);
    return FALSE;
  }
  if (replaceFlags & REPLACEFILE_WRITE_THROUGH) {
    Descriptor directory(open(hostfiles::FolderOf(resolved).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.fd >= 0) fsync(directory.fd);
  }
  return TRUE;
}
