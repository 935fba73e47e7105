// A small pixel target with a guard band of marker pixels around it, and a DC
// drawing into it, for text and drawing tests.
#ifndef TESTS_PLATFORM_PIXEL_TARGET_H
#define TESTS_PLATFORM_PIXEL_TARGET_H

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "gdi_internal.h"

constexpr uint32_t kMarker = 0x00CCCCCC;

// GDI objects a test made, deleted when it ends.
struct Objects {
  std::vector<HGDIOBJ> made;
  template <typename T>
  T operator()(T object) {
    made.push_back(object);
    return object;
  }
  ~Objects() {
    for (HGDIOBJ object : made) DeleteObject(object);
  }
};

struct PixelTarget {
  static constexpr int kGuard = 8;
  int width;
  int height;
  int stride;
  std::vector<uint32_t> memory;  // the target plus kGuard pixels on every side
  HDC dc = nullptr;

  PixelTarget(int w, int h, const std::vector<RECT>& clip = {}, int originX = 0, int originY = 0)
      : width(w), height(h), stride(w + 2 * kGuard), memory(size_t(stride) * (h + 2 * kGuard), kMarker) {
    dc = gdi::CreateTargetDC(&memory[size_t(kGuard) * stride + kGuard], w, h, stride, originX, originY,
                             clip.empty() ? nullptr : clip.data(), int(clip.size()), nullptr);
  }
  ~PixelTarget() { gdi::DeleteTargetDC(dc); }
  PixelTarget(const PixelTarget&) = delete;
  PixelTarget& operator=(const PixelTarget&) = delete;

  gdi::DC& Record() { return *gdi::LookupDC(dc); }

  // Target coordinates; the guard band is -kGuard..-1 and width..width+kGuard-1.
  uint32_t& At(int x, int y) { return memory[size_t(y + kGuard) * stride + (x + kGuard)]; }

  void Fill(uint32_t pixel) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) At(x, y) = pixel;
  }

  // Pixels differing from value inside rect (target coordinates, guard included).
  int CountOther(uint32_t value, const RECT& rect) {
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
      for (int x = rect.left; x < rect.right; ++x) count += At(x, y) != value;
    return count;
  }
  int CountOther(uint32_t value) { return CountOther(value, {0, 0, width, height}); }

  // Marker pixels changed anywhere outside allowed (target coordinates).
  int WritesOutside(const RECT& allowed) {
    int count = 0;
    for (int y = -kGuard; y < height + kGuard; ++y)
      for (int x = -kGuard; x < width + kGuard; ++x) {
        bool inside = x >= allowed.left && x < allowed.right && y >= allowed.top && y < allowed.bottom;
        if (!inside && At(x, y) != kMarker) ++count;
      }
    return count;
  }

  // Bounding box of pixels differing from value; empty when there are none.
  RECT Bounds(uint32_t value) {
    RECT box = {width, height, 0, 0};
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (At(x, y) != value) {
          box.left = std::min<LONG>(box.left, x);
          box.top = std::min<LONG>(box.top, y);
          box.right = std::max<LONG>(box.right, x + 1);
          box.bottom = std::max<LONG>(box.bottom, y + 1);
        }
    if (box.right <= box.left) box = {0, 0, 0, 0};
    return box;
  }
};

#endif
