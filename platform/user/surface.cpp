// Top-level pixel buffers, the window DCs that draw into them, and
// presenting finished frames through the backend.
#include <algorithm>

#include "cursor.h"
#include "focus.h"
#include "gdi_internal.h"
#include "handles.h"
#include "paint.h"
#include "region.h"
#include "window.h"

namespace user {
namespace {

struct OpenWindowDC {
  HDC dc;
  HWND window;
  HWND top;
};

std::vector<OpenWindowDC>& openDCs() {
  static std::vector<OpenWindowDC> list;
  return list;
}

// Where a DC draws when its window has no pixels: one pixel nothing reaches.
uint32_t nowhere[1];
const RECT kNothing = {0, 0, 0, 0};

void PointNowhere(HDC dc) {
  gdi::DC* d = gdi::LookupDC(dc);
  if (!d) return;
  d->pixels = nowhere;
  d->width = d->height = d->stride = 1;
  d->clipped = true;
  d->clip.assign(1, kNothing);
}

void SetHostIcon(Window* top) {
  HICON icon = top->windowClass->iconSmall ? top->windowClass->iconSmall : top->windowClass->icon;
  auto* c = handles::As<cursors::Cursor>(icon, handles::Kind::Cursor);
  if (c && !c->pixels.empty()) backend::Get().SetIcon(top->surface->host, c->pixels.data(), c->width, c->height);
}

}  // namespace

backend::SurfaceStyle HostStyleOf(const Window* top) {
  backend::SurfaceStyle style;
  // Captionless popups (menus, lists) are the layer's own to draw and place.
  style.popup = (top->style & WS_POPUP) && (top->style & WS_CAPTION) != WS_CAPTION;
  if (style.popup) return style;
  style.resizable = (top->style & WS_THICKFRAME) != 0;
  // Win32 shows the caption's buttons only with a system menu.
  bool systemMenu = (top->style & WS_SYSMENU) != 0;
  style.closeBox = systemMenu;
  style.minimizeBox = systemMenu && (top->style & WS_MINIMIZEBOX);
  style.maximizeBox = systemMenu && (top->style & WS_MAXIMIZEBOX);
  return style;
}

void CreateSurface(Window* top) {
  top->surface = std::make_unique<TopSurface>();
  TopSurface& s = *top->surface;
  s.width = std::max(0, int(top->rect.right - top->rect.left));
  s.height = std::max(0, int(top->rect.bottom - top->rect.top));
  s.pixels.assign(size_t(s.width) * size_t(s.height), 0x00FFFFFF);
  backend::Surface* owner = top->owner && top->owner->surface ? top->owner->surface->host : nullptr;
  s.host = backend::Get().Create(top->rect.left, top->rect.top, s.width, s.height, HostStyleOf(top), owner);
  if (s.host) SetHostIcon(top);
  if (s.host && (top->style & WS_DISABLED)) backend::Get().SetEnabled(s.host, false);
}

void ResizeSurface(Window* top) {
  if (!top->surface) return;
  TopSurface& s = *top->surface;
  int width = std::max(0, int(top->rect.right - top->rect.left));
  int height = std::max(0, int(top->rect.bottom - top->rect.top));
  if (width == s.width && height == s.height) return;
  // DCs still open draw nowhere rather than into freed pixels.
  for (const OpenWindowDC& o : openDCs())
    if (o.top == top->handle) PointNowhere(o.dc);
  s.width = width;
  s.height = height;
  s.pixels.assign(size_t(width) * size_t(height), 0x00FFFFFF);
  s.dirty = true;
}

void DestroySurface(Window* top) {
  if (!top->surface) return;
  for (const OpenWindowDC& o : openDCs())
    if (o.top == top->handle) PointNowhere(o.dc);
  if (top->surface->host) backend::Get().Destroy(top->surface->host);
  top->surface.reset();
}

void MarkDirty(Window* w) {
  Window* top = TopLevelOf(w);
  if (top && top->surface) top->surface->dirty = true;
}

void PresentDirty() {
  for (Window* top : Desktop()->children) {
    TopSurface* s = top->surface.get();
    if (!s || !s->host || !(top->style & WS_VISIBLE) || top->minimized) continue;
    if (s->dirty || !s->hostVisible) {
      backend::Get().Present(s->host, s->pixels.data(), s->width, s->height, s->width);
      s->dirty = false;
    }
    if (!s->hostVisible) {
      // Shown only once its first frame is finished, so nothing half-drawn appears.
      backend::Get().Show(s->host, true);
      s->hostVisible = true;
      if (state().active == top) {
        FocusHost(top);
        BringToTop(top);
      }
    }
  }
}

std::vector<RECT> VisibleRects(Window* w, bool wholeWindow) {
  region::Rects rects;
  Window* top = TopLevelOf(w);
  if (!top || top == Desktop() || !top->surface || top->minimized || !IsVisibleChain(w)) return rects;
  POINT o = OriginInTop(w);
  RECT own = wholeWindow ? RECT{o.x, o.y, o.x + (w->rect.right - w->rect.left), o.y + (w->rect.bottom - w->rect.top)}
                         : RECT{o.x + w->client.left, o.y + w->client.top, o.x + w->client.right,
                                o.y + w->client.bottom};
  rects.push_back(own);
  region::Intersect(rects, {0, 0, top->surface->width, top->surface->height});
  // Inside every ancestor's client area, and below the siblings above it.
  for (Window* x = w; x != top; x = x->parent) {
    Window* p = x->parent;
    POINT po = OriginInTop(p);
    region::Intersect(rects, {po.x + p->client.left, po.y + p->client.top, po.x + p->client.right,
                              po.y + p->client.bottom});
    for (Window* sibling : p->children) {
      if (sibling == x) break;
      // A WS_EX_TRANSPARENT sibling (a group box) lets the ones beneath show.
      if (!(sibling->style & WS_VISIBLE) || (sibling->exStyle & WS_EX_TRANSPARENT)) continue;
      POINT so = OriginInTop(sibling);
      region::Subtract(rects, {so.x, so.y, so.x + (sibling->rect.right - sibling->rect.left),
                               so.y + (sibling->rect.bottom - sibling->rect.top)});
    }
  }
  // A window never paints over its children, except transparent ones,
  // which paint over whatever their parent painted beneath them.
  for (Window* child : w->children) {
    if (!(child->style & WS_VISIBLE) || (child->exStyle & WS_EX_TRANSPARENT)) continue;
    POINT co = OriginInTop(child);
    region::Subtract(rects, {co.x, co.y, co.x + (child->rect.right - child->rect.left),
                             co.y + (child->rect.bottom - child->rect.top)});
  }
  return rects;
}

HDC OpenDC(Window* w, bool wholeWindow, const std::vector<RECT>* limit) {
  Window* top = TopLevelOf(w);
  std::vector<RECT> clip = VisibleRects(w, wholeWindow);
  POINT o = w == Desktop() ? POINT{0, 0} : OriginInTop(w);
  if (limit) {
    region::Rects allowed = *limit;
    region::Offset(allowed, o.x, o.y);
    region::Rects narrowed;
    for (const RECT& a : allowed)
      for (const RECT& c : clip) {
        RECT i = region::Intersection(a, c);
        if (!region::Empty(i)) narrowed.push_back(i);
      }
    clip.swap(narrowed);
  }
  if (!wholeWindow) {
    o.x += w->client.left;
    o.y += w->client.top;
  }
  HDC dc;
  TopSurface* s = top && top != Desktop() ? top->surface.get() : nullptr;
  if (clip.empty()) clip.push_back(kNothing);
  if (s && s->width > 0 && s->height > 0) {
    dc = gdi::CreateTargetDC(s->pixels.data(), s->width, s->height, s->width, o.x, o.y, clip.data(),
                             int(clip.size()), w->handle);
  } else {
    dc = gdi::CreateTargetDC(nowhere, 1, 1, 1, 0, 0, &kNothing, 1, w->handle);
  }
  if (dc) openDCs().push_back({dc, w->handle, top ? top->handle : nullptr});
  return dc;
}

void CloseDC(HDC dc) {
  auto& list = openDCs();
  auto it = std::find_if(list.begin(), list.end(), [dc](const OpenWindowDC& o) { return o.dc == dc; });
  if (it == list.end()) return;
  if (Window* w = Find(it->window)) MarkDirty(w);
  list.erase(it);
  gdi::DeleteTargetDC(dc);
}

Window* WindowOfDC(HDC dc) {
  for (const OpenWindowDC& o : openDCs())
    if (o.dc == dc) return Find(o.window);
  return nullptr;
}

bool IsOpenWindowDC(HDC dc) {
  for (const OpenWindowDC& o : openDCs())
    if (o.dc == dc) return true;
  return false;
}

void DetachDCs(Window* w) {
  for (const OpenWindowDC& o : openDCs())
    if (o.window == w->handle) PointNowhere(o.dc);
}

}  // namespace user
