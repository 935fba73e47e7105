#include "handles.h"

#include <cstdint>
#include <vector>

namespace handles {
namespace {

// A handle is (generation << 32) | (index << 5) | kind, never zero because
// kind is never None. Generations start at 1 and grow on every reuse.
constexpr unsigned kKindBits = 5;
constexpr size_t kMaxEntries = size_t(1) << 24;

struct Entry {
  void* object = nullptr;
  uint32_t generation = 1;
  Kind kind = Kind::None;
};

struct Table {
  std::vector<Entry> entries;
  std::vector<uint32_t> freeList;
  size_t live[size_t(Kind::Count)] = {};
};

// Never destroyed: objects still registered at exit stay reachable through
// it, so leak checkers running after static destructors do not report them.
Table& table() {
  static Table* instance = new Table;
  return *instance;
}

Entry* Find(const void* handle) {
  uintptr_t value = reinterpret_cast<uintptr_t>(handle);
  if (value == 0) return nullptr;
  uint64_t bits = value;
  unsigned kindValue = bits & ((1u << kKindBits) - 1);
  uint64_t index = (bits & 0xFFFFFFFFu) >> kKindBits;
  uint32_t generation = uint32_t(bits >> 32);
  Table& t = table();
  if (kindValue == 0 || kindValue >= unsigned(Kind::Count) || index >= t.entries.size()) return nullptr;
  Entry& entry = t.entries[index];
  if (entry.kind != Kind(kindValue) || entry.generation != generation) return nullptr;
  return &entry;
}

}  // namespace

void* Add(Kind kind, void* object) {
  if (kind == Kind::None || kind >= Kind::Count) return nullptr;
  Table& t = table();
  uint32_t index;
  if (!t.freeList.empty()) {
    index = t.freeList.back();
    t.freeList.pop_back();
  } else {
    if (t.entries.size() >= kMaxEntries) return nullptr;
    index = uint32_t(t.entries.size());
    t.entries.emplace_back();
  }
  Entry& entry = t.entries[index];
  entry.object = object;
  entry.kind = kind;
  t.live[size_t(kind)]++;
  uint64_t value = (uint64_t(entry.generation) << 32) | (uint64_t(index) << kKindBits) | uint64_t(kind);
  return reinterpret_cast<void*>(uintptr_t(value));
}

void* Get(const void* handle, Kind kind) {
  Entry* entry = Find(handle);
  return entry && entry->kind == kind ? entry->object : nullptr;
}

Kind KindOf(const void* handle) {
  Entry* entry = Find(handle);
  return entry ? entry->kind : Kind::None;
}

void Remove(const void* handle) {
  Entry* entry = Find(handle);
  if (!entry) return;
  Table& t = table();
  t.live[size_t(entry->kind)]--;
  entry->object = nullptr;
  entry->kind = Kind::None;
  entry->generation = entry->generation == UINT32_MAX ? 1 : entry->generation + 1;
  t.freeList.push_back(uint32_t(entry - t.entries.data()));
}

size_t Count(Kind kind) {
  return kind < Kind::Count ? table().live[size_t(kind)] : 0;
}

}  // namespace handles
