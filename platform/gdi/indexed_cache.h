// What a conversion to an indexed format leaves for the call that follows.
// A save asks GetDIBits twice about the same pixels, a size query and then
// the pixel read; the colour table, and for the RLE formats the whole stream,
// are made once and handed to the second call. The key is the bitmap's
// version, which every write to its pixels renews and no other bitmap ever
// has, so a bitmap drawn on between the calls, or another bitmap, is
// converted afresh, whichever path the drawing took.
#ifndef PLATFORM_GDI_INDEXED_CACHE_H
#define PLATFORM_GDI_INDEXED_CACHE_H

#include "dib_format.h"
#include "palette.h"
#include "rle_encode.h"

#include <cstdint>

namespace gdi {

struct IndexedConversion {
  uint64_t version = 0;  // of the bitmap converted; 0 is no bitmap's
  int entries = 0;
  ColorTable table;
  // The RLE stream of these pixels in streamFormat, when one was made.
  bool hasStream = false;
  DibFormat streamFormat = DibFormat::Rle8;
  RleSink stream;
};

// The conversion of these pixels to a table of entries colours: the one the
// last call left when it matches, else a new one with its table built.
IndexedConversion& ConversionFor(const Bitmap& bitmap, int entries);

// Drops a stream the caller has taken, so it does not stay in memory.
void ReleaseStream(IndexedConversion* conversion);

}  // namespace gdi

#endif
