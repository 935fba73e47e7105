// Window classes: registration, lookup and queries.
#include <strings.h>

#include <memory>

#include "handles.h"
#include "system_classes.h"
#include "window.h"

namespace user {
namespace {

struct ClassTable {
  std::vector<std::unique_ptr<WindowClass>> classes;
  ATOM nextAtom = 0xC000;  // Win32 hands out string atoms from 0xC000
};

ClassTable& classTable() {
  static ClassTable table;
  return table;
}

bool IsAtom(LPCSTR name) { return IS_INTRESOURCE(name); }

WindowClass* FindRegistered(LPCSTR name, HINSTANCE instance, bool anyInstance) {
  if (!name) return nullptr;
  for (auto& c : classTable().classes) {
    bool nameMatches = IsAtom(name) ? c->atom == ATOM(uintptr_t(name)) : strcasecmp(c->name.c_str(), name) == 0;
    if (!nameMatches) continue;
    // Application classes belong to their module; the layer's own classes serve everyone.
    if (anyInstance || c->system || c->instance == instance || !instance || !c->instance) return c.get();
  }
  return nullptr;
}

}  // namespace

WindowClass* FindClass(LPCSTR name, HINSTANCE instance) {
  system_classes::RegisterAll();
  return FindRegistered(name, instance, false);
}

}  // namespace user

using namespace user;

ATOM RegisterClassExA(const WNDCLASSEXA* wc) {
  if (!wc || wc->cbSize != sizeof(WNDCLASSEXA) || !wc->lpszClassName || !wc->lpfnWndProc ||
      wc->cbClsExtra < 0 || wc->cbWndExtra < 0 || wc->cbClsExtra > 40000 || wc->cbWndExtra > 40000) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (IsAtom(wc->lpszClassName) || wc->lpszClassName[0] == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  bool registeringSystem = system_classes::Registering();
  if (!registeringSystem) system_classes::RegisterAll();
  if (WindowClass* existing = FindRegistered(wc->lpszClassName, wc->hInstance, false)) {
    // A program may reuse a system class name for its own class in Win32 only
    // through superclassing with another name; refuse the clash like Win32 does
    // for the same module.
    if (!existing->system || registeringSystem) {
      SetLastError(ERROR_CLASS_ALREADY_EXISTS);
      return 0;
    }
  }
  auto c = std::make_unique<WindowClass>();
  c->name = wc->lpszClassName;
  c->atom = classTable().nextAtom++;
  c->style = wc->style;
  c->proc = wc->lpfnWndProc;
  c->classExtraBytes = wc->cbClsExtra;
  c->windowExtraBytes = wc->cbWndExtra;
  c->instance = wc->hInstance;
  c->icon = wc->hIcon;
  c->iconSmall = wc->hIconSm;
  c->cursor = wc->hCursor;
  c->background = wc->hbrBackground;
  if (wc->lpszMenuName && !IsAtom(wc->lpszMenuName)) {
    c->menuNameText = wc->lpszMenuName;
    c->menuName = c->menuNameText.c_str();
  } else {
    c->menuName = wc->lpszMenuName;
  }
  c->extra.assign(size_t(wc->cbClsExtra), 0);
  c->system = registeringSystem || (wc->style & CS_GLOBALCLASS);
  ATOM atom = c->atom;
  // Newer registrations are found first, so a program's class shadows a
  // system class of the same name.
  classTable().classes.insert(classTable().classes.begin(), std::move(c));
  return atom;
}

ATOM RegisterClassA(const WNDCLASSA* wc) {
  if (!wc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  WNDCLASSEXA ex = {};
  ex.cbSize = sizeof(ex);
  ex.style = wc->style;
  ex.lpfnWndProc = wc->lpfnWndProc;
  ex.cbClsExtra = wc->cbClsExtra;
  ex.cbWndExtra = wc->cbWndExtra;
  ex.hInstance = wc->hInstance;
  ex.hIcon = wc->hIcon;
  ex.hCursor = wc->hCursor;
  ex.hbrBackground = wc->hbrBackground;
  ex.lpszMenuName = wc->lpszMenuName;
  ex.lpszClassName = wc->lpszClassName;
  return RegisterClassExA(&ex);
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance) {
  auto& classes = classTable().classes;
  for (size_t i = 0; i < classes.size(); ++i) {
    WindowClass* c = classes[i].get();
    bool nameMatches = IsAtom(className) ? c->atom == ATOM(uintptr_t(className))
                                         : className && strcasecmp(c->name.c_str(), className) == 0;
    if (!nameMatches || c->system) continue;
    if (c->instance != instance && instance && c->instance) continue;
    if (c->windows > 0) {
      SetLastError(ERROR_CLASS_HAS_WINDOWS);
      return FALSE;
    }
    classes.erase(classes.begin() + long(i));
    return TRUE;
  }
  SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
  return FALSE;
}

BOOL GetClassInfoExA(HINSTANCE instance, LPCSTR className, LPWNDCLASSEXA out) {
  WindowClass* c = FindClass(className, instance);
  if (!c || !out) {
    SetLastError(c ? ERROR_INVALID_PARAMETER : ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  out->cbSize = sizeof(WNDCLASSEXA);
  out->style = c->style;
  out->lpfnWndProc = c->proc;
  out->cbClsExtra = c->classExtraBytes;
  out->cbWndExtra = c->windowExtraBytes;
  out->hInstance = c->instance;
  out->hIcon = c->icon;
  out->hCursor = c->cursor;
  out->hbrBackground = c->background;
  out->lpszMenuName = c->menuName;
  out->lpszClassName = c->name.c_str();
  out->hIconSm = c->iconSmall;
  // Win32 returns the class atom, cast to BOOL.
  return BOOL(c->atom);
}

int GetClassNameA(HWND window, LPSTR className, int maxCount) {
  Window* w = Lookup(window);
  if (!w) return 0;
  if (!className || maxCount <= 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  const std::string& name = w->windowClass->name;
  int n = int(name.size()) < maxCount - 1 ? int(name.size()) : maxCount - 1;
  name.copy(className, size_t(n));
  className[n] = 0;
  return n;
}
