// Keyboard translation for the SDL backend: physical keys to Win32 virtual-key
// codes, and typed UTF-8 text to code page 1251 characters.
#ifndef PLATFORM_BACKEND_SDL_KEYS_H
#define PLATFORM_BACKEND_SDL_KEYS_H

#include <SDL.h>

#include <string>

namespace sdlbackend {

// The virtual-key code of a key, 0 for keys the layer has no code for.
// Letters and digits go by their position, as Win32 gives them the same codes
// under every layout.
unsigned VirtualKeyOf(SDL_Scancode scancode);

// The 1251 character of a key's layout symbol (SDL gives the symbol of the
// active layout group as a Unicode code point), 0 when it has none.
unsigned char LayoutCharacterOf(SDL_Keycode symbol);

// The 1251 character of an X keysym: Latin-1, Cyrillic and Unicode keysyms;
// 0 for any other, and for those without a 1251 form.
unsigned char KeysymCharacter(unsigned long keysym);

// The 1251 characters of a UTF-8 text; characters without a 1251 form are dropped.
std::string TypedCharacters(const char* utf8);

}  // namespace sdlbackend

#endif
