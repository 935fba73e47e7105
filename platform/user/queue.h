// Message queue internals shared with input and timers.
#ifndef PLATFORM_USER_QUEUE_H
#define PLATFORM_USER_QUEUE_H

#include <cstdint>

#include "window.h"

namespace user {

uint32_t Now();  // the backend's clock, in milliseconds
// Queues an input message (mouse, keys) behind the posted ones. ch is the
// character the key produced, kept for TranslateMessage.
void QueueInput(const MSG& msg, int ch);
bool InputQueued();

// Timers.
bool TakeDueTimer(MSG* msg, HWND filter, UINT min, UINT max, bool remove);
int MillisecondsToNextTimer();  // -1: none
void KillTimersOf(Window* w);
bool AnyTimerDue();

// GetMessageA for a modal loop inside the program's own (a dialog, a menu, a
// move): false when that loop is to end, at WM_QUIT, which is posted again
// for the program's loop, or at an error.
bool GetModalMessage(MSG* msg);

// Last key message retrieved, for TranslateMessage.
void NoteRetrieved(const MSG& msg, int ch);

}  // namespace user

#endif
