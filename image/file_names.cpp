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

// The last character becomes '~' ("photo.bmp" -> "photo.bm~"): the same folder
// and the same length, so a name that fits the path limits still fits.
bool TemporaryFileName(const char* fileName, char* temporary, size_t capacity) {
  size_t length = strlen(fileName);
  if (length == 0 || length >= capacity || fileName[length - 1] == '~')
    return false;
  memcpy(temporary, fileName, length + 1);
  temporary[length - 1] = '~';
  return true;
}
