// The layout's character of an X key press (sdl_x11_keys.h). Kept apart from
// the backend: Xlib's headers define names (KeyPress, Window, Cursor) that
// the backend uses for its own.
#include "sdl_x11_keys.h"

#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#endif

#include "sdl_keys.h"

namespace sdlbackend {

bool X11KeyPressCharacter(const SDL_SysWMmsg* message, unsigned char* ch) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (!message || message->subsystem != SDL_SYSWM_X11 || message->msg.x11.event.type != KeyPress) return false;
  // The layout group goes by the keyboard's state as the server keeps it:
  // core events to SDL's connection leave the group out of their state
  // (bits 13 and 14). Alt and Ctrl pick no other symbol in the layouts people
  // type with, so the symbol is looked up as if they were up.
  constexpr unsigned kGroupBits = 0x6000;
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

}  // namespace sdlbackend
