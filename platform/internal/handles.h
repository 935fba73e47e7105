// The handle table: every handle the layer gives out is an index into it,
// tagged with the kind of object and a generation, so a stale handle or one of
// the wrong kind is rejected instead of dereferenced.
#ifndef PLATFORM_HANDLES_H
#define PLATFORM_HANDLES_H

#include <stddef.h>

namespace handles {

enum class Kind : unsigned char {
  None = 0,
  Window,
  Menu,
  DC,
  Bitmap,
  Pen,
  Brush,
  Font,
  Cursor,  // cursors and icons share one kind, as HICON and HCURSOR do
  File,
  Memory,
  Module,
  Count
};

// Registers object under a new handle. Returns null when the table is full.
void* Add(Kind kind, void* object);
// The object behind handle, or null when handle is null, stale or of another kind.
void* Get(const void* handle, Kind kind);
template <typename T>
T* As(const void* handle, Kind kind) { return static_cast<T*>(Get(handle, kind)); }
// The kind of a live handle, Kind::None for anything else.
Kind KindOf(const void* handle);
// Forgets handle; later lookups of it fail. The object itself is the caller's.
void Remove(const void* handle);
// Live handles of a kind (tests use it to find leaks).
size_t Count(Kind kind);

}  // namespace handles

#endif
