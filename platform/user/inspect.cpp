#include "inspect.h"

#include "paint.h"
#include "window.h"

namespace user {

backend::Surface* HostSurfaceOf(HWND window, RECT* windowInSurface) {
  Window* w = Find(window);
  if (!w || w == Desktop()) return nullptr;
  Window* top = TopLevelOf(w);
  if (!top->surface) return nullptr;
  if (windowInSurface) {
    POINT o = OriginInTop(w);
    *windowInSurface = {o.x, o.y, o.x + (w->rect.right - w->rect.left), o.y + (w->rect.bottom - w->rect.top)};
  }
  return top->surface->host;
}

HWND WindowOfSurface(backend::Surface* surface) {
  if (!surface) return nullptr;
  for (Window* top : Desktop()->children)
    if (top->surface && top->surface->host == surface) return top->handle;
  return nullptr;
}

void PresentNow() { PresentDirty(); }

}  // namespace user
