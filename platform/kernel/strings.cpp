// MulDiv and the lstr* string calls.
#include <windows.h>

#include <cstdint>
#include <cstring>

int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  int64_t product = int64_t(number) * numerator;
  int64_t divisor = denominator;
  if (divisor < 0) {
    divisor = -divisor;
    product = -product;
  }
  // Rounds to the nearest integer, halves away from zero; a result that does
  // not fit in 32 bits is -1.
  int64_t result = product >= 0 ? (product + divisor / 2) / divisor : (product - divisor / 2) / divisor;
  if (result > INT32_MAX || result < INT32_MIN) return -1;
  return int(result);
}

int lstrlenA(LPCSTR text) { return text ? int(std::strlen(text)) : 0; }

LPSTR lstrcpynA(LPSTR dest, LPCSTR source, int maxLength) {
  if (!dest || !source) return nullptr;
  if (maxLength <= 0) return dest;
  int i = 0;
  for (; i < maxLength - 1 && source[i]; ++i) dest[i] = source[i];
  dest[i] = 0;
  return dest;
}
