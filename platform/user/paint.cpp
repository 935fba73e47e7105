// Update regions and the painting calls: invalidation, WM_PAINT,
// BeginPaint/EndPaint and window DCs.
#include "paint.h"

#include "region.h"
#include "window.h"

namespace user {
namespace {

RECT WholeWindow(const Window* w) { return {0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top}; }

bool Painted(const Window* w) {
  Window* top = TopLevelOf(const_cast<Window*>(w));
  return IsVisibleChain(w) && top != Desktop() && !top->minimized;
}

Window* FirstToPaint(Window* w) {
  if (!(w->style & WS_VISIBLE)) return nullptr;
  if (w->parent && NeedsPaint(w)) return w;
  for (Window* child : w->children)
    if (Window* found = FirstToPaint(child)) return found;
  return nullptr;
}

// A client-coordinates rectangle (null: the whole client) in window coordinates.
RECT ClientToWindow(const Window* w, const RECT* rect) {
  if (!rect) return w->client;
  RECT r = *rect;
  r.left += w->client.left;
  r.right += w->client.left;
  r.top += w->client.top;
  r.bottom += w->client.top;
  return r;
}

}  // namespace

void AddUpdate(Window* w, const RECT* rect, bool erase, bool frame) {
  if (!w->parent || !Painted(w)) return;
  RECT r = rect ? region::Intersection(*rect, WholeWindow(w)) : WholeWindow(w);
  if (region::Empty(r)) return;
  RECT inClient = region::Intersection(r, w->client);
  if (!region::Empty(inClient)) {
    region::Add(w->update, inClient);
    if (erase) w->erasePending = true;
  }
  bool reachesFrame = r.left < w->client.left || r.top < w->client.top || r.right > w->client.right ||
                      r.bottom > w->client.bottom;
  if (frame && reachesFrame) w->framePending = true;
  // What the parent repaints beneath a transparent child covers it: the
  // child paints again after it.
  for (Window* child : w->children) {
    if (!(child->style & WS_VISIBLE) || !(child->exStyle & WS_EX_TRANSPARENT)) continue;
    RECT c = {child->rect.left + w->client.left, child->rect.top + w->client.top, child->rect.right + w->client.left,
              child->rect.bottom + w->client.top};
    RECT part = region::Intersection(inClient, c);
    if (region::Empty(part)) continue;
    RECT local = {part.left - c.left, part.top - c.top, part.right - c.left, part.bottom - c.top};
    AddUpdate(child, &local, erase, true);
  }
}

void AddFrameUpdate(Window* w) {
  if (w->parent && Painted(w)) w->framePending = true;
}

void AddUpdateTree(Window* w, const RECT* rect, bool erase, bool frame) {
  AddUpdate(w, rect, erase, frame);
  for (Window* child : w->children) {
    if (!(child->style & WS_VISIBLE)) continue;
    // The child's rectangle in w's window coordinates.
    RECT c = {child->rect.left + w->client.left, child->rect.top + w->client.top, child->rect.right + w->client.left,
              child->rect.bottom + w->client.top};
    RECT part = rect ? region::Intersection(*rect, c) : c;
    if (region::Empty(part)) continue;
    RECT local = {part.left - c.left, part.top - c.top, part.right - c.left, part.bottom - c.top};
    AddUpdateTree(child, &local, erase, frame);
  }
}

void Expose(Window* parent, const RECT& area, const Window* except) {
  if (!parent || !parent->parent) return;
  RECT inWindow = ClientToWindow(parent, &area);
  AddUpdate(parent, &inWindow, true, false);
  for (Window* child : parent->children) {
    if (child == except || !(child->style & WS_VISIBLE)) continue;
    RECT part = region::Intersection(area, child->rect);
    if (region::Empty(part)) continue;
    RECT local = {part.left - child->rect.left, part.top - child->rect.top, part.right - child->rect.left,
                  part.bottom - child->rect.top};
    AddUpdateTree(child, &local, true, true);
  }
}

void RemoveUpdate(Window* w, const RECT* rect) {
  if (!rect) {
    w->update.clear();
    w->erasePending = false;
    return;
  }
  region::Subtract(w->update, *rect);
  if (w->update.empty()) w->erasePending = false;
}

bool NeedsPaint(const Window* w) { return (!w->update.empty() || w->framePending) && Painted(w); }

Window* NextWindowToPaint() {
  for (Window* top : Desktop()->children)
    if (Window* w = FirstToPaint(top)) return w;
  return nullptr;
}

bool AnyPaintPending() { return NextWindowToPaint() != nullptr; }

void PaintFrameIfPending(Window* w) {
  if (!w->framePending) return;
  w->framePending = false;
  Send(w, WM_NCPAINT, 1, 0);
}

}  // namespace user

using namespace user;

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
  if (!window) {
    // Win32 repaints every window for a null handle.
    for (Window* top : Desktop()->children) AddUpdateTree(top, nullptr, erase, true);
    return TRUE;
  }
  Window* w = Lookup(window);
  if (!w) return FALSE;
  RECT r = ClientToWindow(w, rect);
  r = region::Intersection(r, w->client);
  AddUpdate(w, &r, erase, false);
  return TRUE;
}

BOOL ValidateRect(HWND window, const RECT* rect) {
  Window* w = Lookup(window);
  if (!w) return FALSE;
  if (!rect) {
    RemoveUpdate(w, nullptr);
  } else {
    RECT r = ClientToWindow(w, rect);
    RemoveUpdate(w, &r);
  }
  return TRUE;
}

static void UpdateTree(Window* w, bool children) {
  HWND handle = w->handle;
  if (NeedsPaint(w)) {
    if (w->update.empty())
      PaintFrameIfPending(w);
    else
      Send(w, WM_PAINT, 0, 0);
  }
  if (!children || !Find(handle)) return;
  std::vector<HWND> kids;
  for (Window* child : w->children) kids.push_back(child->handle);
  for (HWND k : kids)
    if (Window* child = Find(k)) UpdateTree(child, true);
}

BOOL UpdateWindow(HWND window) {
  Window* w = Lookup(window);
  if (!w) return FALSE;
  UpdateTree(w, false);
  return TRUE;
}

BOOL RedrawWindow(HWND window, const RECT* update, HRGN region, UINT flags) {
  Window* w = window ? Lookup(window) : Desktop();
  if (!w) return FALSE;
  // FIXME: update regions given as HRGN are taken as the whole window.
  bool whole = !update || region;
  RECT r = whole ? (flags & RDW_FRAME ? RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top}
                                      : w->client)
                 : ClientToWindow(w, update);
  bool children = (flags & RDW_ALLCHILDREN) || w == Desktop();
  if (flags & RDW_INVALIDATE) {
    bool erase = (flags & RDW_ERASE) != 0;
    bool frame = (flags & RDW_FRAME) != 0;
    if (w == Desktop()) {
      for (Window* top : w->children) AddUpdateTree(top, nullptr, erase, frame);
    } else if (children) {
      AddUpdateTree(w, &r, erase, frame);
    } else {
      AddUpdate(w, &r, erase, frame);
    }
  } else if (flags & RDW_VALIDATE) {
    RemoveUpdate(w, whole ? nullptr : &r);
    if (flags & RDW_NOFRAME) w->framePending = false;
  }
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
    if (w == Desktop()) {
      std::vector<HWND> tops;
      for (Window* top : w->children) tops.push_back(top->handle);
      for (HWND t : tops)
        if (Window* top = Find(t)) UpdateTree(top, true);
    } else {
      UpdateTree(w, children);
    }
  }
  return TRUE;
}

BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL erase) {
  Window* w = Lookup(window);
  if (!w) return FALSE;
  RECT b = region::Bounds(w->update);
  if (!w->update.empty()) {
    b.left -= w->client.left;
    b.right -= w->client.left;
    b.top -= w->client.top;
    b.bottom -= w->client.top;
  }
  if (rect) *rect = b;
  return !w->update.empty();
}

HDC BeginPaint(HWND window, LPPAINTSTRUCT paint) {
  Window* w = Lookup(window);
  if (!w) return nullptr;
  if (!paint) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  HWND handle = w->handle;
  PaintFrameIfPending(w);
  if (!Find(handle)) return nullptr;
  std::vector<RECT> area = w->update;
  region::Intersect(area, w->client);
  bool erase = w->erasePending;
  RemoveUpdate(w, nullptr);
  w->inPaint = true;
  HDC dc = OpenDC(w, false, &area);
  *paint = PAINTSTRUCT{};
  paint->hdc = dc;
  RECT b = region::Bounds(area);
  if (!area.empty()) paint->rcPaint = {b.left - w->client.left, b.top - w->client.top, b.right - w->client.left,
                                       b.bottom - w->client.top};
  // fErase tells the program the background is still to be erased: asked
  // for, and not done by WM_ERASEBKGND.
  if (erase && !area.empty()) paint->fErase = Send(w, WM_ERASEBKGND, WPARAM(dc), 0) ? FALSE : TRUE;
  return dc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
  if (!paint) return FALSE;
  if (Window* w = Find(window)) w->inPaint = false;
  if (IsOpenWindowDC(paint->hdc)) CloseDC(paint->hdc);
  return TRUE;
}

HDC GetDC(HWND window) {
  Window* w = window ? Lookup(window) : Desktop();
  if (!w) return nullptr;
  return OpenDC(w, false, nullptr);
}

HDC GetWindowDC(HWND window) {
  Window* w = window ? Lookup(window) : Desktop();
  if (!w) return nullptr;
  return OpenDC(w, true, nullptr);
}

int ReleaseDC(HWND window, HDC dc) {
  if (!IsOpenWindowDC(dc)) return 0;
  CloseDC(dc);
  return 1;
}

HWND WindowFromDC(HDC dc) {
  Window* w = WindowOfDC(dc);
  return w ? w->handle : nullptr;
}
