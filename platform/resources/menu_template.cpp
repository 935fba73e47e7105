// Menu templates: the standard MENUITEMTEMPLATE list and the MENUEX form.
#include <windows.h>

#include "resources.h"
#include "reader.h"

namespace resources {
namespace {

// Deeper nesting than this is a corrupt template, not a menu.
constexpr int kMaxDepth = 16;

constexpr uint32_t kKeptFlags =
    MF_POPUP | MF_SEPARATOR | MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_MENUBREAK | MF_MENUBARBREAK | MF_HELP;

// MENUEX types and states, and its resource-info bits.
constexpr uint32_t kMftSeparator = 0x800;
constexpr uint32_t kMftMenuBreak = 0x40;
constexpr uint32_t kMftMenuBarBreak = 0x20;
constexpr uint32_t kMftRightJustify = 0x4000;
constexpr uint32_t kMfsGrayed = 0x3;
constexpr uint32_t kMfsChecked = 0x8;
constexpr uint16_t kResInfoPopup = 0x01;
constexpr uint16_t kResInfoEnd = 0x80;

bool ParseStandard(Reader& r, int depth, std::vector<MenuTemplateItem>* out) {
  if (depth > kMaxDepth) return false;
  while (true) {
    MenuTemplateItem item;
    uint16_t flags = r.Word();
    if (!(flags & MF_POPUP)) item.id = r.Word();
    item.text = ReadString(r);
    if (r.failed) return false;
    item.flags = flags & kKeptFlags;
    // MENUITEM SEPARATOR compiles to an item with no flags, id 0 and no text.
    if (!(flags & MF_POPUP) && item.id == 0 && item.text.empty()) item.flags |= MF_SEPARATOR;
    if (flags & MF_POPUP) {
      if (!ParseStandard(r, depth + 1, &item.items)) return false;
    }
    out->push_back(std::move(item));
    if (flags & MF_END) return true;
  }
}

bool ParseExtended(Reader& r, int depth, std::vector<MenuTemplateItem>* out) {
  if (depth > kMaxDepth) return false;
  while (true) {
    r.Align(4);
    MenuTemplateItem item;
    uint32_t type = r.Dword();
    uint32_t state = r.Dword();
    item.id = r.Dword();
    uint16_t resInfo = r.Word();
    item.text = ReadString(r);
    if (r.failed) return false;
    if (type & kMftSeparator) item.flags |= MF_SEPARATOR;
    if (type & kMftMenuBreak) item.flags |= MF_MENUBREAK;
    if (type & kMftMenuBarBreak) item.flags |= MF_MENUBARBREAK;
    if (type & kMftRightJustify) item.flags |= MF_HELP;
    if (state & kMfsGrayed) item.flags |= MF_GRAYED | MF_DISABLED;
    if (state & kMfsChecked) item.flags |= MF_CHECKED;
    if (resInfo & kResInfoPopup) {
      item.flags |= MF_POPUP;
      r.Align(4);
      r.Dword();  // help id of the popup
      if (!ParseExtended(r, depth + 1, &item.items)) return false;
    }
    out->push_back(std::move(item));
    if (resInfo & kResInfoEnd) return true;
  }
}

}  // namespace

bool ParseMenu(const unsigned char* bytes, size_t size, std::vector<MenuTemplateItem>* out) {
  if (!out) return false;
  out->clear();
  Reader r(bytes, size);
  uint16_t version = r.Word();
  uint16_t offset = r.Word();
  if (r.failed) return false;
  bool ok;
  if (version == 0) {
    r.Skip(offset);
    ok = !r.failed && (r.Left() == 0 || ParseStandard(r, 0, out));
  } else if (version == 1) {
    // The offset counts from the end of the two header words to the items.
    r.Skip(offset);
    ok = !r.failed && ParseExtended(r, 0, out);
  } else {
    ok = false;
  }
  if (!ok) out->clear();
  return ok;
}

}  // namespace resources
