// Timers on the backend's clock: WM_TIMER comes when nothing else is queued.
#include <vector>

#include "queue.h"
#include "window.h"

namespace user {
namespace {

struct Timer {
  HWND window;
  UINT_PTR id;
  UINT elapse;
  TIMERPROC proc;
  uint32_t due;
};

std::vector<Timer>& timers() {
  static std::vector<Timer> list;
  return list;
}

// Win32 raises intervals below 10 ms to 10 ms.
constexpr UINT kMinimumElapse = 10;

bool Due(const Timer& t, uint32_t now) { return int32_t(now - t.due) >= 0; }

}  // namespace

bool TakeDueTimer(MSG* msg, HWND filter, UINT min, UINT max, bool remove) {
  if (!(min == 0 && max == 0) && !(WM_TIMER >= min && WM_TIMER <= max)) return false;
  uint32_t now = Now();
  Window* f = filter ? Find(filter) : nullptr;
  for (Timer& t : timers()) {
    if (!Due(t, now)) continue;
    if (filter) {
      Window* w = Find(t.window);
      if (!w || !f || !IsDescendant(f, w)) continue;
    }
    *msg = MSG{};
    msg->hwnd = t.window;
    msg->message = WM_TIMER;
    msg->wParam = t.id;
    msg->lParam = LPARAM(t.proc);
    msg->time = now;
    msg->pt = state().cursorPos;
    if (remove) t.due = now + t.elapse;
    return true;
  }
  return false;
}

bool AnyTimerDue() {
  uint32_t now = Now();
  for (const Timer& t : timers())
    if (Due(t, now)) return true;
  return false;
}

int MillisecondsToNextTimer() {
  uint32_t now = Now();
  int best = -1;
  for (const Timer& t : timers()) {
    int left = Due(t, now) ? 0 : int(t.due - now);
    if (best < 0 || left < best) best = left;
  }
  return best;
}

void KillTimersOf(Window* w) {
  auto& list = timers();
  for (size_t i = 0; i < list.size();) {
    if (list[i].window == w->handle)
      list.erase(list.begin() + long(i));
    else
      ++i;
  }
}

}  // namespace user

using namespace user;

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC timerProc) {
  if (window && !Lookup(window)) return 0;
  if (elapse < kMinimumElapse) elapse = kMinimumElapse;
  if (elapse > 0x7FFFFFFF) elapse = 0x7FFFFFFF;
  auto& list = timers();
  if (!window) {
    // A thread timer gets an id of its own unless it names one already running.
    bool known = false;
    for (const Timer& t : list)
      if (!t.window && t.id == id && id) known = true;
    if (!known) {
      static UINT_PTR next = 0x7FFE0000;
      id = ++next;
    }
  }
  uint32_t due = Now() + elapse;
  for (Timer& t : list) {
    if (t.window == window && t.id == id) {
      t.elapse = elapse;
      t.proc = timerProc;
      t.due = due;
      return window ? (id ? id : 1) : id;
    }
  }
  list.push_back({window, id, elapse, timerProc, due});
  return window ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
  auto& list = timers();
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].window == window && list[i].id == id) {
      list.erase(list.begin() + long(i));
      return TRUE;
    }
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}
