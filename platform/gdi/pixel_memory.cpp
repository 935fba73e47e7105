#include "pixel_memory.h"

#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

namespace gdi {
namespace {

// The x86-64 size of a transparent huge page. A block this large or larger
// is mapped on its own, aligned to it, and asked to be backed by huge pages:
// a page touched for the first time costs the kernel a few microseconds
// whatever its size, so a 64 MiB bitmap in 4 KiB pages spends most of its
// load in the kernel, and in 2 MiB pages hardly any.
constexpr size_t kHugePage = size_t(2) << 20;

size_t PageSize() {
  static const size_t page = size_t(sysconf(_SC_PAGESIZE));
  return page;
}

size_t MappedLength(size_t bytes) { return (bytes + PageSize() - 1) & ~(PageSize() - 1); }

}  // namespace

void* AllocateFreshZero(size_t bytes) {
  if (bytes < kHugePage) return std::calloc(bytes ? bytes : 1, 1);
  size_t length = MappedLength(bytes);
  if (length > SIZE_MAX - kHugePage) return nullptr;
  // Mapped one huge page longer, then trimmed to an aligned start.
  void* mapped = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  uintptr_t start = uintptr_t(mapped), aligned = (start + kHugePage - 1) & ~uintptr_t(kHugePage - 1);
  if (aligned > start) munmap(mapped, aligned - start);
  size_t tail = start + length + kHugePage - (aligned + length);
  if (tail) munmap(reinterpret_cast<void*>(aligned + length), tail);
#ifdef MADV_HUGEPAGE
  // Only a wish: where transparent huge pages are off, the block is made of small ones.
  madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
#endif
  return reinterpret_cast<void*>(aligned);
}

void FreeFreshZero(void* block, size_t bytes) {
  if (!block) return;
  if (bytes < kHugePage) {
    std::free(block);
    return;
  }
  munmap(block, MappedLength(bytes));
}

void PrepareToWrite(void* start, size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  if (bytes == 0) return;
  const uintptr_t page = PageSize();
  // Whole pages that hold any of the bytes: they all belong to the block.
  uintptr_t begin = uintptr_t(start) & ~(page - 1);
  uintptr_t end = (uintptr_t(start) + bytes + page - 1) & ~(page - 1);
  madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
  (void)start;
  (void)bytes;
#endif
}

}  // namespace gdi
