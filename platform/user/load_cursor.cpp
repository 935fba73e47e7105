// LoadCursorA, LoadIconA, DestroyCursor, DestroyIcon.
//
// Both loads give shared handles, as Win32 does: loading the same cursor
// again returns the same handle, and destroying a shared one does nothing.
#include <windows.h>

#include <map>
#include <string>

#include "cursor.h"
#include "handles.h"
#include "module.h"
#include "resources.h"
#include "system_cursors.h"

namespace {

// Loaded handles by source: system or module, cursor or icon, and name.
// Shared cursors live until the process ends, so the map is never destroyed.
std::map<std::string, HCURSOR>& Loaded() {
  static auto* instance = new std::map<std::string, HCURSOR>;
  return *instance;
}

std::string KeyOf(bool system, bool icon, const char* name) {
  std::string key = system ? "s" : "m";
  key += icon ? "i:" : "c:";
  if (IS_INTRESOURCE(name)) return key + "#" + std::to_string(uintptr_t(name));
  for (const char* p = name; *p; ++p) key += (*p >= 'a' && *p <= 'z') ? char(*p - 'a' + 'A') : *p;
  return key;
}

HCURSOR Load(HINSTANCE instance, const char* name, bool icon) {
  if (!name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  bool system = instance == nullptr;
  if (!system && !module::IsExecutable(instance)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  std::string key = KeyOf(system, icon, name);
  auto found = Loaded().find(key);
  if (found != Loaded().end() && handles::KindOf(found->second) == handles::Kind::Cursor) return found->second;

  cursors::Cursor picture;
  bool made;
  if (system) {
    unsigned id = IS_INTRESOURCE(name) ? unsigned(uintptr_t(name)) : 0;
    made = icon ? cursors::MakeSystemIcon(id, &picture) : cursors::MakeSystemCursor(id, &picture);
  } else {
    made = icon ? resources::LoadIconResource(name, &picture) : resources::LoadCursorResource(name, &picture);
  }
  if (!made) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  picture.shared = true;
  cursors::Cursor* object = new cursors::Cursor(std::move(picture));
  HCURSOR handle = static_cast<HCURSOR>(handles::Add(handles::Kind::Cursor, object));
  if (!handle) {
    delete object;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  Loaded()[key] = handle;
  return handle;
}

BOOL Destroy(HCURSOR cursor, DWORD error) {
  cursors::Cursor* c = handles::As<cursors::Cursor>(cursor, handles::Kind::Cursor);
  if (!c) {
    SetLastError(error);
    return FALSE;
  }
  if (c->shared) return TRUE;
  handles::Remove(cursor);
  delete c;
  return TRUE;
}

}  // namespace

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) { return Load(instance, name, false); }

HICON LoadIconA(HINSTANCE instance, LPCSTR name) { return Load(instance, name, true); }

BOOL DestroyCursor(HCURSOR cursor) { return Destroy(cursor, ERROR_INVALID_CURSOR_HANDLE); }

BOOL DestroyIcon(HICON icon) { return Destroy(icon, ERROR_INVALID_ICON_HANDLE); }
