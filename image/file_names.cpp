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

// The last characters of the name part (at most four, after the last slash or
// backslash) become '~' and the attempt number in hex ("photo.bmp" -> "photo~000",
// "photo~001", ...): the same folder and the same length, so a name that fits
// the path limits still fits, and a name ending in ".bmp" never meets its own.
bool TemporaryFileName(const char* fileName, unsigned attempt, char* temporary, size_t capacity) {
  size_t length = strlen(fileName);
  if (length >= capacity)
    return false;
  size_t nameStart = length;
  while (nameStart > 0 && fileName[nameStart - 1] != '/' && fileName[nameStart - 1] != '\\')
    --nameStart;
  size_t tail = length - nameStart < 4 ? length - nameStart : 4;
  if (tail < 2)
    return false;
  size_t digits = tail - 1;
  if (attempt >> (4 * digits) != 0)
    return false;
  memcpy(temporary, fileName, length + 1);
  char* replaced = temporary + length - tail;
  replaced[0] = '~';
  for (size_t i = 0; i < digits; ++i)
    replaced[tail - 1 - i] = "0123456789ABCDEF"[(attempt >> (4 * i)) & 0xF];
  return true;
}
