// Menu data: HMENU objects, building them from a menu template, and the calls
// that read and change their items. Drawing and tracking menus is elsewhere.
#include "menu.h"

#include <windows.h>

#include <cstring>

#include "handles.h"
#include "resources.h"

namespace menus {
namespace {

// A submenu chain deeper than this is a cycle made with AppendMenuA.
constexpr int kMaxDepth = 32;

// The bits of an item that GetMenuState reports.
constexpr UINT kStateBits = MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_POPUP | MF_SEPARATOR | MF_MENUBREAK |
                            MF_MENUBARBREAK | MF_HELP | MF_HILITE | MF_DEFAULT;
constexpr UINT kKeptFlags = MF_POPUP | MF_SEPARATOR | MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_MENUBREAK |
                            MF_MENUBARBREAK | MF_HELP;
constexpr UINT kBitmapItem = 0x4;  // MF_BITMAP

Menu* GetOrFail(HMENU menu) {
  Menu* m = Get(menu);
  if (!m) SetLastError(ERROR_INVALID_MENU_HANDLE);
  return m;
}

Item* FindByCommand(HMENU menu, UINT id, Menu** owner, int depth) {
  Menu* m = Get(menu);
  if (!m || depth > kMaxDepth) return nullptr;
  for (Item& item : m->items) {
    if (item.flags & MF_POPUP) {
      if (Item* found = FindByCommand(item.submenu, id, owner, depth + 1)) return found;
    } else if (item.id == id) {
      if (owner) *owner = m;
      return &item;
    }
  }
  return nullptr;
}

HMENU NewMenu(bool popup) {
  Menu* m = new Menu;
  m->popup = popup;
  HMENU handle = static_cast<HMENU>(handles::Add(handles::Kind::Menu, m));
  if (!handle) {
    delete m;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  }
  return handle;
}

void Destroy(HMENU menu, int depth) {
  Menu* m = Get(menu);
  if (!m) return;
  // Forget the handle first, so a submenu that appears twice is freed once.
  handles::Remove(menu);
  if (depth < kMaxDepth) {
    for (Item& item : m->items)
      if (item.flags & MF_POPUP) Destroy(item.submenu, depth + 1);
  }
  delete m;
}

HMENU Build(const std::vector<resources::MenuTemplateItem>& items, bool popup) {
  HMENU handle = NewMenu(popup);
  Menu* m = Get(handle);
  if (!m) return nullptr;
  for (const resources::MenuTemplateItem& t : items) {
    Item item;
    item.flags = t.flags & kKeptFlags;
    item.id = t.id;
    item.text = t.text;
    if (t.flags & MF_POPUP) {
      item.submenu = Build(t.items, true);
      if (!item.submenu) {
        Destroy(handle, 0);
        return nullptr;
      }
      item.id = 0;
    }
    m->items.push_back(std::move(item));
  }
  return handle;
}

}  // namespace

Menu* Get(HMENU menu) { return handles::As<Menu>(menu, handles::Kind::Menu); }

Item* FindItem(HMENU menu, UINT item, UINT flags, Menu** owner) {
  Menu* m = Get(menu);
  if (!m) return nullptr;
  if (flags & MF_BYPOSITION) {
    if (item >= m->items.size()) return nullptr;
    if (owner) *owner = m;
    return &m->items[item];
  }
  return FindByCommand(menu, item, owner, 0);
}

unsigned char Mnemonic(const std::string& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return (unsigned char)text[i + 1];
  }
  return 0;
}

}  // namespace menus

using menus::Item;
using menus::Menu;

HMENU CreateMenu(void) { return menus::NewMenu(false); }

HMENU CreatePopupMenu(void) { return menus::NewMenu(true); }

BOOL DestroyMenu(HMENU menu) {
  if (!menus::GetOrFail(menu)) return FALSE;
  menus::Destroy(menu, 0);
  return TRUE;
}

HMENU LoadMenuA(HINSTANCE instance, LPCSTR name) {
  resources::Data data;
  std::vector<resources::MenuTemplateItem> items;
  if (!name || !resources::Find(MAKEINTRESOURCEA(resources::TypeMenu), name, &data) ||
      !resources::ParseMenu(data.bytes, data.size, &items)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  return menus::Build(items, false);
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCSTR newItem) {
  Menu* m = menus::GetOrFail(menu);
  if (!m) return FALSE;
  // Bitmap and owner-drawn items are not kept by this layer.
  if (flags & (menus::kBitmapItem | MF_OWNERDRAW)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Item item;
  item.flags = flags & menus::kKeptFlags;
  if (flags & MF_POPUP) {
    HMENU sub = reinterpret_cast<HMENU>(idNewItem);
    if (!menus::Get(sub) || sub == menu) {
      SetLastError(ERROR_INVALID_MENU_HANDLE);
      return FALSE;
    }
    item.submenu = sub;
  } else {
    item.id = UINT(idNewItem);
  }
  if (!(flags & MF_SEPARATOR) && newItem) item.text = newItem;
  m->items.push_back(std::move(item));
  return TRUE;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
  if (!menus::GetOrFail(menu)) return DWORD(-1);
  Item* it = menus::FindItem(menu, item, check);
  if (!it) return DWORD(-1);
  DWORD previous = it->flags & MF_CHECKED;
  it->flags = (it->flags & ~MF_CHECKED) | (check & MF_CHECKED);
  return previous;
}

// Documented as BOOL, it returns the previous state (MF_ENABLED, MF_GRAYED,
// MF_DISABLED) or -1 when the item does not exist.
BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable) {
  if (!menus::GetOrFail(menu)) return -1;
  Item* it = menus::FindItem(menu, item, enable);
  if (!it) return -1;
  BOOL previous = BOOL(it->flags & (MF_GRAYED | MF_DISABLED));
  it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return previous;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  if (!menus::GetOrFail(menu)) return UINT(-1);
  Item* it = menus::FindItem(menu, item, flags);
  if (!it) return UINT(-1);
  UINT state = it->flags & menus::kStateBits;
  // A popup reports the number of its items in the high byte.
  if (it->flags & MF_POPUP) {
    Menu* sub = menus::Get(it->submenu);
    UINT count = sub ? UINT(sub->items.size()) : 0;
    state = (state & 0xFF) | (count > 0xFF ? 0xFF : count) << 8;
  }
  return state;
}

int GetMenuItemCount(HMENU menu) {
  Menu* m = menus::GetOrFail(menu);
  return m ? int(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  Menu* m = menus::GetOrFail(menu);
  if (!m || position < 0 || size_t(position) >= m->items.size()) return UINT(-1);
  const Item& item = m->items[position];
  return item.flags & MF_POPUP ? UINT(-1) : item.id;
}

HMENU GetSubMenu(HMENU menu, int position) {
  Menu* m = menus::GetOrFail(menu);
  if (!m || position < 0 || size_t(position) >= m->items.size()) return nullptr;
  const Item& item = m->items[position];
  return item.flags & MF_POPUP ? item.submenu : nullptr;
}

int GetMenuStringA(HMENU menu, UINT item, LPSTR text, int maxCount, UINT flags) {
  if (!menus::GetOrFail(menu)) return 0;
  Item* it = menus::FindItem(menu, item, flags);
  if (!it) return 0;
  int length = int(it->text.size());
  // With no buffer the call reports the length of the text.
  if (!text || maxCount <= 0) return length;
  int copied = length < maxCount - 1 ? length : maxCount - 1;
  std::memcpy(text, it->text.data(), size_t(copied));
  text[copied] = 0;
  return copied;
}
