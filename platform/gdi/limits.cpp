#include "bitmap_limits.h"

namespace gdi {
namespace {

BitmapLimits& Current() {
  static BitmapLimits limits;
  return limits;
}

}  // namespace

BitmapLimits GetBitmapLimits() { return Current(); }

void SetBitmapLimits(const BitmapLimits& limits) { Current() = limits; }

bool BitmapSizeAllowed(int64_t width, int64_t height) {
  const BitmapLimits& limits = Current();
  if (width <= 0 || height <= 0 || width > INT32_MAX || height > INT32_MAX) return false;
  if (width > limits.maxDimension || height > limits.maxDimension) return false;
  // Both are below 2^31 here, so the product cannot overflow 64 bits.
  return uint64_t(width) * uint64_t(height) * 4 <= limits.maxPixelBytes;
}

}  // namespace gdi
