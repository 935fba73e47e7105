// Text rules for the names of saved files.
#include "image.h"

#include <string.h>

bool AppendString(char* destination, size_t capacity, const char* source) {
  size_t length = strlen(destination);
  size_t added = strlen(source);
  if (length >= capacity || added >= capacity - length)
    return false;
  memcpy(destination + length, source, added + 1);
  return true;
}

bool HasBmpExtension(const char* fileName) {
  static const char extension[] = ".bmp";
  const size_t extensionLength = sizeof extension - 1;
  size_t length = strlen(fileName);
  if (length < extensionLength)
    return false;
  const char* tail = fileName + length - extensionLength;
  for (size_t i = 0; i < extensionLength; ++i) {
    char c = tail[i];
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
    if (c != extension[i])
      return false;
  }
  return true;
}

// The mark goes after the whole name ("photo.bmp" -> "photo.bmp.gravolin~0"
// ... "photo.bmp.gravolin~F"). A path too long for that gives up the end of
// its name part to the mark, so every attempt is still in the target's
// folder and still ends in the mark.
bool TemporaryFileName(const char* fileName, unsigned attempt, char* temporary, size_t capacity) {
  static const char mark[] = ".gravolin~";
  const size_t markLength = sizeof mark - 1 + 1;  // and one hex digit
  size_t length = strlen(fileName);
  if (attempt >= TemporaryFileAttempts || length >= capacity)
    return false;
  size_t nameStart = length;
  while (nameStart > 0 && fileName[nameStart - 1] != '/' && fileName[nameStart - 1] != '\\')
    --nameStart;
  size_t room = capacity - 1;  // characters, the terminator aside
  size_t kept = length + markLength <= room ? length : room > markLength ? room - markLength : 0;
  // At least one character of the name part stays, and none of the folder goes.
  if (kept <= nameStart)
    return false;
  memcpy(temporary, fileName, kept);
  memcpy(temporary + kept, mark, markLength - 1);
  temporary[kept + markLength - 1] = "0123456789ABCDEF"[attempt];
  temporary[kept + markLength] = 0;
  return true;
}
