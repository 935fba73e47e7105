// Default non-client drawing and hit-testing (DefWindowProcA's WM_NCPAINT
// and WM_NCHITTEST).
#ifndef PLATFORM_USER_NONCLIENT_H
#define PLATFORM_USER_NONCLIENT_H

#include "window.h"

namespace user {

// The menu bar in window coordinates, empty for none.
RECT MenuBarRect(const Window* w);
void PaintNonClient(Window* w);
LRESULT HitTest(Window* w, POINT screen);

}  // namespace user

#endif
