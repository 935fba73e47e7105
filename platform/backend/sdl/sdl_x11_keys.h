// The character of an X key press under the keyboard layout group active now.
#ifndef PLATFORM_BACKEND_SDL_X11_KEYS_H
#define PLATFORM_BACKEND_SDL_X11_KEYS_H

struct SDL_SysWMmsg;

namespace sdlbackend {

// For an X key press reported by SDL as a window-system event: true, and
// the 1251 character of the key under the layout group active now (0 for
// none). SDL's own keysym and text keep the group that was active when SDL
// first read the keymap, so a switch of layouts would go unseen.
bool X11KeyPressCharacter(const SDL_SysWMmsg* message, unsigned char* ch);

}  // namespace sdlbackend

#endif
