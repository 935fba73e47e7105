// 8-bit colour indexes turned into pixels through a 256-entry palette. Where
// the processor permutes bytes in 512-bit registers, 64 indexes take a
// handful of instructions: each colour channel of the palette is a 256-byte
// table held in four registers, looked up for all 64 at once.
#ifndef PLATFORM_GDI_PALETTE_LOOKUP_H
#define PLATFORM_GDI_PALETTE_LOOKUP_H

#include <cstddef>
#include <cstdint>

namespace gdi {

struct PaletteLookup {
  uint32_t palette[256] = {};  // 0x00RRGGBB
  bool wide = false;           // the byte tables serve
  alignas(64) uint8_t channels[3][256] = {};  // blue, green, red of each entry
};

void InitPaletteLookup(const uint32_t palette[256], PaletteLookup* lookup);
// count pixels from count indexes. stream: stores that go around the caches
// (pixel_stores.h: StreamDone follows the last of them).
void LookupPixels(const PaletteLookup& lookup, const uint8_t* in, size_t count, uint32_t* out, bool stream);

}  // namespace gdi

#endif
