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

// Last key message retrieved, for TranslateMessage.
void NoteRetrieved(const MSG& msg, int ch);

}  // namespace user

#endif
