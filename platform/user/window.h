// The window manager's records: classes, windows and the state they share.
// Other parts of user/ (dialogs, controls, menus) include this to reach a
// window's record behind its HWND.
#ifndef PLATFORM_USER_WINDOW_H
#define PLATFORM_USER_WINDOW_H

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backend.h"

namespace user {

struct WindowClass {
  std::string name;  // as registered; compared without regard to case
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int classExtraBytes = 0;
  int windowExtraBytes = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HICON iconSmall = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;  // a brush, or COLOR_x + 1
  LPCSTR menuName = nullptr;    // kept as given (integer resource or string below)
  std::string menuNameText;
  std::vector<unsigned char> extra;  // class extra bytes
  bool system = false;  // registered by the layer itself, found from any instance
  int windows = 0;      // live windows of the class; UnregisterClassA refuses while > 0
};

// A window scroll bar (WS_HSCROLL / WS_VSCROLL) in the non-client area.
struct ScrollBar {
  int min = 0;
  int max = 100;  // Win32 gives a new window scroll bar the range 0..100
  int pos = 0;
  bool tracking = false;  // the thumb is being dragged: it is drawn at trackPos
  int trackPos = 0;
};

// The pixels of a visible top-level window: exactly its window rectangle.
struct TopSurface {
  backend::Surface* host = nullptr;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, stride == width
  int width = 0;
  int height = 0;
  bool dirty = false;        // drawn into since the last present
  bool hostVisible = false;  // the backend shows it
  std::vector<HDC> openDCs;  // window DCs drawing into pixels
};

struct Window {
  HWND handle = nullptr;
  WindowClass* windowClass = nullptr;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  HINSTANCE instance = nullptr;
  UINT_PTR id = 0;       // child windows: the control id
  HMENU menu = nullptr;  // top-level windows: the menu bar
  HMENU systemMenu = nullptr;  // made on first use: one popup item, the system menu
  LONG_PTR userData = 0;
  std::vector<unsigned char> extra;  // cbWndExtra bytes (dialogs keep DWLP_* here)
  std::string text;                  // code page 1251

  Window* parent = nullptr;  // the desktop for top-level windows
  Window* owner = nullptr;   // top-level windows only
  std::vector<Window*> children;  // z-order, topmost first

  RECT rect = {0, 0, 0, 0};    // window rectangle in the parent's client coordinates
  RECT client = {0, 0, 0, 0};  // client rectangle in window coordinates

  // Painting: the update region in window coordinates, non-overlapping.
  std::vector<RECT> update;
  bool erasePending = false;
  bool framePending = false;  // WM_NCPAINT is due
  bool inPaint = false;

  ScrollBar hscroll;
  ScrollBar vscroll;

  std::unique_ptr<TopSurface> surface;  // top-level windows while they exist
  HWND lastFocus = nullptr;             // top-level windows: focus to restore on activation
  bool everShown = false;
  // Top-level windows: minimised (WS_MINIMIZE) and maximised (WS_MAXIMIZE),
  // the normal rectangle they return to, and whether a minimised window
  // comes back maximised.
  bool minimized = false;
  bool maximized = false;
  RECT restoreRect = {0, 0, 0, 0};
  bool restoreToMaximized = false;
  bool everMinimized = false;
  // Set while the layer follows a change the host already made: nothing of
  // it goes back to the host unless the program asks for something else.
  bool hostChanging = false;
  RECT hostRect = {0, 0, 0, 0};

  bool destroying = false;  // DestroyWindow has begun
  bool destroyed = false;   // the handle is stale; the record waits to be freed
  int busy = 0;             // calls into its procedure under way
};

// Looks a handle up; null (and ERROR_INVALID_WINDOW_HANDLE) for a stale or
// wrong handle. The desktop window is found too.
Window* Lookup(HWND window);
// The same without touching the last error.
Window* Find(HWND window);
Window* Desktop();

inline bool IsTopLevel(const Window* w) { return w->parent && !w->parent->parent; }
Window* TopLevelOf(Window* w);  // the top-level ancestor (itself for a top-level)
bool IsVisibleChain(const Window* w);  // visible, and every ancestor too
bool IsEnabledChain(const Window* w);  // enabled, and every ancestor too
bool IsDescendant(const Window* ancestor, const Window* w);  // w is ancestor or below it

// Calls a window procedure with the record held alive.
LRESULT Call(Window* w, WNDPROC proc, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT Send(Window* w, UINT message, WPARAM wParam, LPARAM lParam);

// Geometry.
POINT ClientOrigin(const Window* w);  // screen coordinates of client (0,0)
RECT ScreenRect(const Window* w);     // window rectangle on screen
RECT ClientScreenRect(const Window* w);
// Window coordinates of w inside its top-level's pixels.
POINT OriginInTop(const Window* w);

// Class lookup by name or atom (MAKEINTATOM); system classes are registered
// on first use.
WindowClass* FindClass(LPCSTR name, HINSTANCE instance);

// Recomputes the client rectangle through WM_NCCALCSIZE; sends WM_SIZE (and
// WM_MOVE) when the client changed. Used after style, menu or scroll bar changes.
void RecalcFrame(Window* w);
// Default WM_NCCALCSIZE: the client rectangle inside a window rectangle.
RECT DefaultClientRect(Window* w, const RECT& windowRect);
// Thickness of the border the layer draws (WS_BORDER, client and static edges).
int BorderWidth(const Window* w);
// The one path of every move and resize, the program's and the host's, with
// the messages Win32 sends (SetWindowPos arguments; flags as SetWindowPos
// takes them, plus SWP_STATECHANGED for a minimise, maximise or restore).
void MoveAndSize(Window* w, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
// Default handling of WM_WINDOWPOSCHANGING and WM_WINDOWPOSCHANGED.
void DefWindowPosChanging(Window* w, WINDOWPOS* pos);
void DefWindowPosChanged(Window* w, const WINDOWPOS* pos);
// The window's track and maximised sizes, through WM_GETMINMAXINFO.
MINMAXINFO MinMaxInfo(Window* w);
// Minimise, maximise and restore of a top-level window (ShowWindow, the host).
void Minimize(Window* w);
void Maximize(Window* w);
bool Restore(Window* w);  // false when WM_QUERYOPEN keeps it minimised
// The host's own change of a top-level window: it follows the Win32 way.
void OnHostChanged(Window* top, const backend::Event& event);
// What the host lets the user do with a top-level window, from its style.
backend::SurfaceStyle HostStyleOf(const Window* top);
// The usable part of the screen (SPI_GETWORKAREA).
RECT WorkArea();
// Showing and hiding without WM_SHOWWINDOW (SetWindowPos flags, ShowWindow).
void ShowInternal(Window* w, bool activate);
void HideInternal(Window* w);
// A top-level window's title on the host, from its text.
void UpdateHostTitle(Window* w);

// The window manager's shared state.
struct State {
  Window* desktop = nullptr;
  Window* active = nullptr;
  Window* focus = nullptr;
  Window* capture = nullptr;
  HCURSOR cursor = nullptr;
  POINT cursorPos = {0, 0};
  std::vector<Window*> graveyard;  // destroyed records still referenced on the stack
};
State& state();

// Frees destroyed records nobody is calling into any more.
void CollectDestroyed();

}  // namespace user

#endif
