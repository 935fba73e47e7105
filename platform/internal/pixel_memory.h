// Memory for bitmap pixels that is zero without a pass that writes the zeros.
// A large block comes straight from the system as fresh pages (the kernel
// hands them out zeroed), so a bitmap costs nothing until its pixels are
// written, and a decoder that writes every pixel touches each page once
// instead of twice.
#ifndef PLATFORM_PIXEL_MEMORY_H
#define PLATFORM_PIXEL_MEMORY_H

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

namespace gdi {

// A zeroed block of bytes (at least one), or null when there is no memory;
// FreeFreshZero takes it back with the same size.
void* AllocateFreshZero(size_t bytes);
void FreeFreshZero(void* block, size_t bytes);

template <typename T>
struct FreshZeroAllocator {
  using value_type = T;
  FreshZeroAllocator() = default;
  template <typename U>
  FreshZeroAllocator(const FreshZeroAllocator<U>&) {}

  T* allocate(size_t count) {
    if (count > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
    void* memory = AllocateFreshZero(count * sizeof(T));
    if (!memory) throw std::bad_alloc();
    return static_cast<T*>(memory);
  }
  void deallocate(T* memory, size_t count) { FreeFreshZero(memory, count * sizeof(T)); }

  // An element made without a value keeps what the memory holds: zero, since
  // every block is fresh. (Growing within the capacity after a shrink would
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
