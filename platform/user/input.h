// Input internals: backend events turned into messages, capture and key state.
#ifndef PLATFORM_USER_INPUT_H
#define PLATFORM_USER_INPUT_H

#include "backend.h"
#include "window.h"

namespace user {

// Turns one backend event into messages (queued input, or host requests).
void HandleEvent(const backend::Event& event);
// Takes the next backend event if any; false when the backend has none.
bool PumpOneEvent();
// Ends the capture if w (or a window under it) holds it.
void EndCaptureWithin(Window* w);
// The window under a screen point that takes mouse input, with its hit-test code.
Window* MouseTarget(POINT screen, int* hit);
void ApplyCursor(HCURSOR cursor);

}  // namespace user

#endif
