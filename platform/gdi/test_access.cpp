// Tests read and write a bitmap's pixels in place (platform_test.h).
#include "platform_test.h"

#include "gdi_internal.h"

namespace platform_test {

uint32_t* BitmapPixels(HBITMAP bitmap, int* width, int* height) {
  gdi::Bitmap* record = gdi::LookupBitmap(bitmap);
  if (!record) return nullptr;
  if (width) *width = record->width;
  if (height) *height = record->height;
  // The pointer lets the test write: a write through it is a change made now.
  gdi::MarkChanged(record);
  return record->pixels.data();
}

}  // namespace platform_test
