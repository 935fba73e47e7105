// Display-compatible bitmaps: 32 bits per pixel, 0x00RRGGBB, top-down rows.
#include "gdi_internal.h"
#include "handles.h"

#include <new>

namespace gdi {

Bitmap* LookupBitmap(HBITMAP bitmap) { return handles::As<Bitmap>(bitmap, handles::Kind::Bitmap); }

void MarkChanged(Bitmap* bitmap) {
  static uint64_t last = 0;
  bitmap->version = ++last;
}

HBITMAP CreateBitmap(int width, int height, bool* zero) {
  // Checked before anything is allocated, so an absurd size costs nothing.
  if (!BitmapSizeAllowed(width, height)) return nullptr;
  Bitmap* bitmap = new (std::nothrow) Bitmap;
  if (!bitmap) return nullptr;
  if (!bitmap->pixels.Allocate(size_t(width) * size_t(height), !zero, zero)) {
    delete bitmap;
    return nullptr;
  }
  bitmap->width = width;
  bitmap->height = height;
  MarkChanged(bitmap);
  HBITMAP handle = static_cast<HBITMAP>(handles::Add(handles::Kind::Bitmap, bitmap));
  if (!handle) delete bitmap;
  return handle;
}

}  // namespace gdi

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  // Every DC of the layer is display-compatible, so dc only has to be valid.
  if (dc && !gdi::LookupDC(dc)) return nullptr;
  return gdi::CreateBitmap(width, height);
}
