// Cursors and icons behind HCURSOR / HICON (handles::Kind::Cursor).
#ifndef PLATFORM_CURSOR_H
#define PLATFORM_CURSOR_H

#include <cstdint>
#include <vector>

#include "backend.h"

namespace cursors {

struct Cursor {
  int width = 0;
  int height = 0;
  int hotX = 0;
  int hotY = 0;
  // 0xAARRGGBB top-down; an inverting pixel of a monochrome cursor is 0x01000000.
  std::vector<uint32_t> pixels;
  bool shared = false;  // system and resource cursors are never freed
  bool systemArrow = false;

  backend::CursorImage Image() const {
    backend::CursorImage image;
    image.width = width;
    image.height = height;
    image.hotX = hotX;
    image.hotY = hotY;
    image.pixels = pixels.data();
    return image;
  }
};

}  // namespace cursors

#endif
