// The SDL backend's direct use of X11: the layout's character of a key press
// and a tolerant error handler. Kept apart from the backend: Xlib's headers
// define names (KeyPress, Window, Cursor) that the backend uses for its own.
#include "backend/sdl/sdl_x11.h"

#include "backend/sdl/sdl_keys.h"

#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#endif

namespace sdlbackend {
#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// Where a key event's state holds the layout group (bits 13 and 14).
constexpr unsigned kGroupBits = 0x6000;

XErrorHandler previousHandler = nullptr;

int OnError(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow) return 0;
  return previousHandler ? previousHandler(display, error) : 0;
}

}  // namespace
#endif

bool X11KeyPressCharacter(const SDL_SysWMmsg* message, unsigned char* ch) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (!message || message->subsystem != SDL_SYSWM_X11 || message->msg.x11.event.type != KeyPress) return false;
  // The layout group goes by the keyboard's state as the server keeps it:
  // core events to SDL's connection leave the group out of their state. Alt
  // and Ctrl pick no other symbol in the layouts people type with, so the
  // symbol is looked up as if they were up.
  XKeyEvent key = message->msg.x11.event.xkey;
  XkbStateRec keyboard = {};
  unsigned group = XkbGetState(key.display, XkbUseCoreKbd, &keyboard) == Success ? keyboard.group : 0;
  key.state = (key.state & ~(ControlMask | Mod1Mask | kGroupBits)) | (group << 13);
  char text[8];
  KeySym symbol = NoSymbol;
  XLookupString(&key, text, sizeof text, &symbol, nullptr);
  *ch = KeysymCharacter(symbol);
  return true;
#else
  (void)message;
  (void)ch;
  return false;
#endif
}

void X11IgnoreErrorsOfGoneWindows() {
#if defined(SDL_VIDEO_DRIVER_X11)
  static bool installed = false;
  if (installed) return;
  installed = true;
  previousHandler = XSetErrorHandler(OnError);
#endif
}

}  // namespace sdlbackend
