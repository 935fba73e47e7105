// A little-endian reader over a byte range that cannot overrun it: past the
// end every read gives 0 and the cursor remembers that it ran out.
#ifndef PLATFORM_GDI_BYTE_CURSOR_H
#define PLATFORM_GDI_BYTE_CURSOR_H

#include <cstddef>
#include <cstdint>

namespace gdi {

struct ByteCursor {
  const uint8_t* data = nullptr;
  size_t size = 0;
  size_t at = 0;
  bool overrun = false;
};

inline ByteCursor MakeCursor(const uint8_t* data, size_t size, size_t at = 0) {
  ByteCursor cursor;
  cursor.data = data;
  cursor.size = size;
  cursor.at = at;
  cursor.overrun = at > size;
  return cursor;
}

inline uint32_t ReadBytes(ByteCursor* c, int count) {
  if (c->at > c->size || c->size - c->at < size_t(count)) {
    c->overrun = true;
    c->at = c->size;
    return 0;
  }
  uint32_t value = 0;
  for (int i = 0; i < count; ++i) value |= uint32_t(c->data[c->at + i]) << (8 * i);
  c->at += count;
  return value;
}

inline uint32_t ReadU8(ByteCursor* c) { return ReadBytes(c, 1); }
inline uint32_t ReadU16(ByteCursor* c) { return ReadBytes(c, 2); }
inline uint32_t ReadU32(ByteCursor* c) { return ReadBytes(c, 4); }
inline int32_t ReadI32(ByteCursor* c) { return int32_t(ReadBytes(c, 4)); }

}  // namespace gdi

#endif
