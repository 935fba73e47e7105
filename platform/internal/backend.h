// The display backend: the little the window manager needs from a screen.
// Two implementations: backend/sdl (real windows) and backend/headless (tests).
// Chosen once at start: headless when PLATFORM_BACKEND=headless, else sdl.
#ifndef PLATFORM_BACKEND_H
#define PLATFORM_BACKEND_H

#include <stdint.h>

#include <string>

namespace backend {

// One top-level surface on screen: a frame, a dialog, a message box, or a
// popup (menu, combo list), placed in screen coordinates.
struct Surface;

// What the host lets the user do with a surface, from the window's style.
struct SurfaceStyle {
  bool popup = false;        // no decoration, stays above its owner, takes no focus
  bool resizable = false;    // WS_THICKFRAME: the user may drag its edges
  bool minimizeBox = false;  // WS_MINIMIZEBOX
  bool maximizeBox = false;  // WS_MAXIMIZEBOX
  bool closeBox = false;     // WS_SYSMENU
};

// Minimised, maximised or neither, as the host shows a surface.
enum class HostState { Normal, Minimized, Maximized };

enum class EventType {
  None,
  MouseMove,    // x, y in screen coordinates
  MouseDown,    // button 1 left, 2 right, 3 middle; x, y
  MouseUp,
  MouseWheel,   // delta in wheel notches (positive: away from the user)
  KeyDown,      // vk: Win32 virtual-key code; repeat set for auto-repeat
  KeyUp,
  Text,         // ch: one character in code page 1251
  CloseRequest, // the host's close button on surface
  FocusGained,  // the host activated surface, or offers it the focus
  FocusLost,
  Expose,       // the host lost the surface's pixels: present them again
  HostChanged,  // the host moved, sized, minimised, maximised or restored surface:
                // x, y, width, height and state say how it is now
  Timer         // the wait timed out
};

struct Event {
  EventType type = EventType::None;
  Surface* surface = nullptr;
  int x = 0, y = 0;
  int button = 0;
  int delta = 0;
  unsigned vk = 0;
  bool repeat = false;
  unsigned char ch = 0;
  int width = 0, height = 0;
  HostState state = HostState::Normal;
  // KeyDown: the character the active keyboard layout puts on the key,
  // unshifted, in 1251 (0: none). Alt+letter menu keys go by it, since while
  // Alt is held the host types nothing.
  unsigned char layoutCh = 0;
};

// A monochrome or colour cursor image, 32x32, with its hotspot. pixels are
// 0xAARRGGBB; an inverting pixel (AND 1, XOR 1 in the resource) is given as
// 0x01000000 so a backend can show it as it can.
struct CursorImage {
  int width = 0, height = 0;
  int hotX = 0, hotY = 0;
  const uint32_t* pixels = nullptr;
};

struct Backend {
  virtual ~Backend() = default;
  virtual void ScreenSize(int* width, int* height) = 0;
  // The part of the screen that windows may use: without panels and docks.
  virtual void WorkArea(int* x, int* y, int* width, int* height) = 0;
  // owner: the surface it belongs to (kept above it), or null.
  virtual Surface* Create(int x, int y, int width, int height, const SurfaceStyle& style, Surface* owner) = 0;
  Surface* Create(int x, int y, int width, int height, bool popup, Surface* owner) {
    SurfaceStyle style;
    style.popup = popup;
    return Create(x, y, width, height, style, owner);
  }
  virtual void Destroy(Surface* surface) = 0;
  // Asks the host for a place and size; a call that changes nothing does nothing.
  virtual void SetBounds(Surface* surface, int x, int y, int width, int height) = 0;
  // The smallest size the user may drag a resizable surface to.
  virtual void SetMinimumSize(Surface* surface, int width, int height) = 0;
  // Asks the host to minimise, maximise or restore; the host answers with
  // HostChanged events as it does for the user's own changes.
  virtual void SetState(Surface* surface, HostState state) = 0;
  // How the host shows the surface now.
  virtual HostState GetState(Surface* surface) = 0;
  virtual void SetTitle(Surface* surface, const char* utf8) = 0;
  // icon: 32-bit 0xAARRGGBB pixels, top-down.
  virtual void SetIcon(Surface* surface, const uint32_t* pixels, int width, int height) = 0;
  // Shows or hides the surface; showing gives it no keyboard focus.
  virtual void Show(Surface* surface, bool visible) = 0;
  // Stacks the surface above the others, leaving the keyboard focus alone.
  virtual void Raise(Surface* surface) = 0;
  // Raises a shown surface and gives it the keyboard focus: the window
  // manager calls it for the window it activates. A surface hidden or
  // destroyed while it has the focus leaves the keyboard nowhere, as an X
  // server without a window manager does, until the next call.
  virtual void Focus(Surface* surface) = 0;
  // A disabled window (a modal dialog's owner) takes no keyboard focus from
  // the host: a click on it offers the focus instead (FocusGained), and the
  // layer hands it to the dialog.
  virtual void SetEnabled(Surface* surface, bool enabled) = 0;
  // Hands a move (or a resize) by the keyboard to the window manager, which
  // then takes the arrow keys, Enter and Escape itself and tells of the
  // result with HostChanged. False where no window manager takes it: the
  // layer moves the window itself then.
  virtual bool MoveByKeyboard(Surface* surface, bool resize) = 0;
  // Puts the surface's pixels (0x00RRGGBB, top-down, stride in pixels) on screen.
  virtual void Present(Surface* surface, const uint32_t* pixels, int width, int height, int stride) = 0;
  // Waits for the next input event, at most timeoutMs (-1: no limit).
  // Returns false with EventType::Timer when the time ran out.
  virtual bool Wait(Event* event, int timeoutMs) = 0;
  // Takes an event without waiting; false when there is none.
  virtual bool Poll(Event* event) = 0;
  virtual void SetCursor(const CursorImage* cursor) = 0;  // null: the system arrow
  virtual uint32_t Milliseconds() = 0;
  // The host's clipboard as UTF-8 text: false when it holds no text.
  virtual bool GetClipboardText(std::string* utf8) = 0;
  virtual void SetClipboardText(const std::string& utf8) = 0;
};

// Opens the backend PLATFORM_BACKEND names. False, with one line saying
// which display could not be opened and why, when there is none.
bool Open(std::string* reason);
// The backend in use; opened on first use by a process whose main did not.
Backend& Get();

Backend* CreateSdl(std::string* reason);  // null, with why, when no X display opens
Backend* CreateHeadless();

}  // namespace backend

#endif
