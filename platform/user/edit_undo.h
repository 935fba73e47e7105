// The one level of undo a Win32 edit keeps: the last change of its text, as
// the text it removed and the length it inserted at a position. Undoing
// swaps the two, so a second undo redoes.
#ifndef PLATFORM_USER_EDIT_UNDO_H
#define PLATFORM_USER_EDIT_UNDO_H

#include <string>

namespace editundo {

struct Record {
  int position = 0;
  int inserted = 0;
  std::string removed;
  bool typing = false;  // made by keys: the next key at its end extends it
  bool Empty() const { return inserted == 0 && removed.empty(); }
};

// How a change enters the record.
enum class Kind {
  Typing,  // a key: extends the record when it continues it
  Apart,   // a change of its own (paste, cut, EM_REPLACESEL that can be undone)
  Forget   // EM_REPLACESEL that cannot be undone: the record is emptied
};

// Notes a change about to be made: removed is the text replaced at start,
// inserted the length put in its place.
void Note(Record* record, Kind kind, int start, const std::string& removed, int inserted);
// Takes the recorded change back in text and selects what it restored;
// false (nothing changed) when there is nothing to undo.
bool Undo(Record* record, std::string* text, int* anchor, int* caret);

}  // namespace editundo

#endif
