// The largest bitmap the layer makes. Every bitmap, whether created empty or
// read from a file, is checked here before anything is allocated; so is the
// stream an RLE file must hold for the bitmap it asks for.
#ifndef PLATFORM_GDI_LIMITS_H
#define PLATFORM_GDI_LIMITS_H

#include <cstdint>

namespace gdi {

struct BitmapLimits {
  int64_t maxDimension = 65535;                 // width and height each
  uint64_t maxPixelBytes = uint64_t(1) << 30;  // 32-bit pixels: width * height * 4
};

// A bitmap read from an RLE stream: any stream may describe up to this many
// pixels; a larger bitmap needs a stream of at least a byte per
// kRlePixelsPerStreamByte pixels. A delta moves over at most 255 x 255
// pixels in 4 bytes, so only an absurdly sparse file, made to cost memory,
// is refused.
constexpr uint64_t kRlePixelsAlwaysAllowed = uint64_t(1) << 24;
constexpr uint64_t kRlePixelsPerStreamByte = 16256;

BitmapLimits GetBitmapLimits();
// Tests lower the limits to reach them cheaply; the defaults return with BitmapLimits{}.
void SetBitmapLimits(const BitmapLimits& limits);
// True when a width x height bitmap may be made: both positive and within the limits.
bool BitmapSizeAllowed(int64_t width, int64_t height);

}  // namespace gdi

#endif
