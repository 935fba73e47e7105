#include "pixel_memory.h"

#include <sys/mman.h>
#include <unistd.h>

namespace gdi {

void PrepareToWrite(void* start, size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  static const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
  if (bytes == 0) return;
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
