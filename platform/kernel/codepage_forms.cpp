// Code page 1251 texts as they are shown and compared: file names from the
// host that may have no 1251 form, and letter case.
#include "codepage.h"

namespace codepage {
namespace {

// Decodes one UTF-8 sequence at text[*at]; 0xFFFFFFFF for a malformed one,
// which then covers one byte only.
char32_t NextCodePoint(const std::string& text, size_t* at) {
  size_t i = *at;
  unsigned char lead = (unsigned char)text[i];
  int extra;
  char32_t c;
  if (lead < 0x80) {
    *at = i + 1;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    c = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    c = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    c = lead & 0x07;
  } else {
    *at = i + 1;
    return 0xFFFFFFFF;
  }
  if (i + size_t(extra) >= text.size()) {
    *at = i + 1;
    return 0xFFFFFFFF;
  }
  for (int k = 1; k <= extra; ++k) {
    unsigned char next = (unsigned char)text[i + size_t(k)];
    if ((next & 0xC0) != 0x80) {
      *at = i + 1;
      return 0xFFFFFFFF;
    }
    c = (c << 6) | (next & 0x3F);
  }
  *at = i + size_t(extra) + 1;
  return c;
}

}  // namespace

bool Utf8ToCp1251Shown(const std::string& utf8, char replacement, std::string* out) {
  std::string result;
  result.reserve(utf8.size());
  bool exact = true;
  size_t at = 0;
  while (at < utf8.size()) {
    char32_t c = NextCodePoint(utf8, &at);
    unsigned char byte = 0;
    if (c != 0xFFFFFFFF && c != 0 && FromUnicode(c, &byte)) {
      result += char(byte);
    } else {
      result += replacement;
      exact = false;
    }
  }
  *out = result;
  return exact;
}

unsigned char ToLower(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c + 0x20;
  if (c >= 0xC0 && c <= 0xDF) return c + 0x20;
  // The other Cyrillic capitals of the code page and their small letters
  // lie scattered over 0x80..0xBF.
  switch (c) {
    case 0x80: return 0x90;
    case 0x81: return 0x83;
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8D: return 0x9D;
    case 0x8E: return 0x9E;
    case 0x8F: return 0x9F;
    case 0xA1: return 0xA2;
    case 0xA3: return 0xBC;
    case 0xA5: return 0xB4;
    case 0xA8: return 0xB8;
    case 0xAA: return 0xBA;
    case 0xAF: return 0xBF;
    case 0xB2: return 0xB3;
    case 0xBD: return 0xBE;
    default: return c;
  }
}

}  // namespace codepage
