// A bitmap's pixels (0x00RRGGBB) in one block of page memory. A new bitmap
// is black without a pass that writes the zeros when its pages are fresh,
// and a decoder that writes every pixel may take the pages of a bitmap
// freed just before, already present (page_memory.h).
#ifndef PLATFORM_PIXEL_MEMORY_H
#define PLATFORM_PIXEL_MEMORY_H

#include "page_memory.h"

#include <cstddef>
#include <cstdint>

namespace gdi {

class PixelBuffer {
 public:
  PixelBuffer() = default;
  PixelBuffer(const PixelBuffer&) = delete;
  PixelBuffer& operator=(const PixelBuffer&) = delete;
  ~PixelBuffer() { pages::Free(pixels_, count_ * sizeof(uint32_t)); }

  // count pixels in place of any held. zeroed: all black; otherwise as an
  // earlier block left them unless *zero comes back true, and the caller
  // writes every pixel. False (holding nothing) when there is no memory.
  bool Allocate(size_t count, bool zeroed, bool* zero = nullptr) {
    pages::Free(pixels_, count_ * sizeof(uint32_t));
    pixels_ = nullptr;
    count_ = 0;
    if (count == 0 || count > SIZE_MAX / sizeof(uint32_t)) return false;
    bool fresh = true;
    void* block = zeroed ? pages::AllocateZeroed(count * sizeof(uint32_t))
                         : pages::Allocate(count * sizeof(uint32_t), &fresh);
    if (!block) return false;
    pixels_ = static_cast<uint32_t*>(block);
    count_ = count;
    if (zero) *zero = zeroed || fresh;
    return true;
  }

  uint32_t* data() { return pixels_; }
  const uint32_t* data() const { return pixels_; }
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  uint32_t& operator[](size_t i) { return pixels_[i]; }
  const uint32_t& operator[](size_t i) const { return pixels_[i]; }
  uint32_t* begin() { return pixels_; }
  uint32_t* end() { return pixels_ + count_; }
  const uint32_t* begin() const { return pixels_; }
  const uint32_t* end() const { return pixels_ + count_; }

 private:
  uint32_t* pixels_ = nullptr;
  size_t count_ = 0;
};

}  // namespace gdi

#endif
