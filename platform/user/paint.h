// Painting internals: update regions, top-level pixel buffers, window DCs and
// presenting finished frames through the backend.
#ifndef PLATFORM_USER_PAINT_H
#define PLATFORM_USER_PAINT_H

#include <vector>

#include "window.h"

namespace user {

// Adds rect (window coordinates; null: the whole window) to w's update
// region. erase asks for WM_ERASEBKGND at BeginPaint, frame for WM_NCPAINT.
void AddUpdate(Window* w, const RECT* rect, bool erase, bool frame);
// The same for w and, where they meet rect, all its descendants.
void AddUpdateTree(Window* w, const RECT* rect, bool erase, bool frame);
// An area of parent's client (client coordinates) that a child no longer
// covers: the parent and the other children there repaint, with erase.
void Expose(Window* parent, const RECT& clientArea, const Window* except);
// Only the non-client frame needs drawing (WM_NCPAINT at the next paint).
void AddFrameUpdate(Window* w);
void RemoveUpdate(Window* w, const RECT* rect);  // rect in window coordinates; null: all
bool NeedsPaint(const Window* w);
Window* NextWindowToPaint();  // parents before children, top-level windows in z-order
bool AnyPaintPending();

// Top-level pixel buffers.
void CreateSurface(Window* top);
void ResizeSurface(Window* top);
void DestroySurface(Window* top);
void MarkDirty(Window* w);
// Presents every changed buffer of a visible top-level window once.
void PresentDirty();

// A DC drawing into w's pixels: the client area (or the whole window), clipped
// to what of w is visible, minus its visible children and the siblings above
// it (and above each ancestor). limit, in window coordinates, narrows it further.
HDC OpenDC(Window* w, bool wholeWindow, const std::vector<RECT>* limit);
void CloseDC(HDC dc);
// The visible part of w (window coordinates of its top-level's pixels).
std::vector<RECT> VisibleRects(Window* w, bool wholeWindow);
Window* WindowOfDC(HDC dc);
bool IsOpenWindowDC(HDC dc);
// Window DCs of a window that is going away or whose pixels moved draw nowhere.
void DetachDCs(Window* w);

// Sends WM_NCPAINT now when the frame needs it.
void PaintFrameIfPending(Window* w);

}  // namespace user

#endif
