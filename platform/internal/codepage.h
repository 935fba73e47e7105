// Code page 1251, the layer's ANSI code page, and its conversion to Unicode.
#ifndef PLATFORM_CODEPAGE_H
#define PLATFORM_CODEPAGE_H

#include <string>

namespace codepage {

// The Unicode code point of a 1251 byte (0 for the one unassigned byte, 0x98).
char32_t ToUnicode(unsigned char byte);
// The 1251 byte of a code point; false when it has none.
bool FromUnicode(char32_t codePoint, unsigned char* byte);
// Whole texts. Utf8To1251 fails (false) when a character has no 1251 form or
// the UTF-8 is malformed.
std::string Cp1251ToUtf8(const char* text, size_t length);
inline std::string Cp1251ToUtf8(const std::string& text) { return Cp1251ToUtf8(text.data(), text.size()); }
bool Utf8ToCp1251(const std::string& utf8, std::string* out);
// The same for showing a text: a character with no 1251 form, and each byte
// of malformed UTF-8, becomes replacement. False when any did.
bool Utf8ToCp1251Shown(const std::string& utf8, char replacement, std::string* out);

// The lower-case form of a 1251 byte (ASCII and every Cyrillic letter of the
// code page); other bytes are their own.
unsigned char ToLower(unsigned char byte);

}  // namespace codepage

#endif
