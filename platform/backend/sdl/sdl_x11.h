// What the SDL backend takes from X11 itself, where SDL falls short.
#ifndef PLATFORM_BACKEND_SDL_X11_H
#define PLATFORM_BACKEND_SDL_X11_H

struct SDL_SysWMmsg;

namespace sdlbackend {

// For an X key press reported by SDL as a window-system event: true, and
// the 1251 character of the key under the layout group active now (0 for
// none). SDL's own keysym and text keep the group that was active when SDL
// first read the keymap, so a switch of layouts would go unseen.
bool X11KeyPressCharacter(const SDL_SysWMmsg* message, unsigned char* ch);

// Makes X errors about windows that no longer exist harmless. Popup windows
// come and go quickly, and a request SDL makes for one already destroyed
// would otherwise end the program through Xlib's default error handler.
void X11IgnoreErrorsOfGoneWindows();

}  // namespace sdlbackend

#endif
