// Window scroll bars: their calls, drawing, and the tracking loop that turns
// presses and drags into WM_HSCROLL / WM_VSCROLL.
#include "scrollbar.h"

#include <algorithm>

#include "paint.h"
#include "region.h"

namespace user {
namespace scrollbar {
namespace {

enum class Part { None, LineUp, PageUp, Thumb, PageDown, LineDown };

// Win32's first auto-repeat comes after a pause, then steadily.
constexpr UINT kRepeatDelay = 400;
constexpr UINT kRepeatInterval = 50;
constexpr UINT_PTR kRepeatTimer = 0xFFF0;

ScrollBar& BarOf(Window* w, int bar) { return bar == SB_VERT ? w->vscroll : w->hscroll; }

bool Shown(const Window* w, int bar) { return (w->style & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) != 0; }

// The bar laid out along its own axis: where the arrows end and the thumb is.
struct Layout {
  RECT rect;
  bool vertical;
  int length;     // along the axis
  int arrow;      // each arrow's length
  int thumbSize;  // 0: no thumb
  int thumbStart; // from the bar's start
};

Layout LayoutOf(Window* w, int bar) {
  Layout l;
  l.rect = BarRect(w, bar);
  l.vertical = bar == SB_VERT;
  l.length = l.vertical ? l.rect.bottom - l.rect.top : l.rect.right - l.rect.left;
  int thickness = l.vertical ? l.rect.right - l.rect.left : l.rect.bottom - l.rect.top;
  l.arrow = std::min(thickness, l.length / 2);
  int trough = l.length - 2 * l.arrow;
  const ScrollBar& sb = BarOf(w, bar);
  l.thumbSize = sb.max > sb.min && trough >= thickness ? thickness : 0;
  l.thumbStart = l.arrow;
  if (l.thumbSize) {
    int pos = sb.tracking ? sb.trackPos : sb.pos;
    long long span = trough - l.thumbSize;
    l.thumbStart = l.arrow + int(span * (pos - sb.min) / ((long long)(sb.max) - sb.min));
  }
  return l;
}

// A part's rectangle in window coordinates.
RECT PartRect(const Layout& l, Part part) {
  int from = 0, to = 0;
  switch (part) {
    case Part::LineUp: from = 0; to = l.arrow; break;
    case Part::LineDown: from = l.length - l.arrow; to = l.length; break;
    case Part::Thumb: from = l.thumbStart; to = l.thumbStart + l.thumbSize; break;
    case Part::PageUp: from = l.arrow; to = l.thumbSize ? l.thumbStart : l.length - l.arrow; break;
    case Part::PageDown: from = l.thumbSize ? l.thumbStart + l.thumbSize : l.length - l.arrow; to = l.length - l.arrow; break;
    default: return {0, 0, 0, 0};
  }
  if (l.vertical) return {l.rect.left, l.rect.top + from, l.rect.right, l.rect.top + to};
  return {l.rect.left + from, l.rect.top, l.rect.left + to, l.rect.bottom};
}

Part PartAt(const Layout& l, POINT windowPoint) {
  for (Part p : {Part::LineUp, Part::LineDown, Part::Thumb, Part::PageUp, Part::PageDown}) {
    RECT r = PartRect(l, p);
    if (windowPoint.x >= r.left && windowPoint.x < r.right && windowPoint.y >= r.top && windowPoint.y < r.bottom)
      return p;
  }
  return Part::None;
}

void Fill(HDC dc, int left, int top, int right, int bottom, int color) {
  RECT r = {left, top, right, bottom};
  if (!region::Empty(r)) FillRect(dc, &r, GetSysColorBrush(color));
}

// A raised button face (arrows, thumb) or a pressed one.
void DrawButton(HDC dc, RECT r, bool pressed) {
  if (pressed) {
    Fill(dc, r.left, r.top, r.right, r.bottom, COLOR_BTNSHADOW);
    Fill(dc, r.left + 1, r.top + 1, r.right - 1, r.bottom - 1, COLOR_BTNFACE);
    return;
  }
  Fill(dc, r.left, r.top, r.right, r.bottom, COLOR_3DDKSHADOW);
  Fill(dc, r.left, r.top, r.right - 1, r.bottom - 1, COLOR_3DLIGHT);
  Fill(dc, r.left + 1, r.top + 1, r.right - 1, r.bottom - 1, COLOR_BTNSHADOW);
  Fill(dc, r.left + 1, r.top + 1, r.right - 2, r.bottom - 2, COLOR_BTNHIGHLIGHT);
  Fill(dc, r.left + 2, r.top + 2, r.right - 2, r.bottom - 2, COLOR_BTNFACE);
}

// The arrow glyph: a small triangle pointing away from the bar's middle.
void DrawArrow(HDC dc, RECT r, bool vertical, bool towardsStart, bool pressed) {
  int w = r.right - r.left, h = r.bottom - r.top;
  int size = std::max(2, std::min(w, h) / 4);  // rows of the triangle
  int shift = pressed ? 1 : 0;
  int cx = r.left + w / 2 + shift, cy = r.top + h / 2 + shift;
  for (int i = 0; i < size; ++i) {
    int half = towardsStart ? i : size - 1 - i;
    if (vertical) {
      int y = cy - size / 2 + i;
      Fill(dc, cx - half - 1, y, cx + half, y + 1, COLOR_BTNTEXT);
    } else {
      int x = cx - size / 2 + i;
      Fill(dc, x, cy - half - 1, x + 1, cy + half, COLOR_BTNTEXT);
    }
  }
}

void DrawBar(Window* w, int bar, HDC dc, Part pressed) {
  if (!Shown(w, bar)) return;
  Layout l = LayoutOf(w, bar);
  if (region::Empty(l.rect)) return;
  RECT up = PartRect(l, Part::LineUp), down = PartRect(l, Part::LineDown);
  RECT trough = l.vertical ? RECT{l.rect.left, up.bottom, l.rect.right, down.top}
                           : RECT{up.right, l.rect.top, down.left, l.rect.bottom};
  Fill(dc, trough.left, trough.top, trough.right, trough.bottom, COLOR_SCROLLBAR);
  if (pressed == Part::PageUp || pressed == Part::PageDown) {
    RECT p = PartRect(l, pressed);
    Fill(dc, p.left, p.top, p.right, p.bottom, COLOR_3DDKSHADOW);
  }
  DrawButton(dc, up, pressed == Part::LineUp);
  DrawArrow(dc, up, l.vertical, true, pressed == Part::LineUp);
  DrawButton(dc, down, pressed == Part::LineDown);
  DrawArrow(dc, down, l.vertical, false, pressed == Part::LineDown);
  if (l.thumbSize) DrawButton(dc, PartRect(l, Part::Thumb), false);
}

void RedrawNow(Window* w, int bar, Part pressed) {
  if (!IsVisibleChain(w) || !Shown(w, bar)) return;
  HDC dc = OpenDC(w, true, nullptr);
  DrawBar(w, bar, dc, pressed);
  CloseDC(dc);
}

int Along(const Layout& l, POINT windowPoint) {
  return l.vertical ? windowPoint.y - l.rect.top : windowPoint.x - l.rect.left;
}

POINT ToWindow(Window* w, POINT screen) {
  RECT r = ScreenRect(w);
  return {screen.x - r.left, screen.y - r.top};
}

WPARAM CodeOf(Part part) {
  switch (part) {
    case Part::LineUp: return SB_LINEUP;
    case Part::LineDown: return SB_LINEDOWN;
    case Part::PageUp: return SB_PAGEUP;
    case Part::PageDown: return SB_PAGEDOWN;
    default: return SB_ENDSCROLL;
  }
}

}  // namespace

RECT BarRect(const Window* w, int bar) {
  if (!Shown(w, bar)) return {0, 0, 0, 0};
  const RECT& c = w->client;
  if (bar == SB_VERT) return {c.right, c.top, c.right + GetSystemMetrics(SM_CXVSCROLL), c.bottom};
  return {c.left, c.bottom, c.right, c.bottom + GetSystemMetrics(SM_CYHSCROLL)};
}

RECT CornerRect(const Window* w) {
  if (!Shown(w, SB_VERT) || !Shown(w, SB_HORZ)) return {0, 0, 0, 0};
  const RECT& c = w->client;
  return {c.right, c.bottom, c.right + GetSystemMetrics(SM_CXVSCROLL), c.bottom + GetSystemMetrics(SM_CYHSCROLL)};
}

void Draw(Window* w, HDC dc) {
  DrawBar(w, SB_HORZ, dc, Part::None);
  DrawBar(w, SB_VERT, dc, Part::None);
  RECT corner = CornerRect(w);
  if (!region::Empty(corner)) FillRect(dc, &corner, GetSysColorBrush(COLOR_BTNFACE));
}

void Redraw(Window* w, int bar) { RedrawNow(w, bar, Part::None); }

void Track(Window* w, int bar, POINT screen) {
  HWND handle = w->handle;
  UINT message = bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
  Layout l = LayoutOf(w, bar);
  Part part = PartAt(l, ToWindow(w, screen));
  if (part == Part::None) return;
  ScrollBar& sb = BarOf(w, bar);
  int grab = Along(l, ToWindow(w, screen)) - l.thumbStart;
  SetCapture(handle);
  if (part == Part::Thumb) {
    sb.tracking = true;
    sb.trackPos = sb.pos;
  } else {
    RedrawNow(w, bar, part);
    Send(w, message, CodeOf(part), 0);
    if (!Find(handle)) return;
    SetTimer(handle, kRepeatTimer, kRepeatDelay, nullptr);
  }
  POINT mouse = screen;
  MSG msg;
  bool quit = false;
  for (;;) {
    if (!GetMessageA(&msg, nullptr, 0, 0)) {
      quit = true;
      break;
    }
    if (!Find(handle) || GetCapture() != handle) break;
    if (msg.hwnd == handle && msg.message == WM_LBUTTONUP) break;
    if (msg.hwnd == handle && msg.message == WM_MOUSEMOVE) {
      mouse = msg.pt;
      if (part == Part::Thumb) {
        Layout now = LayoutOf(w, bar);
        int trough = now.length - 2 * now.arrow - now.thumbSize;
        int start = Along(now, ToWindow(w, mouse)) - grab - now.arrow;
        start = std::max(0, std::min(start, trough));
        int pos = trough > 0 ? sb.min + int(((long long)(start) * ((long long)(sb.max) - sb.min) + trough / 2) / trough)
                             : sb.min;
        if (pos != sb.trackPos) {
          sb.trackPos = pos;
          RedrawNow(w, bar, Part::None);
          Send(w, message, MAKEWPARAM(SB_THUMBTRACK, pos), 0);
          if (!Find(handle)) break;
        }
      }
      continue;
    }
    if (msg.hwnd == handle && msg.message == WM_TIMER && msg.wParam == kRepeatTimer) {
      SetTimer(handle, kRepeatTimer, kRepeatInterval, nullptr);
      // Repeats only while the pointer stays on the part that was pressed.
      if (PartAt(LayoutOf(w, bar), ToWindow(w, mouse)) == part) {
        Send(w, message, CodeOf(part), 0);
        if (!Find(handle)) break;
      }
      continue;
    }
    if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  if (Find(handle)) {
    KillTimer(handle, kRepeatTimer);
    if (part == Part::Thumb) {
      int pos = sb.trackPos;
      Send(w, message, MAKEWPARAM(SB_THUMBPOSITION, pos), 0);
      if (Find(handle)) sb.tracking = false;
    }
    if (Find(handle)) Send(w, message, SB_ENDSCROLL, 0);
    if (Find(handle)) {
      if (GetCapture() == handle) ReleaseCapture();
      RedrawNow(w, bar, Part::None);
    }
  }
  if (quit) PostQuitMessage(int(msg.wParam));
}

}  // namespace scrollbar
}  // namespace user

using namespace user;

static Window* BarWindow(HWND window, int bar) {
  Window* w = Lookup(window);
  if (!w) return nullptr;
  if (bar != SB_HORZ && bar != SB_VERT) {
    // FIXME: scroll bar controls (SB_CTL) are not provided.
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return w;
}

int SetScrollPos(HWND window, int bar, int position, BOOL redraw) {
  Window* w = BarWindow(window, bar);
  if (!w) return 0;
  ScrollBar& sb = bar == SB_VERT ? w->vscroll : w->hscroll;
  int old = sb.pos;
  sb.pos = std::max(sb.min, std::min(position, sb.max));
  if (redraw) scrollbar::Redraw(w, bar);
  return old;
}

int GetScrollPos(HWND window, int bar) {
  Window* w = BarWindow(window, bar);
  if (!w) return 0;
  return bar == SB_VERT ? w->vscroll.pos : w->hscroll.pos;
}

BOOL SetScrollRange(HWND window, int bar, int minPosition, int maxPosition, BOOL redraw) {
  Window* w = BarWindow(window, bar);
  if (!w) return FALSE;
  if ((long long)maxPosition - minPosition > 0x7FFFFFFF || maxPosition < minPosition) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ScrollBar& sb = bar == SB_VERT ? w->vscroll : w->hscroll;
  sb.min = minPosition;
  sb.max = maxPosition;
  sb.pos = std::max(sb.min, std::min(sb.pos, sb.max));
  // A window scroll bar shows while its range is not empty; showing or
  // hiding it resizes the client area, and WM_SIZE follows.
  DWORD flag = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
  bool show = minPosition != maxPosition;
  if (show != ((w->style & flag) != 0)) {
    if (show)
      w->style |= flag;
    else
      w->style &= ~flag;
    RecalcFrame(w);
  } else if (redraw) {
    scrollbar::Redraw(w, bar);
  }
  return TRUE;
}

BOOL GetScrollRange(HWND window, int bar, LPINT minPosition, LPINT maxPosition) {
  Window* w = BarWindow(window, bar);
  if (!w || !minPosition || !maxPosition) return FALSE;
  const ScrollBar& sb = bar == SB_VERT ? w->vscroll : w->hscroll;
  *minPosition = sb.min;
  *maxPosition = sb.max;
  return TRUE;
}

BOOL ShowScrollBar(HWND window, int bar, BOOL show) {
  Window* w = Lookup(window);
  if (!w) return FALSE;
  DWORD flags = bar == SB_HORZ ? WS_HSCROLL : bar == SB_VERT ? WS_VSCROLL : bar == SB_BOTH ? WS_HSCROLL | WS_VSCROLL : 0;
  if (!flags) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DWORD style = show ? (w->style | flags) : (w->style & ~flags);
  if (style != w->style) {
    w->style = style;
    RecalcFrame(w);
  }
  return TRUE;
}
