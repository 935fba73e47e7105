// The edit's undo record. Keys typed one after another, and deletions one
// after another, undo together, as in Win32 edits; any other change starts
// a record of its own.
#include "edit_undo.h"

namespace editundo {

void Note(Record* record, Kind kind, int start, const std::string& removed, int inserted) {
  Record& r = *record;
  if (kind == Kind::Forget) {
    r = Record{};
    return;
  }
  if (kind == Kind::Typing && r.typing) {
    if (removed.empty() && start == r.position + r.inserted) {
      r.inserted += inserted;
      return;
    }
    if (inserted == 0 && r.inserted == 0 && start + int(removed.size()) == r.position) {
      r.removed.insert(0, removed);  // Backspace
      r.position = start;
      return;
    }
    if (inserted == 0 && r.inserted == 0 && start == r.position) {
      r.removed += removed;  // Delete
      return;
    }
  }
  r.position = start;
  r.inserted = inserted;
  r.removed = removed;
  r.typing = kind == Kind::Typing;
}

bool Undo(Record* record, std::string* text, int* anchor, int* caret) {
  Record& r = *record;
  if (r.Empty() || r.position < 0 || size_t(r.position) + size_t(r.inserted) > text->size()) return false;
  std::string taken = text->substr(size_t(r.position), size_t(r.inserted));
  text->replace(size_t(r.position), size_t(r.inserted), r.removed);
  int restored = int(r.removed.size());
  r.inserted = restored;
  r.removed = taken;
  r.typing = false;
  *anchor = r.position;
  *caret = r.position + restored;
  return true;
}

}  // namespace editundo
