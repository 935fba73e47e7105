// Window rectangles and coordinate conversions: where a window is on the
// screen, and which window is under a point.
#include "window.h"

using namespace user;

BOOL GetClientRect(HWND window, LPRECT rect) {
  Window* w = Lookup(window);
  if (!w) return FALSE;
  if (!rect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *rect = {0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
  return TRUE;
}

BOOL GetWindowRect(HWND window, LPRECT rect) {
  Window* w = Lookup(window);
  if (!w) return FALSE;
  if (!rect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *rect = ScreenRect(w);
  return TRUE;
}

BOOL ClientToScreen(HWND window, LPPOINT point) {
  Window* w = Lookup(window);
  if (!w || !point) return FALSE;
  POINT o = ClientOrigin(w);
  point->x += o.x;
  point->y += o.y;
  return TRUE;
}

BOOL ScreenToClient(HWND window, LPPOINT point) {
  Window* w = Lookup(window);
  if (!w || !point) return FALSE;
  POINT o = ClientOrigin(w);
  point->x -= o.x;
  point->y -= o.y;
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  Window* a = from ? Lookup(from) : Desktop();
  Window* b = to ? Lookup(to) : Desktop();
  if (!a || !b) return 0;
  POINT oa = ClientOrigin(a), ob = ClientOrigin(b);
  int dx = oa.x - ob.x, dy = oa.y - ob.y;
  SetLastError(0);
  if (points)
    for (UINT i = 0; i < count; ++i) {
      points[i].x += dx;
      points[i].y += dy;
    }
  WORD low = WORD(dx), high = WORD(dy);
  return MAKELONG(low, high);
}

static bool Contains(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

HWND WindowFromPoint(POINT point) {
  Window* desktop = Desktop();
  for (Window* top : desktop->children) {
    if (!(top->style & WS_VISIBLE) || top->minimized || !Contains(ScreenRect(top), point)) continue;
    Window* w = top;
    // Down through the visible children under the point; disabled ones count.
    for (bool descended = true; descended;) {
      descended = false;
      if (!Contains(ClientScreenRect(w), point)) break;
      for (Window* child : w->children) {
        if ((child->style & WS_VISIBLE) && Contains(ScreenRect(child), point)) {
          w = child;
          descended = true;
          break;
        }
      }
    }
    return w->handle;
  }
  return nullptr;
}

HWND ChildWindowFromPoint(HWND parent, POINT point) {
  Window* p = Lookup(parent);
  if (!p) return nullptr;
  RECT client = {0, 0, p->client.right - p->client.left, p->client.bottom - p->client.top};
  if (p != Desktop() && !Contains(client, point)) return nullptr;
  POINT origin = ClientOrigin(p);
  POINT screen = {point.x + origin.x, point.y + origin.y};
  for (Window* child : p->children)
    if ((child->style & WS_VISIBLE) && Contains(ScreenRect(child), screen)) return child->handle;
  return p->handle;
}
