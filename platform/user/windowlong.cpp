// Window data: window longs, extra bytes, subclassing, texts, menus.
#include <cstring>

#include "codepage.h"
#include "paint.h"
#include "window.h"

namespace user {

void UpdateHostTitle(Window* w) {
  if (!IsTopLevel(w) || !w->surface || !w->surface->host) return;
  backend::Get().SetTitle(w->surface->host, codepage::Cp1251ToUtf8(w->text).c_str());
}

namespace {

template <typename T>
bool ExtraBytes(Window* w, int offset, T* value, const T* newValue) {
  if (offset < 0 || size_t(offset) + sizeof(T) > w->extra.size()) {
    SetLastError(ERROR_INVALID_INDEX);
    return false;
  }
  if (value) std::memcpy(value, w->extra.data() + offset, sizeof(T));
  if (newValue) std::memcpy(w->extra.data() + offset, newValue, sizeof(T));
  return true;
}

// One window long: read it and, when newValue is given, replace it.
LONG_PTR WindowLong(HWND window, int index, const LONG_PTR* newValue, bool pointerSized) {
  Window* w = Lookup(window);
  if (!w) return 0;
  LONG_PTR old = 0;
  switch (index) {
    case GWLP_WNDPROC:
      old = LONG_PTR(w->proc);
      if (newValue) w->proc = WNDPROC(*newValue);
      return old;
    case GWLP_HINSTANCE:
      old = LONG_PTR(w->instance);
      if (newValue) w->instance = HINSTANCE(*newValue);
      return old;
    case GWLP_HWNDPARENT:
      if (w->style & WS_CHILD) return w->parent ? LONG_PTR(w->parent->handle) : 0;
      old = w->owner ? LONG_PTR(w->owner->handle) : 0;
      if (newValue && IsTopLevel(w)) {
        Window* owner = Find(HWND(*newValue));
        w->owner = owner && owner != Desktop() && owner != w ? TopLevelOf(owner) : nullptr;
      }
      return old;
    case GWLP_ID:
      old = LONG_PTR(w->style & WS_CHILD ? w->id : UINT_PTR(w->menu));
      if (newValue) {
        if (w->style & WS_CHILD)
          w->id = UINT_PTR(*newValue);
        else
          w->menu = HMENU(*newValue);
      }
      return old;
    case GWL_STYLE:
      old = LONG_PTR(LONG(w->style));
      // The frame follows a style change at SetWindowPos(SWP_FRAMECHANGED), as in Win32.
      if (newValue) w->style = DWORD(*newValue);
      return old;
    case GWL_EXSTYLE:
      old = LONG_PTR(LONG(w->exStyle));
      if (newValue) w->exStyle = DWORD(*newValue);
      return old;
    case GWLP_USERDATA:
      old = w->userData;
      if (newValue) w->userData = *newValue;
      return old;
    default:
      break;
  }
  if (pointerSized) {
    LONG_PTR nv = newValue ? *newValue : 0;
    if (!ExtraBytes<LONG_PTR>(w, index, &old, newValue ? &nv : nullptr)) return 0;
    return old;
  }
  LONG small = 0;
  LONG nv = newValue ? LONG(*newValue) : 0;
  if (!ExtraBytes<LONG>(w, index, &small, newValue ? &nv : nullptr)) return 0;
  return small;
}

}  // namespace
}  // namespace user

using namespace user;

LONG_PTR GetWindowLongPtrA(HWND window, int index) { return WindowLong(window, index, nullptr, true); }

LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value) {
  SetLastError(0);
  return WindowLong(window, index, &value, true);
}

LONG GetWindowLongA(HWND window, int index) { return LONG(WindowLong(window, index, nullptr, false)); }

LONG SetWindowLongA(HWND window, int index, LONG value) {
  LONG_PTR v = value;
  SetLastError(0);
  return LONG(WindowLong(window, index, &v, false));
}

LRESULT CallWindowProcA(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!proc) return 0;
  if (Window* w = Find(window)) return Call(w, proc, message, wParam, lParam);
  return proc(window, message, wParam, lParam);
}

int GetWindowTextA(HWND window, LPSTR text, int maxCount) {
  Window* w = Lookup(window);
  if (!w || !text || maxCount <= 0) return 0;
  text[0] = 0;
  return int(Send(w, WM_GETTEXT, WPARAM(maxCount), LPARAM(text)));
}

int GetWindowTextLengthA(HWND window) {
  Window* w = Lookup(window);
  if (!w) return 0;
  return int(Send(w, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetWindowTextA(HWND window, LPCSTR text) {
  Window* w = Lookup(window);
  if (!w) return FALSE;
  return Send(w, WM_SETTEXT, 0, LPARAM(text)) ? TRUE : FALSE;
}

HMENU GetMenu(HWND window) {
  Window* w = Lookup(window);
  if (!w || (w->style & WS_CHILD)) return nullptr;
  return w->menu;
}

BOOL SetMenu(HWND window, HMENU menu) {
  Window* w = Lookup(window);
  if (!w) return FALSE;
  if (w->style & WS_CHILD) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  w->menu = menu;
  RecalcFrame(w);
  return TRUE;
}

BOOL DrawMenuBar(HWND window) {
  Window* w = Lookup(window);
  if (!w) return FALSE;
  if (w->style & WS_CHILD) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The bar may have changed height with its items.
  RecalcFrame(w);
  AddUpdate(w, nullptr, false, true);
  return TRUE;
}
