// Pixels stored around the caches, with the widest stores the processor
// has, for pixel data far larger than the caches are: such a store need not
// first read the line it replaces, and it does not push out what the caller
// is working from. Partial lines at either end are written with ordinary
// stores, and StreamDone must follow the last streamed store before anyone
// reads what was written.
#ifndef PLATFORM_GDI_PIXEL_STORES_H
#define PLATFORM_GDI_PIXEL_STORES_H

#include <cstddef>
#include <cstdint>

namespace gdi {

void StreamCopy(uint32_t* to, const uint32_t* from, size_t count);
void StreamFill(uint32_t* to, uint32_t value, size_t count);
void StreamDone();

// True where the processor has the 512-bit instructions with byte
// permutes (AVX-512 BW and VBMI), which the fastest row decoders use.
bool HasByteShuffle512();

}  // namespace gdi

#endif
