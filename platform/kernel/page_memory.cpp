#include "page_memory.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

namespace pages {
namespace {

#ifdef PLATFORM_BLOCKS_FROM_MALLOC
// Fuzz builds: every block from the C heap, where the fuzzer's allocation
// limit sees it.
constexpr bool kFromHeap = true;
#else
constexpr bool kFromHeap = false;
#endif

// A page touched for the first time costs the kernel a few microseconds
// whatever its size, so a 64 MiB bitmap in 4 KiB pages spends most of its
// load in the kernel, and in 2 MiB pages hardly any.
bool Large(size_t bytes) { return !kFromHeap && bytes >= kHugePage; }

// A large block spans whole huge pages: the last one is made whole by the
// kernel anyway once it is touched.
size_t MappedLength(size_t bytes) { return (bytes + kHugePage - 1) & ~(kHugePage - 1); }

// The block freed last, still mapped.
struct Kept {
  void* block = nullptr;
  size_t length = 0;
};

Kept& KeptBlock() {
  static Kept kept;
  return kept;
}

// Unmapped before anything new is mapped, so the two are never resident at once.
void ReleaseKept() {
  Kept& kept = KeptBlock();
  if (kept.block) munmap(kept.block, kept.length);
  kept = Kept();
}

// The kept block cut to length, or null when it cannot hold that much.
void* TakeKept(size_t length) {
  Kept& kept = KeptBlock();
  if (!kept.block || kept.length < length) return nullptr;
  void* block = kept.block;
  if (kept.length > length) munmap(static_cast<char*>(block) + length, kept.length - length);
  kept = Kept();
  return block;
}

void* MapFresh(size_t length) {
  if (length > SIZE_MAX - kHugePage) return nullptr;
  // Mapped one huge page longer, then trimmed to an aligned start.
  void* mapped = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  uintptr_t start = uintptr_t(mapped), aligned = (start + kHugePage - 1) & ~uintptr_t(kHugePage - 1);
  if (aligned > start) munmap(mapped, aligned - start);
  size_t tail = start + length + kHugePage - (aligned + length);
  if (tail) munmap(reinterpret_cast<void*>(aligned + length), tail);
  return reinterpret_cast<void*>(aligned);
}

size_t PageSize() {
  static const size_t page = size_t(sysconf(_SC_PAGESIZE));
  return page;
}

}  // namespace

void* Allocate(size_t bytes, bool* zero) {
  if (bytes == 0) bytes = 1;
  if (!Large(bytes)) {
    // A block from the heap is no use to the next large request; keeping the
    // last one would only hold its pages.
    if (!kFromHeap) ReleaseKept();
    *zero = kFromHeap;
    return kFromHeap ? std::calloc(bytes, 1) : std::malloc(bytes);
  }
  size_t length = MappedLength(bytes);
  if (void* block = TakeKept(length)) {
    *zero = false;
    return block;
  }
  ReleaseKept();
  *zero = true;
  return MapFresh(length);
}

void* AllocateZeroed(size_t bytes) {
  bool zero = false;
  void* block = Allocate(bytes, &zero);
  if (!block) return nullptr;
  if (Large(bytes)) UseHugePages(block, MappedLength(bytes));
  if (!zero) std::memset(block, 0, bytes ? bytes : 1);
  return block;
}

void Free(void* block, size_t bytes) {
  if (!block) return;
  if (bytes == 0) bytes = 1;
  if (!Large(bytes)) {
    std::free(block);
    return;
  }
  ReleaseKept();
  KeptBlock() = Kept{block, MappedLength(bytes)};
}

void UseHugePages(void* start, size_t bytes) {
#ifdef MADV_HUGEPAGE
  uintptr_t begin = (uintptr_t(start) + kHugePage - 1) & ~uintptr_t(kHugePage - 1);
  uintptr_t end = (uintptr_t(start) + bytes) & ~uintptr_t(kHugePage - 1);
  // Where transparent huge pages are off, the memory stays in small ones.
  if (!kFromHeap && end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)start;
  (void)bytes;
#endif
}

void PrepareToWrite(void* start, size_t bytes) {
  UseHugePages(start, bytes);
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

}  // namespace pages
