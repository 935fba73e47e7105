// Input: backend events become mouse and key messages for the right window.
#include "balloon.h"
#include "input.h"

#include <cstdlib>
#include <deque>

#include "focus.h"
#include "queue.h"
#include "trace.h"
#include "window.h"

namespace user {
namespace {

struct InputState {
  BYTE keys[256] = {};
  std::deque<backend::Event> lookahead;
  // The last button press, for double clicks.
  UINT lastButton = 0;
  HWND lastWindow = nullptr;
  uint32_t lastTime = 0;
  POINT lastPoint = {0, 0};
  bool lastValid = false;
};

InputState& input() {
  static InputState s;
  return s;
}

bool Down(int vk) { return (input().keys[vk & 0xFF] & 0x80) != 0; }

WPARAM MouseKeyFlags() {
  WPARAM flags = 0;
  if (Down(VK_LBUTTON)) flags |= MK_LBUTTON;
  if (Down(VK_RBUTTON)) flags |= MK_RBUTTON;
  if (Down(VK_MBUTTON)) flags |= MK_MBUTTON;
  if (Down(VK_SHIFT)) flags |= MK_SHIFT;
  if (Down(VK_CONTROL)) flags |= MK_CONTROL;
  return flags;
}

bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// The deepest window under the point that takes it: hidden windows are not
// there, a disabled child gives its input to its parent, and a window that
// answers HTTRANSPARENT lets the one below have it.
Window* Target(Window* w, POINT pt, int* hit) {
  HWND handle = w->handle;
  if (Contains(ClientScreenRect(w), pt)) {
    std::vector<HWND> under;
    for (Window* child : w->children)
      if ((child->style & WS_VISIBLE) && Contains(ScreenRect(child), pt)) under.push_back(child->handle);
    for (HWND h : under) {
      Window* child = Find(h);
      if (!child) continue;
      if (child->style & WS_DISABLED) break;
      if (Window* found = Target(child, pt, hit)) return found;
    }
  }
  if (!Find(handle)) return nullptr;
  int code = int(Send(w, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)));
  if (code == HTTRANSPARENT) return nullptr;
  *hit = code;
  return w;
}

Window* TopUnder(POINT pt) {
  for (Window* top : Desktop()->children)
    if ((top->style & WS_VISIBLE) && !top->minimized && Contains(ScreenRect(top), pt)) return top;
  return nullptr;
}

Window* TopOfSurface(backend::Surface* surface) {
  if (!surface) return nullptr;
  for (Window* top : Desktop()->children)
    if (top->surface && top->surface->host == surface) return top;
  return nullptr;
}

bool IsCaptionlessPopup(const Window* top) {
  return (top->style & WS_POPUP) && (top->style & WS_CAPTION) != WS_CAPTION;
}

// Which messages a button makes: client down, up, double click; non-client ones.
struct ButtonMessages {
  UINT down, up, dblclk, ncDown, ncUp, ncDblclk;
  int vk;
};

ButtonMessages ButtonOf(int button) {
  switch (button) {
    case 2:
      return {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, WM_NCRBUTTONDOWN, WM_NCRBUTTONUP, WM_NCRBUTTONDBLCLK,
              VK_RBUTTON};
    case 3:
      return {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, WM_NCMBUTTONDOWN, WM_NCMBUTTONUP, WM_NCMBUTTONDOWN,
              VK_MBUTTON};
    default:
      return {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_NCLBUTTONDOWN, WM_NCLBUTTONUP, WM_NCLBUTTONDBLCLK,
              VK_LBUTTON};
  }
}

bool IsDoubleClick(Window* target, UINT button, POINT pt) {
  InputState& in = input();
  uint32_t now = Now();
  bool dbl = (target->windowClass->style & CS_DBLCLKS) && in.lastValid && in.lastButton == button &&
             in.lastWindow == target->handle && now - in.lastTime <= GetDoubleClickTime() &&
             std::abs(int(pt.x - in.lastPoint.x)) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
             std::abs(int(pt.y - in.lastPoint.y)) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
  if (dbl) {
    in.lastValid = false;  // a third press starts over
  } else {
    in.lastValid = true;
    in.lastButton = button;
    in.lastWindow = target->handle;
    in.lastTime = now;
    in.lastPoint = pt;
  }
  return dbl;
}

void QueueMouse(Window* target, UINT message, WPARAM wParam, LPARAM lParam, POINT pt) {
  MSG msg = {};
  msg.hwnd = target->handle;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  msg.time = Now();
  msg.pt = pt;
  QueueInput(msg, -1);
}

HCURSOR Arrow() { return LoadCursorA(nullptr, IDC_ARROW); }

void OnMouse(const backend::Event& e) {
  State& s = state();
  InputState& in = input();
  POINT pt = {e.x, e.y};
  s.cursorPos = pt;
  ButtonMessages b = ButtonOf(e.button);
  bool press = e.type == backend::EventType::MouseDown;
  bool release = e.type == backend::EventType::MouseUp;
  if (press) in.keys[b.vk] |= 0x80;
  // Any press ends a balloon tip, wherever it lands.
  if (press) balloon::HideAny();
  if (release) in.keys[b.vk] &= 0x7F;
  UINT mouseMessage = press ? b.down : release ? b.up : WM_MOUSEMOVE;

  Window* target = nullptr;
  int hit = HTCLIENT;
  if (s.capture) {
    // The capture window gets everything, as client messages.
    target = s.capture;
  } else {
    Window* top = TopUnder(pt);
    if (top && !IsEnabledChain(top)) {
      // A disabled window (a modal dialog's owner) takes no input; a press
      // brings its dialog forward instead, which stays active.
      if (press) HandToPopup(top);
      SetCursor(Arrow());
      return;
    }
    for (Window* t : Desktop()->children) {
      if (!(t->style & WS_VISIBLE) || t->minimized || !Contains(ScreenRect(t), pt)) continue;
      if (!IsEnabledChain(t)) break;
      target = Target(t, pt, &hit);
      if (target) break;
    }
    if (!target) return;
  }
  HWND handle = target->handle;
  if (press && !s.capture) {
    Window* top = TopLevelOf(target);
    if (top != s.active) {
      LRESULT how = Send(target, WM_MOUSEACTIVATE, WPARAM(top->handle), MAKELPARAM(hit, mouseMessage));
      if (!Find(handle)) return;
      if (how != MA_NOACTIVATE && how != MA_NOACTIVATEANDEAT) Activate(top, WA_CLICKACTIVE);
      if (how == MA_ACTIVATEANDEAT || how == MA_NOACTIVATEANDEAT) return;
      if (!Find(handle)) return;
    }
  }
  if (!s.capture) {
    Send(target, WM_SETCURSOR, WPARAM(handle), MAKELPARAM(hit, mouseMessage));
    if (!Find(handle)) return;
  }
  if (s.capture || hit == HTCLIENT) {
    POINT o = ClientOrigin(target);
    UINT message = mouseMessage;
    if (press && IsDoubleClick(target, b.down, pt)) message = b.dblclk;
    QueueMouse(target, message, MouseKeyFlags(), MAKELPARAM(short(pt.x - o.x), short(pt.y - o.y)), pt);
  } else {
    UINT message = press ? b.ncDown : release ? b.ncUp : WM_NCMOUSEMOVE;
    if (press && IsDoubleClick(target, b.ncDown, pt)) message = b.ncDblclk;
    QueueMouse(target, message, WPARAM(hit), MAKELPARAM(short(pt.x), short(pt.y)), pt);
  }
}

// The wheel goes to the window under the pointer, focused or not, as
// Windows 10 and later do by default; the capture window takes it while it
// holds the mouse. A disabled window (a modal dialog's owner) takes none.
Window* WheelTarget(POINT pt) {
  State& s = state();
  if (s.capture) return s.capture;
  for (Window* t : Desktop()->children) {
    if (!(t->style & WS_VISIBLE) || t->minimized || !Contains(ScreenRect(t), pt)) continue;
    if (!IsEnabledChain(t)) return nullptr;
    int hit = HTCLIENT;
    if (Window* target = Target(t, pt, &hit)) return IsEnabledChain(target) ? target : nullptr;
    return nullptr;
  }
  return nullptr;
}

void OnWheel(const backend::Event& e) {
  State& s = state();
  s.cursorPos = {e.x, e.y};
  Window* target = WheelTarget(s.cursorPos);
  if (!target) return;
  WPARAM wParam = MAKEWPARAM(MouseKeyFlags(), short(e.delta * WHEEL_DELTA));
  QueueMouse(target, WM_MOUSEWHEEL, wParam, MAKELPARAM(short(e.x), short(e.y)), {e.x, e.y});
}

unsigned Generic(unsigned vk) {
  switch (vk) {
    case VK_LSHIFT:
    case VK_RSHIFT:
      return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL:
      return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU:
      return VK_MENU;
    default:
      return vk & 0xFF;
  }
}

bool Extended(unsigned vk) {
  return (vk >= VK_PRIOR && vk <= VK_DOWN) || vk == VK_INSERT || vk == VK_DELETE || vk == VK_RCONTROL ||
         vk == VK_RMENU;
}

Window* KeyTarget() {
  State& s = state();
  Window* target = s.focus ? s.focus : s.active;
  if (!target || !IsEnabledChain(target)) return nullptr;
  return target;
}

void OnKey(const backend::Event& e, int ch) {
  InputState& in = input();
  unsigned vk = Generic(e.vk);
  bool press = e.type == backend::EventType::KeyDown;
  bool wasDown = Down(int(vk));
  if (press) {
    if (vk == VK_CAPITAL && !wasDown) in.keys[vk] ^= 0x01;
    in.keys[vk] |= 0x80;
    if (e.vk != vk) in.keys[e.vk & 0xFF] |= 0x80;
  } else {
    in.keys[vk] &= 0x7F;
    if (e.vk != vk) in.keys[e.vk & 0xFF] &= 0x7F;
  }
  Window* target = KeyTarget();
  if (!target) return;
  bool alt = Down(VK_MENU);
  bool control = Down(VK_CONTROL);
  // Alt combinations (but not AltGr, which is Ctrl+Alt), Alt itself and F10
  // are system keys.
  bool system = vk == VK_F10 || vk == VK_MENU || (alt && !control);
  // Alt+key types nothing on the host: the menu character is the one the
  // active layout puts on the key (Alt+Ф with a Russian layout).
  if (press && system && ch < 0 && e.layoutCh) ch = e.layoutCh;
  LPARAM lParam = 1;
  if (Extended(e.vk)) lParam |= 1 << 24;
  if (alt && vk != VK_F10) lParam |= 1 << 29;
  if (wasDown) lParam |= 1 << 30;
  if (!press) lParam |= LPARAM(1u << 31);
  MSG msg = {};
  msg.hwnd = target->handle;
  msg.message = system ? (press ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (press ? WM_KEYDOWN : WM_KEYUP);
  msg.wParam = vk;
  msg.lParam = LPARAM(uint32_t(lParam));
  msg.time = Now();
  msg.pt = state().cursorPos;
  QueueInput(msg, press ? ch : -1);
}

void OnText(const backend::Event& e) {
  Window* target = KeyTarget();
  if (!target) return;
  MSG msg = {};
  msg.hwnd = target->handle;
  msg.message = Down(VK_MENU) && !Down(VK_CONTROL) ? WM_SYSCHAR : WM_CHAR;
  msg.wParam = e.ch;
  msg.lParam = 1;
  msg.time = Now();
  msg.pt = state().cursorPos;
  QueueInput(msg, -1);
}

void OnHost(const backend::Event& e) {
  Window* top = TopOfSurface(e.surface);
  if (!top) return;
  switch (e.type) {
    case backend::EventType::CloseRequest:
      if (!IsEnabledChain(top)) {
        HandToPopup(top);
        return;
      }
      PostMessageA(top->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
      return;
    case backend::EventType::FocusGained:
      // Menus and lists are never activated.
      if (!IsCaptionlessPopup(top)) OnHostFocus(top);
      return;
    case backend::EventType::Expose:
      if (top->surface) top->surface->dirty = true;
      return;
    case backend::EventType::HostChanged:
      OnHostChanged(top, e);
      return;
    default:
      return;
  }
}

}  // namespace

void HandleEvent(const backend::Event& event) { input().lookahead.push_back(event); }

bool PumpOneEvent() {
  InputState& in = input();
  backend::Event e;
  if (!in.lookahead.empty()) {
    e = in.lookahead.front();
    in.lookahead.pop_front();
  } else if (!backend::Get().Poll(&e)) {
    return false;
  }
  PLATFORM_TRACE(trace::Host, "event %d surface %p at %d,%d button %d delta %d vk %02x ch %02x", int(e.type),
                 static_cast<void*>(e.surface), e.x, e.y, e.button, e.delta, e.vk, e.ch);
  using backend::EventType;
  switch (e.type) {
    case EventType::MouseMove:
    case EventType::MouseDown:
    case EventType::MouseUp:
      OnMouse(e);
      break;
    case EventType::MouseWheel:
      OnWheel(e);
      break;
    case EventType::KeyDown: {
      // The character the key types comes as the next event; it travels with
      // the key message for TranslateMessage.
      int ch = -1;
      backend::Event next;
      if (in.lookahead.empty() && backend::Get().Poll(&next)) in.lookahead.push_back(next);
      if (!in.lookahead.empty() && in.lookahead.front().type == EventType::Text) {
        ch = in.lookahead.front().ch;
        in.lookahead.pop_front();
      }
      OnKey(e, ch);
      break;
    }
    case EventType::KeyUp:
      OnKey(e, -1);
      break;
    case EventType::Text:
      OnText(e);
      break;
    case EventType::CloseRequest:
    case EventType::FocusGained:
    case EventType::Expose:
    case EventType::HostChanged:
      OnHost(e);
      break;
    default:
      break;
  }
  return true;
}

Window* MouseTarget(POINT screen, int* hit) {
  for (Window* t : Desktop()->children) {
    if (!(t->style & WS_VISIBLE) || t->minimized || !Contains(ScreenRect(t), screen)) continue;
    if (!IsEnabledChain(t)) return nullptr;
    if (Window* w = Target(t, screen, hit)) return w;
  }
  return nullptr;
}

SHORT KeyStateOf(int vk) {
  BYTE k = input().keys[vk & 0xFF];
  return SHORT((k & 0x80 ? 0x8000 : 0) | (k & 0x01));
}

}  // namespace user

using namespace user;

SHORT GetKeyState(int virtualKey) { return KeyStateOf(virtualKey); }

SHORT GetAsyncKeyState(int virtualKey) { return SHORT(KeyStateOf(virtualKey) & 0x8000); }

UINT GetDoubleClickTime(void) { return 500; }

BOOL MessageBeep(UINT) { return TRUE; }
