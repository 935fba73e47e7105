// Writing a file whole where the user asked for it, so that a failed save
// never spoils the file that was there and every name of it shows the new
// contents: beside the target under a temporary name first, held with no
// sharing while it is written, then in the target's place.
#include "image.h"

#include <string.h>

namespace {

// A new file of its own beside the target, held with no sharing while it is
// written: CREATE_NEW never opens a file that is there already, so no other
// file is ever touched; a name taken moves on to the next attempt, any other
// failure (no folder, no access) ends the search with CreateFileA's error as
// the last error. A file only passing through on its way into the target
// removes itself when closed, on Windows also when the process dies.
HANDLE CreateTemporaryFile(LPCSTR fileName, bool passingThrough, char* temporary, size_t capacity) {
  DWORD access = passingThrough ? GENERIC_READ | GENERIC_WRITE | DELETE : GENERIC_WRITE;
  DWORD flags = passingThrough ? FILE_FLAG_DELETE_ON_CLOSE : FILE_ATTRIBUTE_NORMAL;
  SetLastError(ERROR_FILENAME_EXCED_RANGE);
  for (unsigned attempt = 0; TemporaryFileName(fileName, attempt, temporary, capacity); ++attempt) {
    if (strcmp(temporary, fileName) == 0)
      continue;
    HANDLE file = CreateFileA(temporary, access, 0, nullptr, CREATE_NEW, flags, nullptr);
    if (file != INVALID_HANDLE_VALUE)
      return file;
    // Win32 gives ERROR_FILE_EXISTS for a file there and ERROR_ACCESS_DENIED
    // for a folder; only a name taken by either moves on.
    DWORD error = GetLastError();
    if (GetFileAttributesA(temporary) == INVALID_FILE_ATTRIBUTES) {
      SetLastError(error);
      break;
    }
  }
  return INVALID_HANDLE_VALUE;
}

// A save that ended before its temporary file took the target's place (a
// crash, a kill) left the file behind. A live save holds its file with no
// sharing, so the open here fails for it; any other is removed. A folder or
// a link of such a name is no temporary file of ours and stays; the link
// itself is opened, so a link put there meanwhile never costs the file it
// leads to.
void RemoveLeftTemporaryFiles(LPCSTR fileName) {
  char temporary[MAX_PATH];
  for (unsigned attempt = 0; TemporaryFileName(fileName, attempt, temporary, sizeof temporary); ++attempt) {
    DWORD attributes = GetFileAttributesA(temporary);
    if (attributes == INVALID_FILE_ATTRIBUTES ||
        (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
      continue;
    HANDLE left = CreateFileA(temporary, DELETE, 0, nullptr, OPEN_EXISTING,
                              FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (left != INVALID_HANDLE_VALUE)
      CloseHandle(left);
  }
}

bool WriteAll(HANDLE file, const void* data, DWORD size) {
  DWORD written = 0;
  return WriteFile(file, data, size, &written, nullptr) && written == size;
}

bool WritePieces(HANDLE file, const FileContents& contents) {
  for (int i = 0; i < contents.count; ++i)
    if (!WriteAll(file, contents.pieces[i].data, contents.pieces[i].size))
      return false;
  return true;
}

DWORD SizeOf(const FileContents& contents) {
  DWORD size = 0;
  for (int i = 0; i < contents.count; ++i)
    size += contents.pieces[i].size;
  return size;
}

bool WriteContents(HANDLE file, const FileContents& contents) {
  bool written = WritePieces(file, contents);
  return CloseHandle(file) && written;
}

// The target itself, emptied and written. Only for a file that cannot be
// replaced whole: a failure in the middle (a full disk) leaves it cut
// short, which is what any save in place risks. The open is the test of
// whether the target may be written: a read-only file is refused before a
// byte of it changes.
bool WriteInPlace(LPCSTR fileName, const FileContents& contents) {
  HANDLE file = CreateFileA(fileName, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  return file != INVALID_HANDLE_VALUE && WriteContents(file, contents);
}

// Whether the file has other names (hard links), which a new file put in
// its place would leave showing the old picture. The open asks for no
// access, so it meets no share mode and never waits.
bool HasOtherNames(LPCSTR fileName) {
  HANDLE file = CreateFileA(fileName, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  BY_HANDLE_FILE_INFORMATION information;
  bool linked = GetFileInformationByHandle(file, &information) && information.nNumberOfLinks > 1;
  CloseHandle(file);
  return linked;
}

bool MoveTo(HANDLE file, DWORD position) {
  LONG high = 0;
  return SetFilePointer(file, static_cast<LONG>(position), &high, FILE_BEGIN) != INVALID_SET_FILE_POINTER ||
         GetLastError() == ERROR_SUCCESS;
}

bool CopyBytes(HANDLE from, HANDLE to, DWORD size) {
  static BYTE buffer[64 * 1024];
  for (DWORD done = 0; done < size;) {
    DWORD chunk = size - done < sizeof buffer ? size - done : static_cast<DWORD>(sizeof buffer);
    DWORD got = 0;
    if (!ReadFile(from, buffer, chunk, &got, nullptr) || got != chunk || !WriteAll(to, buffer, chunk))
      return false;
    done += chunk;
  }
  return true;
}

// The complete temporary file's bytes copied into the target, for a target
// whose every name must show the new picture. The target first takes the
// new length, which claims the disk space, so a full disk fails before a
// byte of the picture in it changes.
bool CopyIntoTarget(HANDLE temporary, DWORD size, LPCSTR fileName) {
  HANDLE target = CreateFileA(fileName, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (target == INVALID_HANDLE_VALUE)
    return false;
  bool copied = MoveTo(target, size) && SetEndOfFile(target) && MoveTo(target, 0) && MoveTo(temporary, 0) &&
                CopyBytes(temporary, target, size);
  return CloseHandle(target) && copied;
}

// ReplaceFileA failed for want of a right that only the folder or the
// file's owner has (no new name in the folder, an owner or group the saver
// cannot give), not because the file itself is closed to writing.
bool OnlyTheFolderOrOwnerRefused(DWORD error) {
  return error == ERROR_UNABLE_TO_REMOVE_REPLACED || error == ERROR_UNABLE_TO_MOVE_REPLACEMENT ||
         error == ERROR_INVALID_OWNER || error == ERROR_INVALID_PRIMARY_GROUP;
}

}  // namespace

// The file is written beside the target under a temporary name and put in
// its place only when every byte is in it, so a failed save never spoils
// the file that was there. An existing target is replaced with ReplaceFileA,
// which keeps its attributes (on POSIX its mode, owner and group) and
// replaces the file a symbolic link points to; a new one is a plain rename.
// A target with other names gets the complete file's bytes, so that every
// name shows the new picture. Where the atomic way is closed but the target
// may be written, the target is written in place, so it stays its owner's.
bool WriteWholeFile(LPCSTR fileName, const FileContents& contents) {
  RemoveLeftTemporaryFiles(fileName);
  bool exists = GetFileAttributesA(fileName) != INVALID_FILE_ATTRIBUTES;
  bool intoTarget = exists && HasOtherNames(fileName);
  char temporary[MAX_PATH];
  HANDLE file = CreateTemporaryFile(fileName, intoTarget, temporary, sizeof temporary);
  // A folder that refuses new files still lets its files be written; a full
  // disk is no reason to risk the target.
  if (file == INVALID_HANDLE_VALUE)
    return exists && GetLastError() == ERROR_ACCESS_DENIED && WriteInPlace(fileName, contents);
  if (intoTarget) {
    bool written = WritePieces(file, contents) && CopyIntoTarget(file, SizeOf(contents), fileName);
    CloseHandle(file);
    return written;
  }
  if (!WriteContents(file, contents)) {
    DeleteFileA(temporary);
    return false;
  }
  if (!exists) {
    if (MoveFileExA(temporary, fileName, MOVEFILE_REPLACE_EXISTING))
      return true;
    DeleteFileA(temporary);
    return false;
  }
  if (ReplaceFileA(fileName, temporary, nullptr, 0, nullptr, nullptr))
    return true;
  DWORD error = GetLastError();
  // Windows documents that these two can leave the target name empty, the
  // new file still under its temporary name: finishing the move is then
  // the only way to keep the picture, and the temporary file is kept if
  // even that fails.
  bool moveFailed = error == ERROR_UNABLE_TO_MOVE_REPLACEMENT || error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2;
  if (moveFailed && GetFileAttributesA(fileName) == INVALID_FILE_ATTRIBUTES)
    return MoveFileExA(temporary, fileName, MOVEFILE_REPLACE_EXISTING) != FALSE;
  DeleteFileA(temporary);
  return OnlyTheFolderOrOwnerRefused(error) && WriteInPlace(fileName, contents);
}
