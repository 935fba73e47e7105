// What the headless test API reads from the window manager.
#ifndef PLATFORM_USER_INSPECT_H
#define PLATFORM_USER_INSPECT_H

#include <windows.h>

#include "backend.h"

namespace user {

// The host surface showing window, and window's rectangle inside it.
backend::Surface* HostSurfaceOf(HWND window, RECT* windowInSurface);
// The top-level window a host surface shows, or null.
HWND WindowOfSurface(backend::Surface* surface);
// The cursor the user sees; null for the system arrow.
HCURSOR VisibleCursor();
// Presents every changed top-level buffer now.
void PresentNow();

}  // namespace user

#endif
