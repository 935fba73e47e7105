// Window scroll bars (WS_HSCROLL / WS_VSCROLL) in the non-client area.
#ifndef PLATFORM_USER_SCROLLBAR_H
#define PLATFORM_USER_SCROLLBAR_H

#include "window.h"

namespace user {
namespace scrollbar {

// The bar's rectangle in window coordinates; empty when the bar is not shown.
RECT BarRect(const Window* w, int bar);
// The square between two shown bars, or empty.
RECT CornerRect(const Window* w);
// Draws both bars and the corner into a window DC.
void Draw(Window* w, HDC windowDC);
// Draws one bar now, outside any paint (SetScrollPos with redraw).
void Redraw(Window* w, int bar);
// A press on a bar (WM_NCLBUTTONDOWN with HTHSCROLL or HTVSCROLL): runs the
// tracking loop until the button is released.
void Track(Window* w, int bar, POINT screen);

}  // namespace scrollbar
}  // namespace user

#endif
