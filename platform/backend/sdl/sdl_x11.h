// What the SDL backend does on an X display beyond SDL itself: the window
// manager hints a Win32 style implies, waiting for input without SDL's
// wake-up messages, and surviving protocol errors about windows already
// destroyed. Every call does nothing under another video driver.
#ifndef PLATFORM_BACKEND_SDL_X11_H
#define PLATFORM_BACKEND_SDL_X11_H

#include <SDL.h>

#include <cstddef>
#include <string>

#include "backend.h"

namespace sdlbackend {

// Opens a connection of the layer's own to the X display name and keeps it
// until ReleaseX11Display. An X server that runs without -noreset resets
// when its last client leaves and refuses connections meanwhile, so this one
// keeps it from resetting between the two connections SDL opens, and a
// refusal is tried again for a moment in case a reset is under way. False,
// with why, when the display accepts no connection.
bool HoldX11Display(const char* name, std::string* reason);
void ReleaseX11Display();

// Installs the Xlib error handlers; call once SDL's video is up. A lost
// display connection then ends the program with a message instead of Xlib's
// abort, and errors about windows already destroyed are recorded and survived.
void InstallX11Handlers();
// Before SDL's video goes: its display connection closes with it.
void ForgetX11Display();

// The decorations and actions the window manager offers (Motif hints), and
// the dialog window type for an owned window. Call before it is first shown.
void SetX11Hints(SDL_Window* window, const backend::SurfaceStyle& style, bool owned);

// Whether the window manager may give window the keyboard focus itself (the
// input field of its WM_HINTS). Without, a click on it sends WM_TAKE_FOCUS,
// which SDL reports as SDL_WINDOWEVENT_TAKE_FOCUS, and the program decides.
void SetX11TakesFocus(SDL_Window* window, bool takes);

// Asks the window manager to move or resize window by the keyboard
// (_NET_WM_MOVERESIZE); false when it does not say it can.
bool MoveX11WindowByKeyboard(SDL_Window* window, bool resize);

// Puts window above the other windows without asking the window manager to
// activate it (it may still restack as it sees fit).
void RaiseX11Window(SDL_Window* window);

// Whether a window manager runs on the display (EWMH's supporting-WM check);
// true under other video drivers, whose hosts manage windows themselves.
bool HasWindowManager();

// Notes the X window behind window as gone, just before SDL destroys it.
void NoteX11WindowGone(SDL_Window* window);

// The X window behind window, 0 when there is none.
unsigned long X11WindowOf(SDL_Window* window);

// Waits for the next SDL event without SDL_WaitEvent (see sdl_x11.cpp);
// timeoutMs -1 waits without limit. False when the time ran out.
bool WaitForEvent(SDL_Event* event, int timeoutMs);

// For tests: the display the windows are on (a Display*), and the X window
// noted gone last.
void* X11Display();
unsigned long LastGoneX11Window();

// Errors survived so far, and the last one.
struct SurvivedXError {
  unsigned long resource = 0;  // the window the error was about
  int errorCode = 0;           // BadWindow
  int requestCode = 0;         // X_SendEvent and the like
};
size_t SurvivedXErrorCount();
SurvivedXError LastSurvivedXError();

}  // namespace sdlbackend

#endif
