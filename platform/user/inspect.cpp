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

void PresentNow() { PresentDirty(); }

}  // namespace user
