// The index of the binary .res linked into the executable, and Find.
//
// The file is a sequence of entries, each DWORD-aligned:
//   DWORD DataSize, DWORD HeaderSize, TYPE, NAME (each 0xFFFF + ordinal or a
//   zero-terminated UTF-16 string), DWORD-align, DWORD DataVersion,
//   WORD MemoryFlags, WORD LanguageId, DWORD Version, DWORD Characteristics,
//   then DataSize bytes at HeaderSize from the entry's start.
// The first entry is an empty one of 32 bytes that marks the format.
#include "resources.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "codepage.h"
#include "reader.h"

// Linked in by programs that have resources; weak, so that a program without
// them still links and simply finds none.
extern "C" const unsigned char PlatformResourceData[] __attribute__((weak));
extern "C" const unsigned long PlatformResourceSize __attribute__((weak));

namespace resources {
namespace {

struct Key {
  int ordinal = -1;   // -1: a string name
  std::string name;   // 1251, upper-cased
};

struct Entry {
  Key type;
  Key name;
  uint16_t language = 0;
  const unsigned char* bytes = nullptr;
  size_t size = 0;
};

struct Index {
  const unsigned char* bytes = nullptr;
  size_t size = 0;
  bool built = false;
  bool overridden = false;
  std::vector<Entry> entries;
};

Index& index() {
  static Index instance;
  return instance;
}

unsigned char Upper1251(unsigned char c) {
  if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
  if (c >= 0xE0) return c - 0x20;  // а..я -> А..Я
  if (c == 0xB8) return 0xA8;      // ё -> Ё
  if (c == 0xA2) return 0xA1;      // ў -> Ў
  if (c == 0xB3) return 0xB2;      // і -> І
  if (c == 0xBA) return 0xAA;      // є -> Є
  if (c == 0xBF) return 0xAF;      // ї -> Ї
  return c;
}

std::string UpperCase(std::string text) {
  for (char& c : text) c = char(Upper1251((unsigned char)c));
  return text;
}

Key ReadKey(Reader& r) {
  Key key;
  if (r.Left() >= 2 && r.bytes[r.pos] == 0xFF && r.bytes[r.pos + 1] == 0xFF) {
    r.Word();
    key.ordinal = r.Word();
  } else {
    key.name = UpperCase(ReadString(r));
  }
  return key;
}

void Build(Index& idx) {
  idx.entries.clear();
  idx.built = true;
  Reader file(idx.bytes, idx.size);
  while (file.Left() >= 8) {
    size_t start = file.pos;
    uint32_t dataSize = file.Dword();
    uint32_t headerSize = file.Dword();
    size_t left = idx.size - start;
    if (headerSize < 8 || headerSize > left || dataSize > left - headerSize) return;
    Reader header(idx.bytes + start, headerSize);
    header.pos = 8;
    Entry entry;
    entry.type = ReadKey(header);
    entry.name = ReadKey(header);
    header.Align(4);
    header.Dword();  // DataVersion
    header.Word();   // MemoryFlags
    entry.language = header.Word();
    if (header.failed) return;
    entry.bytes = idx.bytes + start + headerSize;
    entry.size = dataSize;
    // The leading empty entry has type 0 and is no resource.
    if (!(entry.type.ordinal == 0 && entry.name.ordinal == 0 && dataSize == 0)) idx.entries.push_back(entry);
    size_t next = start + headerSize + dataSize;
    next = (next + 3) & ~size_t(3);
    if (next <= start || next > idx.size) return;
    file.pos = next;
  }
}

Index& Ready() {
  Index& idx = index();
  if (!idx.built) {
    if (!idx.overridden) {
      idx.bytes = &PlatformResourceSize ? PlatformResourceData : nullptr;
      idx.size = &PlatformResourceSize ? size_t(PlatformResourceSize) : 0;
    }
    Build(idx);
  }
  return idx;
}

// Win32 resource names: an ordinal in the low word of the pointer, "#123" for
// the same ordinal as text, or a name that is matched without regard to case.
Key KeyOf(const char* name) {
  Key key;
  if (IS_INTRESOURCE(name)) {
    key.ordinal = int(uintptr_t(name) & 0xFFFF);
    return key;
  }
  if (name[0] == '#' && name[1] != 0) {
    char* end = nullptr;
    long value = std::strtol(name + 1, &end, 10);
    if (*end == 0 && value >= 0 && value <= 0xFFFF) {
      key.ordinal = int(value);
      return key;
    }
  }
  key.name = UpperCase(name);
  return key;
}

bool Matches(const Key& a, const Key& b) {
  return a.ordinal == b.ordinal && (a.ordinal >= 0 || a.name == b.name);
}

}  // namespace

std::string Utf16To1251(const unsigned char* bytes, size_t count) {
  std::string out;
  out.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    char32_t unit = char32_t(bytes[2 * i] | bytes[2 * i + 1] << 8);
    unsigned char byte;
    out += codepage::FromUnicode(unit, &byte) && !(unit >= 0xD800 && unit <= 0xDFFF) ? char(byte) : '?';
  }
  return out;
}

std::string ReadString(Reader& r) {
  size_t start = r.pos;
  size_t count = 0;
  while (true) {
    if (!r.Has(2)) return std::string();
    uint16_t unit = r.Word();
    if (unit == 0) break;
    ++count;
  }
  return Utf16To1251(r.bytes + start, count);
}

void ReadNameOrOrdinal(Reader& r, std::string* text, int* ordinal) {
  text->clear();
  *ordinal = -1;
  if (r.Left() < 2) {
    r.failed = true;
    return;
  }
  uint16_t first = uint16_t(r.bytes[r.pos] | r.bytes[r.pos + 1] << 8);
  if (first == 0x0000) {
    r.Word();
  } else if (first == 0xFFFF) {
    r.Word();
    *ordinal = r.Word();
  } else {
    *text = ReadString(r);
  }
}

bool Find(const char* type, const char* name, Data* out) {
  if (!type || !name || !out) return false;
  Key typeKey = KeyOf(type);
  Key nameKey = KeyOf(name);
  for (const Entry& entry : Ready().entries) {
    if (Matches(entry.type, typeKey) && Matches(entry.name, nameKey)) {
      out->bytes = entry.bytes;
      out->size = entry.size;
      out->language = entry.language;
      return true;
    }
  }
  return false;
}

void UseImage(const unsigned char* bytes, size_t size) {
  Index& idx = index();
  idx.bytes = bytes;
  idx.size = bytes ? size : 0;
  idx.overridden = true;
  idx.built = false;
}

void UseEmbedded() {
  Index& idx = index();
  idx.overridden = false;
  idx.built = false;
}

}  // namespace resources
