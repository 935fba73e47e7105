// Mouse capture and the cursor shape.
#include "cursor.h"
#include "inspect.h"
#include "handles.h"
#include "input.h"
#include "window.h"

namespace user {

void EndCaptureWithin(Window* w) {
  State& s = state();
  if (s.capture && IsDescendant(w, s.capture)) ReleaseCapture();
}

void ApplyCursor(HCURSOR cursor) {
  auto* c = handles::As<cursors::Cursor>(cursor, handles::Kind::Cursor);
  if (!c || c->systemArrow || c->pixels.empty()) {
    backend::Get().SetCursor(nullptr);
    return;
  }
  backend::CursorImage image = c->Image();
  backend::Get().SetCursor(&image);
}

// The cursor the user sees: null for the system arrow.
HCURSOR VisibleCursor() {
  HCURSOR cursor = state().cursor;
  auto* c = handles::As<cursors::Cursor>(cursor, handles::Kind::Cursor);
  if (!c || c->systemArrow) return nullptr;
  return cursor;
}

}  // namespace user

using namespace user;

HWND SetCapture(HWND window) {
  Window* w = Lookup(window);
  if (!w) return nullptr;
  State& s = state();
  Window* old = s.capture;
  if (old == w) return old->handle;
  HWND oldHandle = old ? old->handle : nullptr;
  s.capture = w;
  // The window losing the capture hears who took it.
  if (old) Send(old, WM_CAPTURECHANGED, 0, LPARAM(w->handle));
  return oldHandle;
}

BOOL ReleaseCapture(void) {
  State& s = state();
  Window* old = s.capture;
  s.capture = nullptr;
  if (old) Send(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture(void) {
  Window* c = state().capture;
  return c ? c->handle : nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
  State& s = state();
  HCURSOR old = s.cursor;
  s.cursor = cursor;
  ApplyCursor(cursor);
  return old;
}

HCURSOR GetCursor(void) { return state().cursor; }

BOOL GetCursorPos(LPPOINT point) {
  if (!point) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *point = state().cursorPos;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  // Moving the pointer is a mouse move like any other.
  backend::Event e;
  e.type = backend::EventType::MouseMove;
  e.x = x;
  e.y = y;
  state().cursorPos = {x, y};
  HandleEvent(e);
  return TRUE;
}
