// wsprintfA / wvsprintfA: the Win32 formatter, which knows no floating point.
//
// A field is %[-][#][0][width][.precision]type with the size prefixes l and h.
// Integers are 32 bits whatever the prefix (a Win32 long is 32 bits), h
// narrows them to 16. A number's precision is its least count of digits,
// 1 when it is 0 or missing; a string's precision is its most characters.
// A '%' followed by a character that is no field gives that character, so
// "%%" is a percent sign. The output, terminating zero included, is limited
// to 1024 bytes.
#include <windows.h>

#include <cstring>

#include "codepage.h"

namespace {

constexpr int kMaxOutput = 1024;

struct Output {
  char* buffer;
  int length = 0;
  bool full = false;

  void Put(char c) {
    if (length < kMaxOutput - 1) buffer[length++] = c;
    else full = true;
  }
  void Repeat(char c, int count) {
    for (int i = 0; i < count; ++i) Put(c);
  }
};

struct Field {
  bool left = false;
  bool prefix = false;
  bool zero = false;
  int width = 0;
  int precision = -1;
  char size = 0;  // 'l', 'h' or 0
};

int ReadNumber(const char*& p) {
  int value = 0;
  while (*p >= '0' && *p <= '9') {
    if (value < 100000) value = value * 10 + (*p - '0');
    ++p;
  }
  return value;
}

// Writes body (already in digits or characters) into its field: sign and
// prefix, zeros up to the precision, then padding to the width.
void PutField(Output& out, const Field& f, const char* sign, const char* digits, int digitCount,
              int minDigits) {
  int zeros = minDigits > digitCount ? minDigits - digitCount : 0;
  int signLength = int(std::strlen(sign));
  int total = signLength + zeros + digitCount;
  int pad = f.width > total ? f.width - total : 0;
  if (!f.left && !f.zero) out.Repeat(' ', pad);
  for (int i = 0; i < signLength; ++i) out.Put(sign[i]);
  // The 0 flag pads with zeros between the sign and the digits.
  if (!f.left && f.zero) out.Repeat('0', pad);
  out.Repeat('0', zeros);
  for (int i = 0; i < digitCount; ++i) out.Put(digits[i]);
  if (f.left) out.Repeat(' ', pad);
}

void PutInteger(Output& out, const Field& f, char type, va_list& args) {
  uint32_t raw = va_arg(args, unsigned int);
  if (f.size == 'h') raw = type == 'd' || type == 'i' ? uint32_t(int32_t(int16_t(raw))) : (raw & 0xFFFF);
  bool negative = (type == 'd' || type == 'i') && int32_t(raw) < 0;
  uint32_t value = negative ? 0u - raw : raw;
  unsigned base = type == 'x' || type == 'X' ? 16 : 10;
  const char* symbols = type == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
  char reversed[16];
  int count = 0;
  do {
    reversed[count++] = symbols[value % base];
    value /= base;
  } while (value);
  char digits[16];
  for (int i = 0; i < count; ++i) digits[i] = reversed[count - 1 - i];
  const char* sign = negative ? "-" : "";
  if (base == 16 && f.prefix) sign = type == 'X' ? "0X" : "0x";
  PutField(out, f, sign, digits, count, f.precision > 0 ? f.precision : 1);
}

void PutText(Output& out, const Field& f, const char* text, int length) {
  if (f.precision >= 0 && length > f.precision) length = f.precision;
  Field padding = f;
  padding.zero = false;
  PutField(out, padding, "", text, length, 0);
}

// A wide string or character of the caller's wchar_t, shown in 1251.
std::string Narrow(const wchar_t* text, int maxLength) {
  std::string out;
  for (int i = 0; text[i] && (maxLength < 0 || i < maxLength); ++i) {
    unsigned char byte;
    out += codepage::FromUnicode(char32_t(text[i]), &byte) ? char(byte) : '?';
  }
  return out;
}

}  // namespace

int wvsprintfA(LPSTR buffer, LPCSTR format, va_list args) {
  if (!buffer) return 0;
  Output out{buffer};
  if (!format) {
    buffer[0] = 0;
    return 0;
  }
  va_list ap;
  va_copy(ap, args);
  for (const char* p = format; *p; ++p) {
    if (*p != '%') {
      out.Put(*p);
      continue;
    }
    ++p;
    Field f;
    if (*p == '-') { f.left = true; ++p; }
    if (*p == '#') { f.prefix = true; ++p; }
    if (*p == '0') { f.zero = true; ++p; }
    f.width = ReadNumber(p);
    if (*p == '.') {
      ++p;
      f.precision = ReadNumber(p);
    }
    if (*p == 'l' || *p == 'h') f.size = *p++;
    char type = *p;
    if (!type) break;
    bool wide = (f.size == 'l' && (type == 's' || type == 'c')) || type == 'S' || type == 'C';
    if (f.size == 'h' && (type == 'S' || type == 'C')) wide = false;
    switch (type) {
      case 'd':
      case 'i':
      case 'u':
      case 'x':
      case 'X':
        PutInteger(out, f, type, ap);
        break;
      case 'c':
      case 'C':
        if (wide) {
          wchar_t w[2] = {wchar_t(va_arg(ap, unsigned int)), 0};
          std::string text = Narrow(w, 1);
          PutText(out, f, text.data(), int(text.size()));
        } else {
          char c = char(va_arg(ap, int));
          PutText(out, f, &c, 1);
        }
        break;
      case 's':
      case 'S':
        if (wide) {
          const wchar_t* w = va_arg(ap, const wchar_t*);
          std::string text = w ? Narrow(w, f.precision) : std::string("(null)");
          PutText(out, f, text.data(), int(text.size()));
        } else {
          const char* s = va_arg(ap, const char*);
          if (!s) s = "(null)";
          int length = 0;
          // Stops at the precision without reading past it.
          while (s[length] && (f.precision < 0 || length < f.precision)) ++length;
          PutText(out, f, s, length);
        }
        break;
      default:
        out.Put(type);
        break;
    }
  }
  va_end(ap);
  buffer[out.length] = 0;
  return out.length;
}

int wsprintfA(LPSTR buffer, LPCSTR format, ...) {
  va_list args;
  va_start(args, format);
  int length = wvsprintfA(buffer, format, args);
  va_end(args);
  return length;
}
