#include "codepage.h"

namespace codepage {
namespace {

// 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F in order.
const char16_t kHigh[64] = {
  0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
  0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
  0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
  0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
  0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
  0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
  0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
  0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

}  // namespace

char32_t ToUnicode(unsigned char byte) {
  if (byte < 0x80) return byte;
  if (byte >= 0xC0) return 0x0410 + (byte - 0xC0);
  return kHigh[byte - 0x80];
}

bool FromUnicode(char32_t c, unsigned char* byte) {
  if (c < 0x80) {
    *byte = (unsigned char)c;
    return true;
  }
  if (c >= 0x0410 && c <= 0x044F) {
    *byte = (unsigned char)(0xC0 + (c - 0x0410));
    return true;
  }
  for (int i = 0; i < 64; ++i) {
    if (kHigh[i] != 0 && kHigh[i] == c) {
      *byte = (unsigned char)(0x80 + i);
      return true;
    }
  }
  return false;
}

std::string Cp1251ToUtf8(const char* text, size_t length) {
  std::string out;
  out.reserve(length * 2);
  for (size_t i = 0; i < length; ++i) {
    char32_t c = ToUnicode((unsigned char)text[i]);
    AppendUtf8(out, c ? c : 0xFFFD);
  }
  return out;
}

bool Utf8ToCp1251(const std::string& utf8, std::string* out) {
  std::string result;
  size_t i = 0, n = utf8.size();
  while (i < n) {
    unsigned char lead = (unsigned char)utf8[i];
    char32_t c;
    int extra;
    if (lead < 0x80) { c = lead; extra = 0; }
    else if ((lead & 0xE0) == 0xC0) { c = lead & 0x1F; extra = 1; }
    else if ((lead & 0xF0) == 0xE0) { c = lead & 0x0F; extra = 2; }
    else if ((lead & 0xF8) == 0xF0) { c = lead & 0x07; extra = 3; }
    else return false;
    if (i + extra >= n && extra > 0) return false;
    for (int k = 1; k <= extra; ++k) {
      unsigned char cont = (unsigned char)utf8[i + k];
      if ((cont & 0xC0) != 0x80) return false;
      c = (c << 6) | (cont & 0x3F);
    }
    unsigned char byte;
    if (!FromUnicode(c, &byte)) return false;
    result += char(byte);
    i += extra + 1;
  }
  *out = result;
  return true;
}

}  // namespace codepage
