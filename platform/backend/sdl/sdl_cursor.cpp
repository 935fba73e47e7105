#include "sdl_cursor.h"

#include <algorithm>
#include <cstring>

namespace sdlbackend {
namespace {

constexpr uint32_t kInverting = 0x01000000;
// The layer sets the cursor on every mouse move; a handful of images is all a
// program uses, so the cache only needs a bound against misuse.
constexpr size_t kMaxCached = 32;

bool Matches(const CachedCursor& entry, const backend::CursorImage& image) {
  return entry.width == image.width && entry.height == image.height && entry.hotX == image.hotX &&
         entry.hotY == image.hotY &&
         std::memcmp(entry.pixels.data(), image.pixels, entry.pixels.size() * sizeof(uint32_t)) == 0;
}

}  // namespace

std::vector<uint32_t> ShownCursorPixels(const backend::CursorImage& image) {
  int w = image.width, h = image.height;
  std::vector<uint32_t> shown(image.pixels, image.pixels + size_t(w) * size_t(h));
  // SDL cannot invert the screen: an inverting pixel shows the pixel under it
  // (the crosshair's hollow centre), and a white rim keeps an inverting shape
  // visible on dark and light screens alike.
  for (uint32_t& p : shown)
    if (p == kInverting) p = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if ((shown[size_t(y) * w + x] >> 24) != 0 || image.pixels[size_t(y) * w + x] == kInverting) continue;
      bool nextToInverting = (x > 0 && image.pixels[size_t(y) * w + x - 1] == kInverting) ||
                             (x + 1 < w && image.pixels[size_t(y) * w + x + 1] == kInverting) ||
                             (y > 0 && image.pixels[size_t(y - 1) * w + x] == kInverting) ||
                             (y + 1 < h && image.pixels[size_t(y + 1) * w + x] == kInverting);
      if (nextToInverting) shown[size_t(y) * w + x] = 0xFFFFFFFF;
    }
  }
  return shown;
}

SDL_Cursor* CursorFor(CursorCache* cache, const backend::CursorImage* image) {
  if (!image || !image->pixels || image->width <= 0 || image->height <= 0) {
    if (!cache->arrow) cache->arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    return cache->arrow ? cache->arrow : SDL_GetDefaultCursor();
  }
  for (auto it = cache->entries.begin(); it != cache->entries.end(); ++it) {
    if (Matches(*it, *image)) {
      std::rotate(it, it + 1, cache->entries.end());  // most recently used last
      return cache->entries.back().cursor;
    }
  }

  std::vector<uint32_t> shown = ShownCursorPixels(*image);
  SDL_Surface* surface = SDL_CreateRGBSurfaceFrom(shown.data(), image->width, image->height, 32, image->width * 4,
                                                  0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
  if (!surface) return nullptr;
  SDL_Cursor* cursor = SDL_CreateColorCursor(surface, image->hotX, image->hotY);
  SDL_FreeSurface(surface);
  if (!cursor) return nullptr;

  if (cache->entries.size() >= kMaxCached) {
    // The least recently used one; the cursor on screen is the last entry.
    SDL_FreeCursor(cache->entries.front().cursor);
    cache->entries.erase(cache->entries.begin());
  }
  CachedCursor entry;
  entry.width = image->width;
  entry.height = image->height;
  entry.hotX = image->hotX;
  entry.hotY = image->hotY;
  entry.pixels.assign(image->pixels, image->pixels + size_t(image->width) * size_t(image->height));
  entry.cursor = cursor;
  cache->entries.push_back(std::move(entry));
  return cursor;
}

void FreeCursors(CursorCache* cache) {
  for (CachedCursor& entry : cache->entries) SDL_FreeCursor(entry.cursor);
  cache->entries.clear();
  if (cache->arrow) SDL_FreeCursor(cache->arrow);
  cache->arrow = nullptr;
}

}  // namespace sdlbackend
