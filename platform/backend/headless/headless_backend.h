// The headless backend: an in-memory screen, queued input, virtual time and
// the test's idle steps.
#ifndef PLATFORM_BACKEND_HEADLESS_BACKEND_H
#define PLATFORM_BACKEND_HEADLESS_BACKEND_H

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "backend.h"

namespace backend {

struct Surface {
  int x = 0, y = 0, width = 0, height = 0;
  SurfaceStyle style;
  Surface* owner = nullptr;
  bool visible = false;
  bool enabled = true;  // takes the keyboard focus from the host
  // As a window manager keeps them: minimised and maximised are separate,
  // so a maximised window minimised comes back maximised.
  bool minimized = false, maximized = false;
  int normalX = 0, normalY = 0, normalWidth = 0, normalHeight = 0;  // before maximising
  int minimumWidth = 0, minimumHeight = 0;
  std::string title;
  // The last frame presented.
  std::vector<uint32_t> pixels;
  int pixelsWidth = 0, pixelsHeight = 0;
};

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend(int width, int height) : screenWidth(width), screenHeight(height) {}
  ~HeadlessBackend() override;

  using Backend::Create;
  void ScreenSize(int* width, int* height) override;
  void WorkArea(int* x, int* y, int* width, int* height) override;
  Surface* Create(int x, int y, int width, int height, const SurfaceStyle& style, Surface* owner) override;
  void Destroy(Surface* surface) override;
  void SetBounds(Surface* surface, int x, int y, int width, int height) override;
  void SetMinimumSize(Surface* surface, int width, int height) override;
  void SetState(Surface* surface, HostState state) override;
  HostState GetState(Surface* surface) override { return StateOf(surface); }
  void SetTitle(Surface* surface, const char* utf8) override;
  void SetIcon(Surface* surface, const uint32_t* pixels, int width, int height) override;
  void Show(Surface* surface, bool visible) override;
  void Raise(Surface* surface) override;
  void Focus(Surface* surface) override;
  void SetEnabled(Surface* surface, bool enabled) override { surface->enabled = enabled; }
  bool MoveByKeyboard(Surface*, bool) override { return false; }  // no window manager
  void Present(Surface* surface, const uint32_t* pixels, int width, int height, int stride) override;
  bool Wait(Event* event, int timeoutMs) override;
  bool Poll(Event* event) override;
  void SetCursor(const CursorImage* cursor) override;
  uint32_t Milliseconds() override { return clock; }
  bool GetClipboardText(std::string* utf8) override;
  void SetClipboardText(const std::string& utf8) override;

  // What the screen shows at a point: the topmost visible surface there, or
  // the desktop colour.
  uint32_t Pixel(int x, int y) const;

  // What a window manager does for the user: changes the surface, then tells
  // the layer with the event the SDL backend delivers for it.
  void HostBounds(Surface* surface, int x, int y, int width, int height);
  void HostMinimize(Surface* surface);
  void HostRestore(Surface* surface);  // a minimised one comes back as it was; else unmaximised
  static HostState StateOf(const Surface* surface);

  int screenWidth;
  int screenHeight;
  int workX = 0, workY = 0, workWidth = -1, workHeight = -1;  // -1: the whole screen
  std::vector<Surface*> zorder;  // topmost first
  Surface* focused = nullptr;    // the surface the keyboard goes to
  bool focusLost = false;        // the focused surface went, and no other took the focus since
  void LoseFocus();
  std::deque<Event> input;
  std::deque<std::function<void()>> steps;
  uint32_t clock = 0;
  bool cursorIsArrow = true;
  // The screen's own clipboard, which tests fill and read.
  bool hasClipboardText = false;
  std::string clipboard;
  // Modifier keys the test holds down, for the characters keys type.
  bool shift = false, control = false, alt = false;
  // The keyboard layout the test selected: false for the US layout, true for
  // the Russian one (the letters of the same keys).
  bool russianLayout = false;
};

// The headless backend when it is the one in use, else null.
HeadlessBackend* Headless();

}  // namespace backend

#endif
