// Test access to the layer's objects, beyond what Win32 lets a program see:
// the pixels behind a bitmap and how many handles of each kind are alive.
// Not part of Win32; tests use it instead of the layer's internal headers.
#ifndef PLATFORM_TEST_H
#define PLATFORM_TEST_H

#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace platform_test {

// A bitmap's own pixels: 0x00RRGGBB, top-down rows of *width pixels each.
// Writing through the pointer changes the bitmap, as drawing into it would.
// The call counts as the change: what the layer keeps between calls (a
// save's colour table) is made afresh after it, but not after later writes
// through a pointer asked for before. Null for anything but a live bitmap
// handle. The pointer lasts while the bitmap does.
uint32_t* BitmapPixels(HBITMAP bitmap, int* width = nullptr, int* height = nullptr);

enum class HandleKind { Window, Menu, DC, Bitmap, Pen, Brush, Font, Cursor, File, Memory, Module };

// Handles of kind alive now: a test counts before and after to find leaks.
size_t LiveHandles(HandleKind kind);

}  // namespace platform_test

#endif
