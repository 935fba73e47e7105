// Cursors for the SDL backend: the layer's cursor images as SDL colour
// cursors, each image converted once.
#ifndef PLATFORM_BACKEND_SDL_CURSOR_H
#define PLATFORM_BACKEND_SDL_CURSOR_H

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "backend.h"

namespace sdlbackend {

// ARGB pixels SDL can show: an inverting pixel (which a colour cursor cannot
// do) becomes black, and the clear pixels next to it white, so it stays
// visible on dark and light backgrounds alike.
std::vector<uint32_t> ShownCursorPixels(const backend::CursorImage& image);

struct CachedCursor {
  int width = 0, height = 0, hotX = 0, hotY = 0;
  std::vector<uint32_t> pixels;  // the image as given
  SDL_Cursor* cursor = nullptr;
};

struct CursorCache {
  std::vector<CachedCursor> entries;
  SDL_Cursor* arrow = nullptr;
};

// The SDL cursor for image (null image: the system arrow); null if SDL has none.
SDL_Cursor* CursorFor(CursorCache* cache, const backend::CursorImage* image);
void FreeCursors(CursorCache* cache);

}  // namespace sdlbackend

#endif
