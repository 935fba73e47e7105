// The compiled resources of the executable: a standard binary .res file that
// the build links in as PlatformResourceData / PlatformResourceSize, and
// readers for the formats in it (dialog templates, menu templates, cursor and
// icon groups). Every reader is bounded: a corrupt .res fails the lookup or
// the parse, it never reads outside the data.
#ifndef PLATFORM_RESOURCES_H
#define PLATFORM_RESOURCES_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cursor.h"

namespace resources {

// Resource types by number (RT_*), for the few the layer reads.
enum Type : uint16_t {
  TypeCursor = 1,
  TypeBitmap = 2,
  TypeIcon = 3,
  TypeMenu = 4,
  TypeDialog = 5,
  TypeGroupCursor = 12,
  TypeGroupIcon = 14,
  TypeManifest = 24,
};

struct Data {
  const unsigned char* bytes = nullptr;
  size_t size = 0;
  uint16_t language = 0;
};

// Finds a resource of the executable. type and name are Win32 resource names:
// an ordinal made with MAKEINTRESOURCE, "#123", or a string compared without
// regard to case (the resource compiler stores names upper-cased). Any
// language matches; the first in the file wins.
bool Find(const char* type, const char* name, Data* out);

// Replaces the .res searched by Find (tests of corrupt files); UseEmbedded()
// goes back to the one linked into the executable. The bytes are not copied.
void UseImage(const unsigned char* bytes, size_t size);
void UseEmbedded();

// A dialog template, DLGTEMPLATEEX or plain DLGTEMPLATE. Texts are in code
// page 1251; a name given as an ordinal has its number in the *Ordinal field
// and an empty text, otherwise the field is -1.
struct DialogItem {
  uint32_t helpId = 0;
  uint32_t exStyle = 0;
  uint32_t style = 0;
  int16_t x = 0, y = 0, cx = 0, cy = 0;
  int32_t id = 0;  // DLGITEMTEMPLATEEX keeps 32 bits; the plain template a WORD, sign-extended
  // The predefined classes 0x80..0x85 become "Button", "Edit", "Static",
  // "ListBox", "ScrollBar", "ComboBox"; a string class is kept as stored
  // ("BUTTON"), so compare class names without regard to case.
  std::string className;
  std::string text;
  int textOrdinal = -1;
  std::vector<unsigned char> creationData;
};

struct DialogTemplate {
  bool extended = false;
  uint32_t helpId = 0;
  uint32_t style = 0;
  uint32_t exStyle = 0;
  int16_t x = 0, y = 0, cx = 0, cy = 0;
  std::string menu;
  int menuOrdinal = -1;
  std::string className;
  int classOrdinal = -1;
  std::string caption;
  bool hasFont = false;  // DS_SETFONT
  int pointSize = 0;
  int weight = 0;
  bool italic = false;
  int charset = 0;
  std::string face;
  std::vector<DialogItem> items;
};

bool ParseDialog(const unsigned char* bytes, size_t size, DialogTemplate* out);
// Find(RT_DIALOG, name) and ParseDialog.
bool LoadDialog(const char* name, DialogTemplate* out);

// A menu template, standard or MENUEX, as items with MF_* flags: MF_POPUP
// (with its items), MF_SEPARATOR, MF_CHECKED, MF_GRAYED, MF_DISABLED,
// MF_MENUBREAK, MF_MENUBARBREAK, MF_HELP. MF_END is consumed by the parser.
struct MenuTemplateItem {
  uint32_t flags = 0;
  uint32_t id = 0;
  std::string text;
  std::vector<MenuTemplateItem> items;
};

bool ParseMenu(const unsigned char* bytes, size_t size, std::vector<MenuTemplateItem>* out);

// Decodes one RT_ICON image (a DIB with its XOR image and AND mask, height
// doubled) or one RT_CURSOR image (the same after a WORD x, y hotspot) into
// 0xAARRGGBB pixels: opaque where the AND mask is clear, transparent where it
// is set over black, and the inverting pixel (AND 1 over a non-black XOR
// colour) as 0x01000000. 1, 4, 8, 24 and 32 bits per pixel; a 32-bit image
// with any alpha uses its alpha instead of the mask.
bool DecodeIconImage(const unsigned char* bytes, size_t size, bool isCursor, cursors::Cursor* out);

// Finds the group (RT_GROUP_CURSOR or RT_GROUP_ICON) called name, picks its
// image closest to 32x32 and decodes it.
bool LoadCursorResource(const char* name, cursors::Cursor* out);
bool LoadIconResource(const char* name, cursors::Cursor* out);

// UTF-16LE text (count units) in code page 1251; characters without a 1251
// form become '?'.
std::string Utf16To1251(const unsigned char* bytes, size_t count);

}  // namespace resources

#endif
