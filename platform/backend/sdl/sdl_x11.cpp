// X11 details of the SDL backend (sdl_x11.h).
//
// Why the layer waits on the X connection itself: SDL 2.26's SDL_WaitEvent,
// whenever it queues an event while waiting, wakes itself by sending a
// ClientMessage through a second X connection to the SDL window created
// last. Nothing orders the two connections. When that window is a menu or a
// dialog that the program destroys right after the wait returns (the click
// that woke the wait closes it), the destroy request on the main connection
// can reach a busy server before the wake-up on the second one, and the
// server answers the wake-up with BadWindow (X_SendEvent). Xlib's default
// handler then ends the process from the next XFlush inside SDL_WaitEvent.
// SDL_PollEvent never sends a wake-up, so the layer polls SDL and then
// blocks on the connection's descriptor. The error handler stays as a
// safety net for any error about a window already gone.
#include "sdl_x11.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <errno.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <vector>

#include "trace.h"

namespace sdlbackend {
namespace {

// The newest X window ids SDL has destroyed; X ids are not reused soon.
constexpr size_t kRememberedWindows = 4096;
// Errors survived are written to stderr, but only the first few.
constexpr size_t kReportedErrors = 5;

// How long a display that refuses connections is tried again: a server's
// reset takes a fraction of this, a display with no server behind it fails
// after it.
constexpr int kFirstRetryMs = 20;
constexpr int kLastRetryMs = 320;
constexpr int kRetryBudgetMs = 1500;

struct X11State {
  Display* display = nullptr;
  Display* held = nullptr;  // HoldX11Display's connection
  XErrorHandler previousHandler = nullptr;
  std::deque<unsigned long> goneWindows;
  size_t survived = 0;
  SurvivedXError last;
};

X11State& x11() {
  static X11State state;
  return state;
}

bool IsX11Driver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "x11") == 0;
}

bool WindowInfo(SDL_Window* window, SDL_SysWMinfo* info) {
  if (!window || !IsX11Driver()) return false;
  SDL_VERSION(&info->version);
  return SDL_GetWindowWMInfo(window, info) == SDL_TRUE && info->subsystem == SDL_SYSWM_X11;
}

bool IsGone(unsigned long window) {
  for (unsigned long id : x11().goneWindows)
    if (id == window) return true;
  return false;
}

int OnProtocolError(Display* display, XErrorEvent* error) {
  X11State& s = x11();
  if (error->error_code == BadWindow && IsGone(error->resourceid)) {
    s.last.resource = error->resourceid;
    s.last.errorCode = error->error_code;
    s.last.requestCode = error->request_code;
    if (++s.survived <= kReportedErrors)
      std::fprintf(stderr, "platform: X error %d (request %d) about window 0x%lx, already destroyed; ignored\n",
                   error->error_code, error->request_code, error->resourceid);
    return 0;
  }
  return s.previousHandler ? s.previousHandler(display, error) : 0;
}

// Xlib calls this when the connection to the display is gone, and ends the
// process itself should the handler return.
int OnConnectionLost(Display* display) {
  const char* name = display ? DisplayString(display) : nullptr;
  std::fprintf(stderr, "%s: the connection to the display %s was lost; the program ends\n",
               program_invocation_short_name, name ? name : "");
  std::fflush(stderr);
  _exit(1);
}

// Motif window manager hints: what the user may do, and what is drawn.
struct MotifHints {
  unsigned long flags;
  unsigned long functions;
  unsigned long decorations;
  long inputMode;
  unsigned long status;
};
constexpr unsigned long kHintFunctions = 1, kHintDecorations = 2;
constexpr unsigned long kFunctionResize = 2, kFunctionMove = 4, kFunctionMinimize = 8, kFunctionMaximize = 16,
                        kFunctionClose = 32;
constexpr unsigned long kDecorBorder = 2, kDecorResizeHandle = 4, kDecorTitle = 8, kDecorMenu = 16,
                        kDecorMinimize = 32, kDecorMaximize = 64;

void SleepMs(int ms) {
  timespec pause = {ms / 1000, (ms % 1000) * 1000000L};
  while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
}

// The 32-bit items of a root window property that a window manager sets
// (a window, a list of atoms), at most limit of them; none when it is not
// there or of another type.
std::vector<unsigned long> RootProperty(Display* display, const char* name, Atom wanted, long limit) {
  std::vector<unsigned long> items;
  Atom property = XInternAtom(display, name, True);
  if (property == None) return items;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, DefaultRootWindow(display), property, 0, limit, False, wanted, &type, &format,
                         &count, &after, &data) == Success && type == wanted && format == 32) {
    // Xlib hands 32-bit items over as longs.
    const unsigned long* values = reinterpret_cast<const unsigned long*>(data);
    items.assign(values, values + count);
  }
  if (data) XFree(data);
  return items;
}

// Whether the window manager lists atom in _NET_SUPPORTED.
bool Supports(Display* display, Atom atom) {
  for (unsigned long supported : RootProperty(display, "_NET_SUPPORTED", XA_ATOM, 4096))
    if (supported == atom) return true;
  return false;
}

}  // namespace

bool HoldX11Display(const char* name, std::string* reason) {
  X11State& s = x11();
  if (s.held) return true;
  // Xlib is thread-safe only when this comes before any other Xlib call;
  // SDL makes the same call when it opens the display after us.
  XInitThreads();
  int waited = 0;
  for (int pause = kFirstRetryMs;; pause = pause * 2 > kLastRetryMs ? kLastRetryMs : pause * 2) {
    s.held = XOpenDisplay(name);
    if (s.held) return true;
    if (waited >= kRetryBudgetMs) break;
    PLATFORM_TRACE(trace::Host, "the X display %s refused a connection; trying again in %d ms", name, pause);
    SleepMs(pause);
    waited += pause;
  }
  *reason = "no X server accepts connections there";
  return false;
}

void ReleaseX11Display() {
  X11State& s = x11();
  if (s.held) XCloseDisplay(s.held);
  s.held = nullptr;
}

void InstallX11Handlers() {
  if (!IsX11Driver()) return;
  X11State& s = x11();
  // SDL puts its own handler in at every start of its video, over ours.
  XErrorHandler previous = XSetErrorHandler(OnProtocolError);
  if (previous != OnProtocolError) s.previousHandler = previous;
  XSetIOErrorHandler(OnConnectionLost);
}

void ForgetX11Display() { x11().display = nullptr; }

void SetX11Hints(SDL_Window* window, const backend::SurfaceStyle& style, bool owned) {
  SDL_SysWMinfo info;
  if (!WindowInfo(window, &info)) return;
  Display* display = info.info.x11.display;
  Window xwindow = info.info.x11.window;
  x11().display = display;
  if (style.popup) return;  // not managed by the window manager at all
  MotifHints hints = {kHintFunctions | kHintDecorations, kFunctionMove, kDecorBorder | kDecorTitle, 0, 0};
  if (style.closeBox) {
    hints.functions |= kFunctionClose;
    hints.decorations |= kDecorMenu;
  }
  if (style.resizable) {
    hints.functions |= kFunctionResize;
    hints.decorations |= kDecorResizeHandle;
  }
  if (style.minimizeBox) {
    hints.functions |= kFunctionMinimize;
    hints.decorations |= kDecorMinimize;
  }
  if (style.maximizeBox) {
    hints.functions |= kFunctionMaximize;
    hints.decorations |= kDecorMaximize;
  }
  Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(display, xwindow, motif, motif, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&hints),
                  sizeof hints / sizeof(long));
  if (owned) {
    Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    XChangeProperty(display, xwindow, type, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&dialog),
                    1);
  }
  XFlush(display);
}

void SetX11TakesFocus(SDL_Window* window, bool takes) {
  SDL_SysWMinfo info;
  if (!WindowInfo(window, &info)) return;
  Display* display = info.info.x11.display;
  XWMHints* hints = XGetWMHints(display, info.info.x11.window);
  XWMHints fresh = {};
  XWMHints* use = hints ? hints : &fresh;
  use->flags |= InputHint;
  use->input = takes ? True : False;
  XSetWMHints(display, info.info.x11.window, use);
  if (hints) XFree(hints);
  XFlush(display);
}

bool MoveX11WindowByKeyboard(SDL_Window* window, bool resize) {
  SDL_SysWMinfo info;
  if (!WindowInfo(window, &info)) return false;
  Display* display = info.info.x11.display;
  Atom moveResize = XInternAtom(display, "_NET_WM_MOVERESIZE", False);
  if (!Supports(display, moveResize)) return false;
  // EWMH: the pointer's place, the direction (size or move by keyboard), no
  // button, and a normal application as the source.
  constexpr long kSizeKeyboard = 9, kMoveKeyboard = 10, kSourceApplication = 1;
  Window root = DefaultRootWindow(display), child = 0;
  int rootX = 0, rootY = 0, x = 0, y = 0;
  unsigned int buttons = 0;
  XQueryPointer(display, info.info.x11.window, &root, &child, &rootX, &rootY, &x, &y, &buttons);
  XEvent event = {};
  event.xclient.type = ClientMessage;
  event.xclient.window = info.info.x11.window;
  event.xclient.message_type = moveResize;
  event.xclient.format = 32;
  event.xclient.data.l[0] = rootX;
  event.xclient.data.l[1] = rootY;
  event.xclient.data.l[2] = resize ? kSizeKeyboard : kMoveKeyboard;
  event.xclient.data.l[3] = 0;
  event.xclient.data.l[4] = kSourceApplication;
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(display);
  return true;
}

void RaiseX11Window(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!WindowInfo(window, &info)) return;
  XRaiseWindow(info.info.x11.display, info.info.x11.window);
  XFlush(info.info.x11.display);
}

bool HasWindowManager() {
  Display* display = x11().display;
  if (!IsX11Driver() || !display) return true;
  return RootProperty(display, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1).size() == 1;
}

void NoteX11WindowGone(SDL_Window* window) {
  unsigned long id = X11WindowOf(window);
  if (!id) return;
  X11State& s = x11();
  s.goneWindows.push_back(id);
  if (s.goneWindows.size() > kRememberedWindows) s.goneWindows.pop_front();
}

unsigned long X11WindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!WindowInfo(window, &info)) return 0;
  x11().display = info.info.x11.display;
  return info.info.x11.window;
}

bool WaitForEvent(SDL_Event* event, int timeoutMs) {
  Display* display = x11().display;
  if (!display) return timeoutMs < 0 ? SDL_WaitEvent(event) == 1 : SDL_WaitEventTimeout(event, timeoutMs) == 1;
  Uint32 start = SDL_GetTicks();
  for (;;) {
    // SDL_PollEvent reads everything the connection holds, so a quiet
    // descriptor afterwards means nothing is waiting anywhere.
    if (SDL_PollEvent(event)) return true;
    int wait = -1;
    if (timeoutMs >= 0) {
      Uint32 elapsed = SDL_GetTicks() - start;
      if (elapsed >= Uint32(timeoutMs)) return false;
      wait = int(Uint32(timeoutMs) - elapsed);
    }
    pollfd connection = {ConnectionNumber(display), POLLIN, 0};
    if (poll(&connection, 1, wait) < 0 && errno != EINTR) return false;
  }
}

void* X11Display() { return x11().display; }

unsigned long LastGoneX11Window() { return x11().goneWindows.empty() ? 0 : x11().goneWindows.back(); }

size_t SurvivedXErrorCount() { return x11().survived; }

SurvivedXError LastSurvivedXError() { return x11().last; }

}  // namespace sdlbackend
