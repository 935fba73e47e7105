// Crossing from Win32 file names to the host's file system: 1251 names become
// UTF-8 paths, and errno values become Win32 error codes.
#ifndef PLATFORM_HOST_FILES_H
#define PLATFORM_HOST_FILES_H

#include <windows.h>

#include <sys/stat.h>

#include <string>

namespace hostfiles {

// The host path of a 1251 file name, with "\" as a separator like "/".
// Fails with SetLastError for a null or empty name (ERROR_PATH_NOT_FOUND), a
// name of MAX_PATH characters or more (ERROR_FILENAME_EXCED_RANGE) and a
// name with a byte that has no Unicode form (ERROR_INVALID_NAME).
bool ToHostPath(const char* name, std::string* path);

// The Win32 error for errno after an operation on path (ENOENT becomes
// ERROR_PATH_NOT_FOUND when the folder itself is missing).
DWORD ErrorFromErrno(int error, const std::string& path);

// SetLastError(ErrorFromErrno(errno, path)).
void SetLastErrorFromErrno(const std::string& path);

// Whether the file at path, described by info, is closed to writing for this
// process the way Win32 sees it: a regular file with no write bit in its mode
// carries the read-only attribute, which refuses writes even to root, and
// beside it the host's own permission check for the caller applies.
bool ReadOnlyForCaller(const std::string& path, const struct stat& info);

// The name a chain of symbolic links at path ends in: path itself when it is
// no link, else the name the last link gives, which may name nothing (a
// dangling link). Folders on the way are the host's to resolve. Fails with
// ERROR_CANT_RESOLVE_FILENAME for a loop or a chain longer than the host
// follows, as Win32 fails a name it cannot resolve.
bool FollowLinks(const std::string& path, std::string* end);

// The folder part of a host path: "." for a bare name, "/" at the root.
std::string FolderOf(const std::string& path);

}  // namespace hostfiles

#endif
