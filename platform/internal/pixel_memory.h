// Memory for bitmap pixels that is zero without a pass that writes the zeros.
// A large block comes straight from the system as fresh pages (calloc knows
// them to be zero and leaves them alone), so a bitmap costs nothing until its
// pixels are written, and a decoder that writes every pixel touches each page
// once instead of twice.
#ifndef PLATFORM_PIXEL_MEMORY_H
#define PLATFORM_PIXEL_MEMORY_H

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

namespace gdi {

template <typename T>
struct FreshZeroAllocator {
  using value_type = T;
  FreshZeroAllocator() = default;
  template <typename U>
  FreshZeroAllocator(const FreshZeroAllocator<U>&) {}

  T* allocate(size_t count) {
    void* memory = std::calloc(count ? count : 1, sizeof(T));
    if (!memory) throw std::bad_alloc();
    return static_cast<T*>(memory);
  }
  void deallocate(T* memory, size_t) { std::free(memory); }

  // An element made without a value keeps what the memory holds: zero, since
  // every block is calloc's. (Growing within the capacity after a shrink would
  // show old values; bitmaps never change size.)
  template <typename U>
  void construct(U* at) noexcept {
    ::new (static_cast<void*>(at)) U;
  }
  template <typename U, typename... Args>
  void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }

  template <typename U>
  bool operator==(const FreshZeroAllocator<U>&) const { return true; }
  template <typename U>
  bool operator!=(const FreshZeroAllocator<U>&) const { return false; }
};

// A bitmap's pixels: 0x00RRGGBB, all zero when first sized with resize().
using PixelVector = std::vector<uint32_t, FreshZeroAllocator<uint32_t>>;

// Makes the pages under [start, start + bytes) present at once, before a
// decoder writes there: one call in place of a fault per page, which the
// kernel serves faster. Nothing changes in the memory, and where the call is
// not known the writes fault as usual.
void PrepareToWrite(void* start, size_t bytes);

}  // namespace gdi

#endif
