// Memory for large blocks, shared by bitmap pixels (gdi) and GlobalAlloc
// (kernel). A block of 2 MiB and up is mapped on its own, aligned to huge
// pages, so it costs nothing until it is written, and where it is to be
// written it is asked to be backed by them: one fault per 2 MiB rather than
// per 4 KiB. Parts never written stay unmapped, and reading them maps the
// system's zero page. The block freed last is kept mapped and handed to the
// next request it can hold: its pages are already there, which saves the
// kernel both the faults and the zeroing, for a caller that writes every
// byte anyway. Smaller blocks come from the C heap.
#ifndef PLATFORM_PAGE_MEMORY_H
#define PLATFORM_PAGE_MEMORY_H

#include <cstddef>

namespace pages {

// The x86-64 size of a transparent huge page, and the alignment of a large block.
constexpr size_t kHugePage = size_t(2) << 20;

// A block of at least one byte, or null when there is no memory. *zero says
// whether its bytes are all zero (fresh pages); when false they are what an
// earlier block left there, and the caller writes every byte it reads.
void* Allocate(size_t bytes, bool* zero);
// A block whose bytes are all zero: fresh pages, or the kept block cleared.
// It is all to be written: huge pages where the system has them.
void* AllocateZeroed(size_t bytes);
// Gives back a block from either call, with the size that was asked for.
void Free(void* block, size_t bytes);

// Asks for huge pages under the whole 2 MiB pieces of [start, start + bytes),
// for memory that is all to be written; only a wish, and the system's
// setting decides.
void UseHugePages(void* start, size_t bytes);

// Makes the pages under [start, start + bytes) present at once, huge where
// they can be, before a decoder writes there: one call in place of a fault
// per page, which the kernel serves faster. Nothing changes in the memory,
// and where the call is not known the writes fault as usual.
void PrepareToWrite(void* start, size_t bytes);

}  // namespace pages

#endif
