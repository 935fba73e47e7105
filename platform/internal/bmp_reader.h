// The BMP file reader behind LoadImageA, open to tests and the fuzz targets.
#ifndef PLATFORM_BMP_READER_H
#define PLATFORM_BMP_READER_H

#include <windows.h>

#include <cstddef>

#include "bmp_source.h"

namespace gdi {

// Reads a BMP file into a new display-compatible bitmap: the headers first,
// checked before anything else is read, then no more of the pixel data than
// they describe. Returns null for a file it refuses, with *reason saying why.
// A file whose pixel data stops early still gives a bitmap, the missing
// pixels black, and *reason says what was missing; a complete file leaves
// *reason null. reason may be null.
HBITMAP ReadBmp(BmpSource* source, const char** reason);

// The same for a file's bytes held in memory.
HBITMAP DecodeBmp(const unsigned char* data, size_t size, const char** reason);

}  // namespace gdi

#endif
