// Dialog templates: DLGTEMPLATEEX (what DIALOGEX compiles to) and the plain
// DLGTEMPLATE, as the dialog manager reads them.
#include <windows.h>

#include "resources.h"
#include "reader.h"

namespace resources {
namespace {

// The predefined control classes a template may name by ordinal.
std::string ClassOfOrdinal(int ordinal) {
  switch (ordinal) {
    case 0x80: return "Button";
    case 0x81: return "Edit";
    case 0x82: return "Static";
    case 0x83: return "ListBox";
    case 0x84: return "ScrollBar";
    case 0x85: return "ComboBox";
  }
  return "#" + std::to_string(ordinal);
}

void ReadItemNames(Reader& r, DialogItem* item) {
  int classOrdinal;
  ReadNameOrOrdinal(r, &item->className, &classOrdinal);
  if (classOrdinal >= 0) item->className = ClassOfOrdinal(classOrdinal);
  ReadNameOrOrdinal(r, &item->text, &item->textOrdinal);
  uint16_t extra = r.Word();
  if (extra && r.Has(extra)) {
    item->creationData.assign(r.Here(), r.Here() + extra);
    r.Skip(extra);
  }
}

bool ParseItems(Reader& r, bool extended, unsigned count, DialogTemplate* out) {
  out->items.reserve(count < r.Left() / 18 ? count : r.Left() / 18);
  for (unsigned i = 0; i < count; ++i) {
    r.Align(4);
    DialogItem item;
    if (extended) {
      item.helpId = r.Dword();
      item.exStyle = r.Dword();
      item.style = r.Dword();
    } else {
      item.style = r.Dword();
      item.exStyle = r.Dword();
    }
    item.x = int16_t(r.Word());
    item.y = int16_t(r.Word());
    item.cx = int16_t(r.Word());
    item.cy = int16_t(r.Word());
    item.id = extended ? int32_t(r.Dword()) : int32_t(int16_t(r.Word()));
    ReadItemNames(r, &item);
    if (r.failed) return false;
    out->items.push_back(std::move(item));
  }
  return true;
}

}  // namespace

bool ParseDialog(const unsigned char* bytes, size_t size, DialogTemplate* out) {
  if (!out) return false;
  *out = DialogTemplate();
  Reader r(bytes, size);
  if (r.Left() < 4) return false;
  bool extended = (bytes[0] | bytes[1] << 8) == 1 && (bytes[2] | bytes[3] << 8) == 0xFFFF;
  out->extended = extended;
  if (extended) {
    r.Skip(4);
    out->helpId = r.Dword();
    out->exStyle = r.Dword();
    out->style = r.Dword();
  } else {
    out->style = r.Dword();
    out->exStyle = r.Dword();
  }
  unsigned count = r.Word();
  out->x = int16_t(r.Word());
  out->y = int16_t(r.Word());
  out->cx = int16_t(r.Word());
  out->cy = int16_t(r.Word());
  ReadNameOrOrdinal(r, &out->menu, &out->menuOrdinal);
  ReadNameOrOrdinal(r, &out->className, &out->classOrdinal);
  out->caption = ReadString(r);
  // DS_SHELLFONT includes DS_SETFONT, so one test covers both.
  if (out->style & DS_SETFONT) {
    out->hasFont = true;
    out->pointSize = r.Word();
    if (extended) {
      out->weight = r.Word();
      out->italic = r.Byte() != 0;
      out->charset = r.Byte();
    }
    out->face = ReadString(r);
  }
  if (r.failed) return false;
  return ParseItems(r, extended, count, out);
}

bool LoadDialog(const char* name, DialogTemplate* out) {
  Data data;
  return Find(MAKEINTRESOURCEA(TypeDialog), name, &data) && ParseDialog(data.bytes, data.size, out);
}

}  // namespace resources
