// The X error handling the SDL backend needs on an X11 display.
#ifndef PLATFORM_BACKEND_SDL_X11_ERRORS_H
#define PLATFORM_BACKEND_SDL_X11_ERRORS_H

namespace backend {

// Lets a wake-up message that reaches an already destroyed window pass
// without ending the process.
void IgnoreLostWakeUps();

}  // namespace backend

#endif
