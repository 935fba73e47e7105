// The SDL backend: one SDL window per surface, its pixels copied into the
// window's framebuffer, and SDL input turned into the layer's events in
// screen coordinates.
#include <SDL.h>

#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>

#include "backend.h"
#include "sdl_cursor.h"
#include "sdl_keys.h"
#include "sdl_x11.h"
#include "sdl_x11_keys.h"

namespace backend {
namespace {

struct SdlSurface {
  SDL_Window* window = nullptr;
  Uint32 id = 0;
  bool popup = false;
  SdlSurface* owner = nullptr;
  bool shown = false;  // shown by the layer; the host may still minimise it
  // With no window manager the backend itself keeps a maximised window's
  // normal place, and shows minimised as hidden.
  bool maximized = false;
  SDL_Rect normal = {0, 0, 0, 0};
};

// Surface is opaque to the layer; each backend keeps its own record behind it.
Surface* AsSurface(SdlSurface* surface) { return reinterpret_cast<Surface*>(surface); }

// While a button is held the pointer may leave every window, and SDL drops
// the moves it sees outside them unless it captured the mouse. When it could
// not (no window has keyboard focus), the global pointer is read this often
// instead, so the layer's own capture keeps getting moves.
constexpr int kDragPollMs = 10;

unsigned ButtonBit(int button) { return 1u << button; }

// SDL numbers buttons left 1, middle 2, right 3; the layer left 1, right 2, middle 3.
int LayerButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 3;
    default: return 0;
  }
}

class SdlBackend final : public Backend {
 public:
  ~SdlBackend() override {
    for (auto& entry : surfaces_) {
      SDL_DestroyWindow(entry.second->window);
      delete entry.second;
    }
    sdlbackend::FreeCursors(&cursors_);
    SDL_StopTextInput();
    sdlbackend::ForgetX11Display();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  using Backend::Create;

  void ScreenSize(int* width, int* height) override {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
      *width = mode.w;
      *height = mode.h;
    } else {
      *width = 1024;
      *height = 768;
    }
  }

  void WorkArea(int* x, int* y, int* width, int* height) override {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
      *x = usable.x;
      *y = usable.y;
      *width = usable.w;
      *height = usable.h;
    } else {
      *x = *y = 0;
      ScreenSize(width, height);
    }
  }

  Surface* Create(int x, int y, int width, int height, const SurfaceStyle& style, Surface* owner) override {
    bool popup = style.popup;
    // Popups (menus, combo lists) have no decoration, stay out of the task
    // bar and, as popup menus, are not managed by the host, so they take no focus.
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (popup) flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_POPUP_MENU;
    if (style.resizable) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window = SDL_CreateWindow("", x, y, width > 0 ? width : 1, height > 0 ? height : 1, flags);
    if (!window) return nullptr;
    SdlSurface* surface = new SdlSurface;
    surface->window = window;
    surface->id = SDL_GetWindowID(window);
    surface->popup = popup;
    surface->owner = Find(owner);
    surfaces_[surface->id] = surface;
    // An owned top-level (a dialog, a message box) stays above its owner.
    if (surface->owner && !popup) SDL_SetWindowModalFor(window, surface->owner->window);
    sdlbackend::SetX11Hints(window, style, surface->owner != nullptr);
    return AsSurface(surface);
  }

  void Destroy(Surface* handle) override {
    SdlSurface* surface = Find(handle);
    if (!surface) return;
    if (dragSurface_ == surface) dragSurface_ = nullptr;
    for (auto it = pending_.begin(); it != pending_.end();) {
      it = it->surface == handle ? pending_.erase(it) : it + 1;
    }
    PassFocusOn(surface);
    surfaces_.erase(surface->id);
    for (auto& entry : surfaces_)
      if (entry.second->owner == surface) entry.second->owner = nullptr;
    sdlbackend::NoteX11WindowGone(surface->window);
    SDL_DestroyWindow(surface->window);
    delete surface;
  }

  // SDL asks the host even for the place and size it has, and then waits
  // for the window manager's answer; so only what changes is asked for.
  void SetBounds(Surface* handle, int x, int y, int width, int height) override {
    SdlSurface* surface = Find(handle);
    if (!surface) return;
    int oldX = 0, oldY = 0, oldWidth = 0, oldHeight = 0;
    SDL_GetWindowPosition(surface->window, &oldX, &oldY);
    SDL_GetWindowSize(surface->window, &oldWidth, &oldHeight);
    if (x != oldX || y != oldY) SDL_SetWindowPosition(surface->window, x, y);
    width = width > 0 ? width : 1;
    height = height > 0 ? height : 1;
    if (width != oldWidth || height != oldHeight) SDL_SetWindowSize(surface->window, width, height);
  }

  void SetMinimumSize(Surface* handle, int width, int height) override {
    SdlSurface* surface = Find(handle);
    if (!surface) return;
    int oldWidth = 0, oldHeight = 0;
    SDL_GetWindowMinimumSize(surface->window, &oldWidth, &oldHeight);
    width = width > 0 ? width : 1;
    height = height > 0 ? height : 1;
    if (width != oldWidth || height != oldHeight) SDL_SetWindowMinimumSize(surface->window, width, height);
  }

  void SetState(Surface* handle, HostState state) override {
    SdlSurface* surface = Find(handle);
    if (!surface || surface->popup || HostStateOf(surface) == state) return;
    if (!sdlbackend::HasWindowManager()) {
      ActAsWindowManager(surface, state);
      return;
    }
    if (state == HostState::Minimized)
      SDL_MinimizeWindow(surface->window);
    else if (state == HostState::Maximized)
      SDL_MaximizeWindow(surface->window);
    else
      SDL_RestoreWindow(surface->window);
  }

  void SetTitle(Surface* handle, const char* utf8) override {
    if (SdlSurface* surface = Find(handle)) SDL_SetWindowTitle(surface->window, utf8 ? utf8 : "");
  }

  void SetIcon(Surface* handle, const uint32_t* pixels, int width, int height) override {
    SdlSurface* surface = Find(handle);
    if (!surface || !pixels || width <= 0 || height <= 0) return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceFrom(const_cast<uint32_t*>(pixels), width, height, 32, width * 4,
                                                 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
    if (!icon) return;
    SDL_SetWindowIcon(surface->window, icon);
    SDL_FreeSurface(icon);
  }

  HostState GetState(Surface* handle) override {
    SdlSurface* surface = Find(handle);
    return surface ? HostStateOf(surface) : HostState::Normal;
  }

  void Show(Surface* handle, bool visible) override {
    SdlSurface* surface = Find(handle);
    if (!surface) return;
    surface->shown = visible;
    if (!visible) {
      PassFocusOn(surface);
      SDL_HideWindow(surface->window);
      return;
    }
    SDL_ShowWindow(surface->window);
    // With no window manager SDL gives every window it maps the keyboard
    // focus; a menu or a list takes none.
    if (surface->popup && Shown(focused_)) SDL_SetWindowInputFocus(focused_->window);
  }

  // SDL_RaiseWindow asks the window manager to activate the window too, so
  // a window raised only for its place is restacked through X itself.
  void Raise(Surface* handle) override {
    if (SdlSurface* surface = Find(handle)) sdlbackend::RaiseX11Window(surface->window);
  }

  void SetEnabled(Surface* handle, bool enabled) override {
    if (SdlSurface* surface = Find(handle)) sdlbackend::SetX11TakesFocus(surface->window, enabled);
  }

  bool MoveByKeyboard(Surface* handle, bool resize) override {
    SdlSurface* surface = Find(handle);
    return surface && sdlbackend::HasWindowManager() && sdlbackend::MoveX11WindowByKeyboard(surface->window, resize);
  }

  void Focus(Surface* handle) override {
    SdlSurface* surface = Find(handle);
    if (!surface || surface->popup || !surface->shown) return;
    SDL_RaiseWindow(surface->window);
    SDL_SetWindowInputFocus(surface->window);
    focused_ = surface;
  }

  void Present(Surface* handle, const uint32_t* pixels, int width, int height, int stride) override {
    SdlSurface* surface = Find(handle);
    if (!surface || !pixels || width <= 0 || height <= 0 || stride < width) return;
    SDL_Surface* target = SDL_GetWindowSurface(surface->window);
    if (!target) return;
    // The window may not have its new size yet: copy what both share; the
    // resize brings an Expose and a full frame.
    int w = width < target->w ? width : target->w;
    int h = height < target->h ? height : target->h;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
    if (target->format->format == SDL_PIXELFORMAT_RGB888 || target->format->format == SDL_PIXELFORMAT_ARGB8888) {
      for (int y = 0; y < h; ++y) {
        std::memcpy(static_cast<uint8_t*>(target->pixels) + size_t(y) * target->pitch,
                    pixels + size_t(y) * size_t(stride), size_t(w) * 4);
      }
    } else {
      SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB888, pixels, stride * 4, target->format->format,
                        target->pixels, target->pitch);
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    SDL_UpdateWindowSurface(surface->window);
  }

  bool Wait(Event* event, int timeoutMs) override {
    Uint32 start = SDL_GetTicks();
    for (;;) {
      if (TakePending(event)) return true;
      int wait = -1;
      if (timeoutMs >= 0) {
        Uint32 elapsed = SDL_GetTicks() - start;
        wait = elapsed >= Uint32(timeoutMs) ? 0 : int(Uint32(timeoutMs) - elapsed);
      }
      if (buttonsDown_ && !captured_ && (wait < 0 || wait > kDragPollMs)) wait = kDragPollMs;
      SDL_Event sdlEvent;
      if (sdlbackend::WaitForEvent(&sdlEvent, wait)) {
        Translate(sdlEvent);
        continue;
      }
      PollDrag();
      if (!pending_.empty()) continue;
      if (timeoutMs >= 0 && SDL_GetTicks() - start >= Uint32(timeoutMs)) {
        *event = Event();
        event->type = EventType::Timer;
        return false;
      }
    }
  }

  bool Poll(Event* event) override {
    SDL_Event sdlEvent;
    while (pending_.empty() && SDL_PollEvent(&sdlEvent)) Translate(sdlEvent);
    if (pending_.empty()) PollDrag();
    return TakePending(event);
  }

  void SetCursor(const CursorImage* image) override {
    SDL_Cursor* cursor = sdlbackend::CursorFor(&cursors_, image);
    if (cursor && cursor != SDL_GetCursor()) SDL_SetCursor(cursor);
  }

  uint32_t Milliseconds() override { return SDL_GetTicks(); }

  bool GetClipboardText(std::string* utf8) override {
    if (!SDL_HasClipboardText()) return false;
    char* text = SDL_GetClipboardText();
    if (!text) return false;
    *utf8 = text;
    SDL_free(text);
    return true;
  }

  void SetClipboardText(const std::string& utf8) override { SDL_SetClipboardText(utf8.c_str()); }

 private:
  SdlSurface* Find(Surface* handle) {
    if (!handle) return nullptr;
    for (auto& entry : surfaces_)
      if (AsSurface(entry.second) == handle) return entry.second;
    return nullptr;
  }

  SdlSurface* FindById(Uint32 id) {
    auto it = surfaces_.find(id);
    return it == surfaces_.end() ? nullptr : it->second;
  }

  bool Shown(const SdlSurface* s) const {
    return s && !s->popup && s->shown && (SDL_GetWindowFlags(s->window) & SDL_WINDOW_SHOWN);
  }

  // The keyboard stays with the window the layer gave it to. A window going
  // away that may have it (given it last, focused by SDL as it was mapped,
  // or a popup) hands it back to that window; when the layer let the window
  // with the focus go without activating another, to its owner or to another
  // shown window, as a window manager would. Without one, keys would reach
  // no window at all. SDL learns of focus changes only as it reads events,
  // so its own idea of the focus may be old.
  void PassFocusOn(SdlSurface* leaving) {
    bool mayHave = focused_ == leaving || SDL_GetKeyboardFocus() == leaving->window || leaving->popup;
    if (focused_ == leaving) focused_ = nullptr;
    if (!mayHave) return;
    SdlSurface* next = Shown(focused_) && focused_ != leaving ? focused_ : nullptr;
    if (!next && Shown(leaving->owner) && leaving->owner != leaving) next = leaving->owner;
    for (auto it = surfaces_.begin(); !next && it != surfaces_.end(); ++it)
      if (it->second != leaving && Shown(it->second)) next = it->second;
    if (!next) return;
    SDL_SetWindowInputFocus(next->window);
    focused_ = next;
  }

  bool TakePending(Event* event) {
    if (pending_.empty()) return false;
    *event = pending_.front();
    pending_.pop_front();
    if (event->type == EventType::HostChanged) DescribeHostChange(event);
    return true;
  }

  // A surface the layer shows but the host has hidden was minimised by the
  // host (SDL reports the unmapping as a minimise).
  HostState HostStateOf(SdlSurface* surface) {
    Uint32 flags = SDL_GetWindowFlags(surface->window);
    if ((flags & SDL_WINDOW_MINIMIZED) || (surface->shown && (flags & SDL_WINDOW_HIDDEN))) return HostState::Minimized;
    return (flags & SDL_WINDOW_MAXIMIZED) || surface->maximized ? HostState::Maximized : HostState::Normal;
  }

  // Without a window manager nobody answers a request to minimise or
  // maximise, so the backend does what one would and tells the layer so.
  void ActAsWindowManager(SdlSurface* surface, HostState state) {
    if (state == HostState::Minimized) {
      SDL_HideWindow(surface->window);
    } else {
      if (!(SDL_GetWindowFlags(surface->window) & SDL_WINDOW_SHOWN)) SDL_ShowWindow(surface->window);
      bool maximize = state == HostState::Maximized;
      if (maximize != surface->maximized) {
        SDL_Rect to = surface->normal;
        if (maximize) {
          SDL_GetWindowPosition(surface->window, &surface->normal.x, &surface->normal.y);
          SDL_GetWindowSize(surface->window, &surface->normal.w, &surface->normal.h);
          WorkArea(&to.x, &to.y, &to.w, &to.h);
        }
        surface->maximized = maximize;
        SDL_SetWindowPosition(surface->window, to.x, to.y);
        SDL_SetWindowSize(surface->window, to.w > 0 ? to.w : 1, to.h > 0 ? to.h : 1);
      }
    }
    PushHostChange(surface);
  }

  // Host changes are told as they are when the layer takes them, not as they
  // were when SDL queued them: a drag queues many, and acting on an old one
  // would move the window back against the user.
  void DescribeHostChange(Event* event) {
    SdlSurface* surface = Find(event->surface);
    if (!surface) return;
    SDL_GetWindowPosition(surface->window, &event->x, &event->y);
    SDL_GetWindowSize(surface->window, &event->width, &event->height);
    event->state = HostStateOf(surface);
  }

  // One change pending per surface is enough, as each is told afresh.
  void PushHostChange(SdlSurface* surface) {
    if (surface->popup || !surface->shown) return;
    for (const Event& e : pending_)
      if (e.type == EventType::HostChanged && e.surface == AsSurface(surface)) return;
    pending_.push_back(Make(EventType::HostChanged, surface));
  }

  Event Make(EventType type, SdlSurface* surface) {
    Event event;
    event.type = type;
    event.surface = surface ? AsSurface(surface) : nullptr;
    return event;
  }

  void PushMove(SdlSurface* surface, int x, int y) {
    if (x == lastX_ && y == lastY_) return;
    lastX_ = x;
    lastY_ = y;
    Event event = Make(EventType::MouseMove, surface);
    event.x = x;
    event.y = y;
    pending_.push_back(event);
  }

  void ToScreen(SdlSurface* surface, int x, int y, int* screenX, int* screenY) {
    int windowX = 0, windowY = 0;
    SDL_GetWindowPosition(surface->window, &windowX, &windowY);
    *screenX = windowX + x;
    *screenY = windowY + y;
  }

  // Moves that happened outside every window during an uncaptured drag.
  void PollDrag() {
    if (!buttonsDown_ || !dragSurface_ || captured_) return;
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    PushMove(dragSurface_, x, y);
  }

  // A press starts a drag that keeps the mouse until the last button is up.
  void TranslateButton(const SDL_Event& e) {
    SdlSurface* surface = FindById(e.button.windowID);
    int button = LayerButton(e.button.button);
    if (!surface || !button) return;
    bool down = e.type == SDL_MOUSEBUTTONDOWN;
    int x, y;
    ToScreen(surface, e.button.x, e.button.y, &x, &y);
    PushMove(buttonsDown_ && dragSurface_ ? dragSurface_ : surface, x, y);
    if (down) {
      if (!buttonsDown_) {
        dragSurface_ = surface;
        // Captured, moves and the release outside every window still
        // come, reported to the window with keyboard focus.
        captured_ = SDL_CaptureMouse(SDL_TRUE) == 0;
      }
      buttonsDown_ |= ButtonBit(button);
    } else {
      if (!(buttonsDown_ & ButtonBit(button))) return;  // its press went elsewhere
      buttonsDown_ &= ~ButtonBit(button);
      if (!buttonsDown_) {
        dragSurface_ = nullptr;
        if (captured_) SDL_CaptureMouse(SDL_FALSE);
        captured_ = false;
      }
    }
    Event event = Make(down ? EventType::MouseDown : EventType::MouseUp, surface);
    event.button = button;
    event.x = x;
    event.y = y;
    pending_.push_back(event);
  }

  void Translate(const SDL_Event& e) {
    switch (e.type) {
      case SDL_MOUSEMOTION: {
        SdlSurface* surface = FindById(e.motion.windowID);
        if (!surface) return;
        int x, y;
        ToScreen(surface, e.motion.x, e.motion.y, &x, &y);
        PushMove(buttonsDown_ && dragSurface_ ? dragSurface_ : surface, x, y);
        return;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        TranslateButton(e);
        return;
      case SDL_MOUSEWHEEL: {
        SdlSurface* surface = FindById(e.wheel.windowID);
        if (!surface || e.wheel.y == 0) return;
        Event event = Make(EventType::MouseWheel, surface);
        event.delta = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        SDL_GetGlobalMouseState(&event.x, &event.y);
        pending_.push_back(event);
        return;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        bool pressed = e.type == SDL_KEYDOWN;
        SDL_Scancode scancode = e.key.keysym.scancode;
        if (scancode == SDL_SCANCODE_LALT) leftAltDown_ = pressed;
        if (scancode == SDL_SCANCODE_LCTRL || scancode == SDL_SCANCODE_RCTRL) ctrlDown_ = pressed;
        bool fromHost = pressHasX11Character_;
        pressHasX11Character_ = false;
        // Without a window manager every window SDL shows takes the focus
        // (a menu's too), and SDL then reports the keys still held as pressed
        // anew. Win32 reports a press only when one happens; on X each real
        // one comes right after its X event.
        if (pressed && x11Keys_ && !fromHost) return;
        unsigned vk = sdlbackend::VirtualKeyOf(scancode);
        if (!vk) return;
        Event event = Make(e.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp, FindById(e.key.windowID));
        event.vk = vk;
        event.repeat = e.key.repeat != 0;
        if (pressed) event.layoutCh = fromHost ? pressX11Character_ : sdlbackend::LayoutCharacterOf(e.key.keysym.sym);
        pending_.push_back(event);
        return;
      }
      case SDL_SYSWMEVENT:
        // SDL reports the X key press just before the key-down it makes of it.
        if (sdlbackend::X11KeyPressCharacter(e.syswm.msg, &pressX11Character_)) pressHasX11Character_ = true;
        return;
      case SDL_TEXTINPUT: {
        // Alt with a letter is a menu key on Windows (WM_SYSCHAR), not typing;
        // Ctrl+Alt stands for AltGr and types. Tracked in event order, as
        // SDL's own modifier state may already be past this event.
        if (leftAltDown_ && !ctrlDown_) return;
        SdlSurface* surface = FindById(e.text.windowID);
        for (char ch : sdlbackend::TypedCharacters(e.text.text)) {
          Event event = Make(EventType::Text, surface);
          event.ch = (unsigned char)ch;
          pending_.push_back(event);
        }
        return;
      }
      case SDL_WINDOWEVENT: {
        SdlSurface* surface = FindById(e.window.windowID);
        if (!surface) return;
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE: pending_.push_back(Make(EventType::CloseRequest, surface)); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_TAKE_FOCUS:  // a click on a window that takes none itself
            pending_.push_back(Make(EventType::FocusGained, surface));
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            leftAltDown_ = ctrlDown_ = false;  // their releases go to another window
            pending_.push_back(Make(EventType::FocusLost, surface));
            break;
          case SDL_WINDOWEVENT_EXPOSED: pending_.push_back(Make(EventType::Expose, surface)); break;
          // A new size needs a new frame as much as lost pixels do.
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            PushHostChange(surface);
            pending_.push_back(Make(EventType::Expose, surface));
            break;
          case SDL_WINDOWEVENT_MOVED:
          case SDL_WINDOWEVENT_RESIZED:
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_HIDDEN:
          case SDL_WINDOWEVENT_SHOWN: PushHostChange(surface); break;
          default: break;
        }
        return;
      }
      default:
        return;
    }
  }

  std::unordered_map<Uint32, SdlSurface*> surfaces_;
  SdlSurface* focused_ = nullptr;  // the surface last given the keyboard focus
  std::deque<Event> pending_;
  // Key presses come with their X events (SDL_SYSWMEVENT, on X11 only), and
  // the layout's character of the last one, for its key-down.
  bool x11Keys_ = SDL_EventState(SDL_SYSWMEVENT, SDL_QUERY) == SDL_ENABLE;
  bool pressHasX11Character_ = false;
  unsigned char pressX11Character_ = 0;
  unsigned buttonsDown_ = 0;
  SdlSurface* dragSurface_ = nullptr;
  bool captured_ = false;
  bool leftAltDown_ = false, ctrlDown_ = false;
  int lastX_ = INT_MIN, lastY_ = INT_MIN;
  sdlbackend::CursorCache cursors_;
};

}  // namespace

namespace {

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

// The X display to open, or null with why there is none. The layer places
// its popups, menus and dialogs itself, which X lets a client do and Wayland
// does not, so under Wayland it needs XWayland's display.
const char* X11DisplayName(std::string* reason) {
  if (IsSet("DISPLAY")) return std::getenv("DISPLAY");
  const char* session = std::getenv("XDG_SESSION_TYPE");
  if (IsSet("WAYLAND_DISPLAY") || (session && std::strcmp(session, "wayland") == 0))
    *reason = "this program needs an X display, which a Wayland desktop gives through XWayland, but DISPLAY is not set";
  else
    *reason = "cannot open a display: DISPLAY is not set";
  return nullptr;
}

}  // namespace

Backend* CreateSdl(std::string* reason) {
  const char* display = X11DisplayName(reason);
  if (!display) return nullptr;
  // SDL's x11 driver whatever SDL_VIDEODRIVER says: the variable is often
  // set for Wayland on Wayland desktops.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
  // The layer does its own mouse capture; SDL's would send a drag to the
  // window with keyboard focus, which need not be the one clicked.
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
  // A click on an inactive window acts at once, as on Windows.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // Frames are copied into SDL's window framebuffer, which otherwise sits on
  // a GL renderer: tens of MiB more and a start several times slower, for
  // the same pixels.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Xlib turns typed keys into text beyond Latin-1 only under a UTF-8 locale.
  const char* ctype = setlocale(LC_CTYPE, nullptr);
  if (!ctype || !std::strstr(ctype, "UTF-8")) setlocale(LC_CTYPE, "C.UTF-8");
  std::string why;
  bool opened = sdlbackend::HoldX11Display(display, &why);
  if (opened && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    opened = false;
    why = SDL_GetError();
  }
  sdlbackend::ReleaseX11Display();
  if (!opened) {
    *reason = std::string("cannot open the display '") + display + "': " + why;
    return nullptr;
  }
  sdlbackend::InstallX11Handlers();
  SDL_StartTextInput();
  // Key presses as X reports them, for the active layout group.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  return new SdlBackend;
}

}  // namespace backend
