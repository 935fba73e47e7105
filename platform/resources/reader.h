// A bounded little-endian reader over resource bytes: every read past the end
// yields 0 and marks the reader failed, so parsers check once per record.
#ifndef PLATFORM_RESOURCES_READER_H
#define PLATFORM_RESOURCES_READER_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace resources {

struct Reader {
  const unsigned char* bytes = nullptr;
  size_t size = 0;
  size_t pos = 0;
  bool failed = false;

  Reader(const unsigned char* data, size_t length) : bytes(data), size(data ? length : 0) {}

  size_t Left() const { return pos <= size ? size - pos : 0; }
  bool Has(size_t n) {
    if (!failed && n <= Left()) return true;
    failed = true;
    return false;
  }
  uint8_t Byte() { return Has(1) ? bytes[pos++] : 0; }
  uint16_t Word() {
    if (!Has(2)) return 0;
    uint16_t v = uint16_t(bytes[pos] | bytes[pos + 1] << 8);
    pos += 2;
    return v;
  }
  uint32_t Dword() {
    uint32_t lo = Word();
    uint32_t hi = Word();
    return lo | hi << 16;
  }
  void Skip(size_t n) {
    if (Has(n)) pos += n;
  }
  // Alignment is relative to the start of the record, as the formats define it.
  void Align(size_t n) {
    size_t rest = pos % n;
    if (rest) Skip(n - rest);
  }
  const unsigned char* Here() const { return bytes + pos; }
};

// Reads a zero-terminated UTF-16 string as 1251 text.
std::string ReadString(Reader& r);

// Reads a "sz_Or_Ord" field: 0x0000 (none), 0xFFFF and an ordinal, or a
// zero-terminated UTF-16 string. ordinal is -1 for a string or none.
void ReadNameOrOrdinal(Reader& r, std::string* text, int* ordinal);

}  // namespace resources

#endif
