// Temporary weak definitions of what the DIB code needs from the object code
// and the kernel (bitmap records, DeleteObject for bitmaps, the last error), so the layer links before
// those land. Their strong definitions replace these; this file goes away then.
#include "gdi_internal.h"
#include "handles.h"

#include <cstdint>
#include <new>

namespace gdi {

__attribute__((weak)) Bitmap* LookupBitmap(HBITMAP bitmap) {
  return handles::As<Bitmap>(bitmap, handles::Kind::Bitmap);
}

__attribute__((weak)) HBITMAP CreateBitmap(int width, int height) {
  constexpr int64_t kMaxSide = 65535;
  constexpr int64_t kMaxBytes = int64_t(1) << 30;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
  if (int64_t(width) * height * 4 > kMaxBytes) return nullptr;
  Bitmap* bitmap = new (std::nothrow) Bitmap;
  if (!bitmap) return nullptr;
  bitmap->width = width;
  bitmap->height = height;
  bitmap->pixels.assign(size_t(width) * height, 0);
  HBITMAP handle = static_cast<HBITMAP>(handles::Add(handles::Kind::Bitmap, bitmap));
  if (!handle) delete bitmap;
  return handle;
}

}  // namespace gdi

// Bitmaps only, so tests can release what they make.
__attribute__((weak)) BOOL DeleteObject(HGDIOBJ object) {
  gdi::Bitmap* bitmap = gdi::LookupBitmap(static_cast<HBITMAP>(object));
  if (!bitmap || bitmap->selectedCount > 0) return FALSE;
  handles::Remove(object);
  delete bitmap;
  return TRUE;
}

// The kernel's last-error slot, which the DIB calls set on failure.
namespace {
DWORD standInLastError = 0;
}
__attribute__((weak)) DWORD GetLastError(void) { return standInLastError; }
__attribute__((weak)) void SetLastError(DWORD error) { standInLastError = error; }
