// Every control of the layer keeps its state in a record of its own, pointed
// to by the first slot of its window extra bytes: made on WM_NCCREATE, freed
// on WM_NCDESTROY, so no message outside those two finds a stale one.
#ifndef PLATFORM_INTERNAL_CONTROL_RECORD_H
#define PLATFORM_INTERNAL_CONTROL_RECORD_H

#include <windows.h>

#include <new>

namespace controls {

// The extra bytes a class with a record asks for.
const int kRecordBytes = sizeof(LONG_PTR);

// The window's record: null before WM_NCCREATE and after WM_NCDESTROY.
template <typename Record>
Record* RecordOf(HWND window) {
  return reinterpret_cast<Record*>(GetWindowLongPtrA(window, 0));
}

// Makes the record on WM_NCCREATE and frees it on WM_NCDESTROY; other
// messages leave it alone. Null when there is none (or no memory for one,
// which fails the creation).
template <typename Record>
Record* AttachRecord(HWND window, UINT message) {
  if (message == WM_NCCREATE) {
    Record* record = new (std::nothrow) Record;
    if (record) SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(record));
    return record;
  }
  Record* record = RecordOf<Record>(window);
  if (message == WM_NCDESTROY && record) {
    SetWindowLongPtrA(window, 0, 0);
    delete record;
    return nullptr;
  }
  return record;
}

}  // namespace controls

#endif
