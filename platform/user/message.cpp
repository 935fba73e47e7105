// The message queue: posted messages, input, WM_PAINT and WM_TIMER in the
// order Win32 gives them, sending, dispatching and translating keys.
#include <deque>

#include "input.h"
#include "paint.h"
#include "queue.h"
#include "trace.h"
#include "window.h"

namespace user {
namespace {

struct InputMessage {
  MSG msg;
  int ch;  // the character a key produced, -1 for none
};

struct Queue {
  std::deque<MSG> posted;
  std::deque<InputMessage> input;
  bool quitPending = false;
  int quitCode = 0;
  DWORD lastTime = 0;
  DWORD lastPos = 0;
  MSG lastKey = {};
  int lastKeyChar = -1;
};

Queue& queue() {
  static Queue q;
  return q;
}

bool InRange(UINT message, UINT min, UINT max) {
  if (min == 0 && max == 0) return true;
  return message >= min && message <= max;
}

// A window filter matches the window and its children, as in Win32.
bool MatchesWindow(HWND message, HWND filter) {
  if (!filter) return true;
  if (message == filter) return true;
  Window* f = Find(filter);
  Window* m = Find(message);
  return f && m && IsDescendant(f, m);
}

bool TakePosted(MSG* out, HWND filter, UINT min, UINT max, bool remove) {
  auto& posted = queue().posted;
  for (auto it = posted.begin(); it != posted.end();) {
    // Messages for windows destroyed since they were posted are dropped.
    if (it->hwnd && !Find(it->hwnd)) {
      it = posted.erase(it);
      continue;
    }
    if (MatchesWindow(it->hwnd, filter) && InRange(it->message, min, max)) {
      *out = *it;
      if (remove) posted.erase(it);
      return true;
    }
    ++it;
  }
  return false;
}

bool TakeInput(MSG* out, HWND filter, UINT min, UINT max, bool remove) {
  auto& input = queue().input;
  for (auto it = input.begin(); it != input.end();) {
    if (it->msg.hwnd && !Find(it->msg.hwnd)) {
      it = input.erase(it);
      continue;
    }
    if (MatchesWindow(it->msg.hwnd, filter) && InRange(it->msg.message, min, max)) {
      *out = it->msg;
      if (remove) {
        NoteRetrieved(it->msg, it->ch);
        input.erase(it);
      }
      return true;
    }
    ++it;
  }
  return false;
}

Window* PaintCandidate(HWND filter) {
  Window* w = NextWindowToPaint();
  if (!w || !filter) return w;
  // With a window filter, the first window of that subtree that needs paint.
  Window* f = Find(filter);
  if (!f) return nullptr;
  std::vector<Window*> stack = {f};
  while (!stack.empty()) {
    Window* x = stack.back();
    stack.pop_back();
    if (NeedsPaint(x)) return x;
    for (auto it = x->children.rbegin(); it != x->children.rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

void Stamp(MSG* msg) {
  Queue& q = queue();
  q.lastTime = msg->time;
  q.lastPos = DWORD(MAKELONG(WORD(short(msg->pt.x)), WORD(short(msg->pt.y))));
}

// The heart of GetMessageA and PeekMessageA.
bool Retrieve(MSG* msg, HWND filter, UINT min, UINT max, bool remove, bool wait) {
  Queue& q = queue();
  for (;;) {
    CollectDestroyed();
    if (TakePosted(msg, filter, min, max, remove)) return true;
    if (q.quitPending && !filter && InRange(WM_QUIT, min, max)) {
      *msg = MSG{};
      msg->message = WM_QUIT;
      msg->wParam = WPARAM(q.quitCode);
      msg->time = Now();
      msg->pt = state().cursorPos;
      if (remove) q.quitPending = false;
      return true;
    }
    if (TakeInput(msg, filter, min, max, remove)) return true;
    if (PumpOneEvent()) continue;
    if (InRange(WM_PAINT, min, max)) {
      if (Window* w = PaintCandidate(filter)) {
        if (w->update.empty()) {
          // Only the frame is due: draw it here, there is nothing for WM_PAINT.
          PaintFrameIfPending(w);
          continue;
        }
        *msg = MSG{};
        msg->hwnd = w->handle;
        msg->message = WM_PAINT;
        msg->time = Now();
        msg->pt = state().cursorPos;
        return true;
      }
    }
    if (!AnyPaintPending()) PresentDirty();
    if (TakeDueTimer(msg, filter, min, max, remove)) return true;
    if (!wait) return false;
    backend::Event event;
    if (backend::Get().Wait(&event, MillisecondsToNextTimer())) HandleEvent(event);
  }
}

}  // namespace

uint32_t Now() { return backend::Get().Milliseconds(); }

void QueueInput(const MSG& msg, int ch) { queue().input.push_back({msg, ch}); }

bool InputQueued() { return !queue().input.empty(); }

bool GetModalMessage(MSG* msg) {
  BOOL got = GetMessageA(msg, nullptr, 0, 0);
  if (got == 0) PostQuitMessage(int(msg->wParam));
  return got > 0;
}

void NoteRetrieved(const MSG& msg, int ch) {
  Queue& q = queue();
  if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
    q.lastKey = msg;
    q.lastKeyChar = ch;
  }
}

}  // namespace user

using namespace user;

BOOL GetMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax) {
  if (!msg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  if (window && !Lookup(window)) return -1;
  Retrieve(msg, window, filterMin, filterMax, true, true);
  if (msg->message != WM_QUIT) {
    Stamp(msg);
    return TRUE;
  }
  return FALSE;
}

BOOL PeekMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
  if (!msg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (window && !Lookup(window)) return FALSE;
  if (!Retrieve(msg, window, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0, false)) return FALSE;
  Stamp(msg);
  return TRUE;
}

BOOL WaitMessage(void) {
  MSG msg;
  Retrieve(&msg, nullptr, 0, 0, false, true);
  return TRUE;
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window && !Lookup(window)) return FALSE;
  MSG msg = {};
  msg.hwnd = window;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  msg.time = Now();
  msg.pt = state().cursorPos;
  queue().posted.push_back(msg);
  PLATFORM_TRACE(trace::Msg, "post %p %04x %llx %llx", static_cast<void*>(window), message,
                 (unsigned long long)wParam, (unsigned long long)lParam);
  return TRUE;
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = Lookup(window);
  if (!w) return 0;
  return Send(w, message, wParam, lParam);
}

void PostQuitMessage(int exitCode) {
  Queue& q = queue();
  q.quitPending = true;
  q.quitCode = exitCode;
}

DWORD GetMessageTime(void) { return queue().lastTime; }

DWORD GetMessagePos(void) { return queue().lastPos; }

LRESULT DispatchMessageA(const MSG* msg) {
  if (!msg) return 0;
  if (msg->message == WM_TIMER && msg->lParam) {
    auto proc = TIMERPROC(msg->lParam);
    proc(msg->hwnd, WM_TIMER, UINT_PTR(msg->wParam), DWORD(Now()));
    return 0;
  }
  if (!msg->hwnd) return 0;
  Window* w = Lookup(msg->hwnd);
  if (!w) return 0;
  return Call(w, w->proc, msg->message, msg->wParam, msg->lParam);
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg) return FALSE;
  UINT m = msg->message;
  if (m != WM_KEYDOWN && m != WM_SYSKEYDOWN) return m == WM_KEYUP || m == WM_SYSKEYUP;
  Queue& q = queue();
  int ch = -1;
  if (q.lastKey.hwnd == msg->hwnd && q.lastKey.message == m && q.lastKey.wParam == msg->wParam &&
      q.lastKey.time == msg->time && q.lastKey.lParam == msg->lParam)
    ch = q.lastKeyChar;
  UINT vk = UINT(msg->wParam);
  if (ch < 0) {
    // Keys the host gives no text for still make their control characters.
    bool control = GetKeyState(VK_CONTROL) < 0;
    bool alt = m == WM_SYSKEYDOWN;
    if (vk == VK_RETURN) ch = '\r';
    else if (vk == VK_BACK) ch = '\b';
    else if (vk == VK_TAB) ch = '\t';
    else if (vk == VK_ESCAPE) ch = 0x1B;
    else if (vk == VK_SPACE && (alt || control)) ch = ' ';
    else if (vk >= 'A' && vk <= 'Z' && control && !alt) ch = int(vk - 'A' + 1);
    else if (alt && ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')))
      ch = vk >= 'A' && vk <= 'Z' ? int(vk - 'A' + 'a') : int(vk);
  }
  if (ch >= 0) {
    MSG c = *msg;
    c.message = m == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    c.wParam = WPARAM(ch & 0xFF);
    queue().posted.push_back(c);
  }
  return TRUE;
}
