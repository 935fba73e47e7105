// Test access to the headless backend (PLATFORM_BACKEND=headless, or no
// display). Not part of Win32: tests use it to drive real windows the way a
// user would and to read back what the user would see.
#ifndef PLATFORM_HEADLESS_H
#define PLATFORM_HEADLESS_H

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace headless {

// Size of the in-memory screen; call before the first window (default 1024x768).
void SetScreenSize(int width, int height);

// Input, in screen coordinates, queued in order and delivered through the
// message queue exactly as real input would be.
void MouseMove(int x, int y);
void MouseDown(int x, int y, int button = 1);  // 1 left, 2 right, 3 middle
void MouseUp(int x, int y, int button = 1);
void Click(int x, int y);                      // move, down, up
void DoubleClick(int x, int y);
void Wheel(int x, int y, int notches);          // positive: away from the user
void KeyDown(unsigned vk);
void KeyUp(unsigned vk);
void Key(unsigned vk);                         // down and up
void KeyWith(unsigned modifierVk, unsigned vk); // e.g. KeyWith(VK_MENU, VK_F4)
void Type(const char* text1251);               // characters, as typed
// The keyboard layout keys type with: "us" (the default) or "ru", whose
// letter keys give the Cyrillic letters of the same positions.
void SetKeyboardLayout(const char* name);
void CloseButton(HWND topLevel);               // the host's close button

// The host's own changes to a top-level window, as a window manager makes
// them for the user (dragging the title bar or an edge, the caption's
// buttons, the task bar): the host surface changes first, then the layer
// hears of it through the same event the SDL backend delivers.
void HostMove(HWND topLevel, int x, int y);
void HostResize(HWND topLevel, int width, int height);
void HostMaximize(HWND topLevel);
void HostMinimize(HWND topLevel);
void HostRestore(HWND topLevel);  // a minimised window comes back as it was
// The host gives a top-level window the keyboard focus, as a window manager
// does for a click on it, even on one that asks for none (a disabled one).
void HostGiveFocus(HWND topLevel);
// The part of the screen windows may use (default: all of it), as if a panel
// took the rest; call before the first window.
void SetWorkArea(const RECT& area);

// How the host shows a top-level window.
struct HostWindow {
  RECT bounds = {0, 0, 0, 0};  // screen coordinates
  bool visible = false, minimized = false, maximized = false;
  // What the host lets the user do, from the window's style.
  bool popup = false, resizable = false, minimizeBox = false, maximizeBox = false, closeBox = false;
  SIZE minimumSize = {0, 0};
  bool takesFocus = true;  // false: the window manager is asked not to give it the keys
  HWND owner = nullptr;  // the window whose host surface it stays above
  std::string title;     // UTF-8
};
bool GetHostWindow(HWND topLevel, HostWindow* host);
// The top-level window whose host surface has the keyboard focus, as the
// window manager last gave it; null when keys would reach no window.
HWND HostFocus();

// Scripted steps. When the layer has nothing left to do (no queued input,
// no messages, no pending paints, no due timers), it runs the next step, so a
// test can act inside a modal loop and wait for effects without sleeping.
// Waiting with no steps left ends the process with a message and exit code 99.
void WhenIdle(std::function<void()> step);
size_t PendingSteps();

// Virtual time: timers (caret blink, auto-repeat) fire as the clock advances.
void AdvanceTime(unsigned milliseconds);

// What the screen shows: top-level windows composed in z-order over the
// desktop colour.
uint32_t ScreenPixel(int x, int y);  // 0x00RRGGBB
bool ScreenRect(const RECT& rect, std::vector<uint32_t>* pixels);
// A window's pixels as they are on screen (client and non-client), top-down.
bool WindowPixels(HWND window, std::vector<uint32_t>* pixels, int* width, int* height);
bool SaveScreenBmp(const char* path);
bool SaveWindowBmp(HWND window, const char* path);

// The cursor the user sees now (null: the system arrow).
HCURSOR CurrentCursor();

// The screen's clipboard, as other programs would fill and read it: UTF-8
// text. ClipboardText is false while the clipboard holds no text;
// ClearClipboard empties it.
void SetClipboardText(const char* utf8);
bool ClipboardText(std::string* utf8);
void ClearClipboard();

}  // namespace headless

#endif
