// The system menu's Move and Size, carried out by the keyboard as Win32
// does: handed to the host's window manager when it takes them; else a
// loop of the layer's own, in which the arrow keys move the window (or the
// edges Size chose) by 8 pixels, Enter or a click keeps the result and
// Escape puts the window back.
#include "move_size.h"

#include "queue.h"
#include "window.h"

namespace user {
namespace {

constexpr int kStep = 8;  // pixels per arrow key, as Win32's keyboard move

enum Edge { None = 0, Left = 1, Right = 2, Top = 4, Bottom = 8 };

struct Track {
  RECT start;
  RECT now;
  unsigned edges = None;  // Size: the edges the arrows move, chosen by the first ones
};

// Size: the first arrow along an axis picks that side's edge, later ones
// move it; Move: every arrow moves the whole window.
void Arrow(Track* t, UINT vk, bool size) {
  int dx = vk == VK_LEFT ? -kStep : vk == VK_RIGHT ? kStep : 0;
  int dy = vk == VK_UP ? -kStep : vk == VK_DOWN ? kStep : 0;
  if (!size) {
    OffsetRect(&t->now, dx, dy);
    return;
  }
  unsigned axis = dx ? (Left | Right) : (Top | Bottom);
  if (!(t->edges & axis)) {
    t->edges |= vk == VK_LEFT ? Left : vk == VK_RIGHT ? Right : vk == VK_UP ? Top : Bottom;
    return;
  }
  if (t->edges & Left) t->now.left += dx;
  if (t->edges & Right) t->now.right += dx;
  if (t->edges & Top) t->now.top += dy;
  if (t->edges & Bottom) t->now.bottom += dy;
}

void Apply(HWND window, const RECT& r) {
  SetWindowPos(window, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool IsArrow(WPARAM vk) { return vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN; }

// The modal loop: keys and buttons are the loop's, everything else is
// dispatched. Ends when the window goes or the capture is taken away.
void RunLoop(HWND window, Track* t, bool size) {
  for (;;) {
    if (!IsWindow(window) || GetCapture() != window) return;
    MSG msg;
    if (!GetModalMessage(&msg)) return;
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
      if (msg.wParam == VK_RETURN) return;
      if (msg.wParam == VK_ESCAPE) {
        Apply(window, t->start);
        return;
      }
      if (IsArrow(msg.wParam)) {
        Arrow(t, UINT(msg.wParam), size);
        Apply(window, t->now);
        GetWindowRect(window, &t->now);  // as the window's size limits left it
      }
      continue;
    }
    if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) continue;
    if (msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN || msg.message == WM_NCLBUTTONDOWN) return;
    if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) continue;
    DispatchMessageA(&msg);
  }
}

}  // namespace

void MoveByKeyboard(Window* w, bool size) {
  if (!IsTopLevel(w) || w->minimized || w->maximized) return;
  if (size && !(w->style & WS_THICKFRAME)) return;
  HWND window = w->handle;
  if (w->surface && w->surface->host && backend::Get().MoveByKeyboard(w->surface->host, size)) return;
  Track t;
  GetWindowRect(window, &t.start);
  t.now = t.start;
  SendMessageA(window, WM_ENTERSIZEMOVE, 0, 0);
  if (!IsWindow(window)) return;
  SetCapture(window);
  SetCursor(LoadCursorA(nullptr, IDC_SIZEALL));
  RunLoop(window, &t, size);
  if (GetCapture() == window) ReleaseCapture();
  if (IsWindow(window)) SendMessageA(window, WM_EXITSIZEMOVE, 0, 0);
}

}  // namespace user
