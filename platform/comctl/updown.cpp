// The "msctls_updown32" class: a spin button of two arrow halves that steps
// a position within a range and can show it as decimal text in a buddy
// window, usually an edit placed beside it.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <strings.h>
#include <map>
#include <string>

#include "control_record.h"
#include "system_classes.h"

namespace {

enum Part { kNoPart, kUpPart, kDownPart };

struct UpDownState {
  HWND buddy = nullptr;
  // Win32's default range runs from 100 (the lower end, reached with the
  // down arrow) to 0 (the upper end).
  int lower = 100;
  int upper = 0;
  int pos = 0;
  Part pressed = kNoPart;          // the half held down by the mouse
  bool pressedUnderMouse = false;  // it looks pressed, and repeats, only while the mouse is on it
};

const UINT_PTR kRepeatTimer = 1;
const UINT kFirstRepeatDelay = 500;
const UINT kRepeatInterval = 50;

UpDownState* Record(HWND updown) { return controls::RecordOf<UpDownState>(updown); }

DWORD Style(HWND updown) { return DWORD(GetWindowLongA(updown, GWL_STYLE)); }

int Lowest(const UpDownState* s) { return std::min(s->lower, s->upper); }
int Highest(const UpDownState* s) { return std::max(s->lower, s->upper); }
int Clamp(const UpDownState* s, int value) { return std::max(Lowest(s), std::min(value, Highest(s))); }

// --- The buddy ---

// The up-down hooks its buddy's procedure to take the Up and Down keys
// (UDS_ARROWKEYS) and to hear when the buddy goes.
struct BuddyLink {
  HWND updown;
  WNDPROC oldProc;
};

std::map<HWND, BuddyLink>& Links() {
  static std::map<HWND, BuddyLink> links;
  return links;
}

void Step(HWND updown, bool towardUpper);
void EndStepping(HWND updown);

bool TakesArrowKeys(HWND updown) {
  return updown && IsWindow(updown) && (Style(updown) & UDS_ARROWKEYS) && IsWindowEnabled(updown);
}

LRESULT CALLBACK BuddyProc(HWND buddy, UINT message, WPARAM wParam, LPARAM lParam) {
  auto it = Links().find(buddy);
  if (it == Links().end()) return DefWindowProcA(buddy, message, wParam, lParam);
  BuddyLink link = it->second;
  bool arrow = wParam == VK_UP || wParam == VK_DOWN;
  if (message == WM_KEYDOWN && arrow && TakesArrowKeys(link.updown)) {
    Step(link.updown, wParam == VK_UP);
    return 0;
  }
  if (message == WM_KEYUP && arrow && TakesArrowKeys(link.updown)) EndStepping(link.updown);
  if (message == WM_NCDESTROY) {
    Links().erase(buddy);
    if (link.updown && IsWindow(link.updown))
      if (UpDownState* s = Record(link.updown)) s->buddy = nullptr;
  }
  return CallWindowProcA(link.oldProc, buddy, message, wParam, lParam);
}

void Hook(HWND updown, HWND buddy) {
  auto it = Links().find(buddy);
  if (it != Links().end()) {
    it->second.updown = updown;
    return;
  }
  WNDPROC old =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrA(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BuddyProc)));
  if (old) Links()[buddy] = {updown, old};
}

// Gives the buddy its procedure back, unless someone subclassed it after us;
// then the hook stays and just passes everything on.
void Unhook(HWND updown, HWND buddy) {
  auto it = Links().find(buddy);
  if (it == Links().end() || it->second.updown != updown) return;
  if (GetWindowLongPtrA(buddy, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(BuddyProc)) {
    SetWindowLongPtrA(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(it->second.oldProc));
    Links().erase(it);
  } else {
    it->second.updown = nullptr;
  }
}

// UDS_ALIGNRIGHT and UDS_ALIGNLEFT put the control inside the buddy's
// rectangle, at the buddy's height, and shrink the buddy by its width.
void AlignWithBuddy(HWND updown, HWND buddy) {
  DWORD style = Style(updown);
  if (!(style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT))) return;
  HWND parent = GetParent(updown);
  RECT b, u;
  GetWindowRect(buddy, &b);
  GetWindowRect(updown, &u);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&b), 2);
  int width = u.right - u.left;
  int buddyWidth = std::max(0, int(b.right - b.left) - width);
  int height = b.bottom - b.top;
  const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  if (style & UDS_ALIGNRIGHT) {
    SetWindowPos(buddy, nullptr, b.left, b.top, buddyWidth, height, flags);
    SetWindowPos(updown, nullptr, b.left + buddyWidth, b.top, width, height, flags);
  } else {
    SetWindowPos(buddy, nullptr, b.right - buddyWidth, b.top, buddyWidth, height, flags);
    SetWindowPos(updown, nullptr, b.left, b.top, width, height, flags);
  }
}

HWND SetBuddy(HWND updown, UpDownState* s, HWND buddy) {
  HWND old = s->buddy;
  if (old && IsWindow(old)) Unhook(updown, old);
  s->buddy = buddy && IsWindow(buddy) ? buddy : nullptr;
  if (s->buddy) {
    Hook(updown, s->buddy);
    AlignWithBuddy(updown, s->buddy);
  }
  return old;
}

bool HasBuddyInt(HWND updown, const UpDownState* s) {
  return s->buddy && IsWindow(s->buddy) && (Style(updown) & UDS_SETBUDDYINT);
}

// Reads the buddy's text into the position, as UDM_GETPOS does: only a
// decimal number within the range counts; anything else leaves the
// position alone and is an error.
bool ReadBuddy(HWND updown, UpDownState* s) {
  if (!HasBuddyInt(updown, s)) return false;
  char text[64] = {0};
  GetWindowTextA(s->buddy, text, int(sizeof text));
  const char* p = text;
  while (*p == ' ') ++p;
  const char* digits = p + (*p == '-' ? 1 : 0);
  if (*digits < '0' || *digits > '9') return false;
  char* end = nullptr;
  long value = std::strtol(p, &end, 10);
  while (*end == ' ') ++end;
  if (*end || value < Lowest(s) || value > Highest(s)) return false;
  s->pos = int(value);
  return true;
}

// UDS_SETBUDDYINT shows the position in the buddy through WM_SETTEXT, so an
// edit reports the change to its parent. The positions the layer is used
// with stay below 1000, where Win32 puts no thousands separator either.
void WriteBuddy(HWND updown, const UpDownState* s) {
  if (!HasBuddyInt(updown, s)) return;
  char text[16];
  wsprintfA(text, "%d", s->pos);
  SendMessageA(s->buddy, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

int SetPosition(HWND updown, UpDownState* s, int pos) {
  int old = s->pos;
  s->pos = Clamp(s, pos);
  WriteBuddy(updown, s);
  return old;
}

// --- Stepping ---

void NotifyScroll(HWND updown, WORD code, int pos) {
  HWND parent = GetParent(updown);
  if (!parent) return;
  UINT message = (Style(updown) & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
  SendMessageA(parent, message, MAKEWPARAM(code, WORD(pos)), reinterpret_cast<LPARAM>(updown));
}

// One step toward the upper or the lower end. The buddy's text is read
// first, so a number typed there is where the step starts from. The parent
// hears UDN_DELTAPOS first and may refuse the step by returning nonzero.
void Step(HWND updown, bool towardUpper) {
  UpDownState* s = Record(updown);
  if (!s) return;
  bool textShowsPosition = ReadBuddy(updown, s);
  bool upperIsHigher = s->upper >= s->lower;
  int delta = towardUpper == upperIsHigher ? 1 : -1;
  NMUPDOWN change = {};
  change.hdr.hwndFrom = updown;
  change.hdr.idFrom = UINT_PTR(GetDlgCtrlID(updown));
  change.hdr.code = UDN_DELTAPOS;
  change.iPos = s->pos;
  change.iDelta = delta;
  HWND parent = GetParent(updown);
  if (parent && SendMessageA(parent, WM_NOTIFY, change.hdr.idFrom, reinterpret_cast<LPARAM>(&change))) return;
  s = Record(updown);
  if (!s) return;
  int next = s->pos + delta;
  if (next > Highest(s)) next = (Style(updown) & UDS_WRAP) ? Lowest(s) : Highest(s);
  if (next < Lowest(s)) next = (Style(updown) & UDS_WRAP) ? Highest(s) : Lowest(s);
  bool moved = next != s->pos;
  s->pos = next;
  // The text is written when the position moves, and also when the buddy
  // held no valid position, so a step always leaves it showing one.
  if (moved || !textShowsPosition) WriteBuddy(updown, s);
  s = Record(updown);
  if (s) NotifyScroll(updown, SB_THUMBPOSITION, s->pos);
}

void EndStepping(HWND updown) {
  UpDownState* s = Record(updown);
  if (s) NotifyScroll(updown, SB_ENDSCROLL, s->pos);
}

// --- Mouse ---

// The up (or, with UDS_HORZ, right) half is the upper half (right half).
Part PartAt(HWND updown, POINT p) {
  RECT client;
  GetClientRect(updown, &client);
  if (!PtInRect(&client, p)) return kNoPart;
  if (Style(updown) & UDS_HORZ) return p.x >= client.right / 2 ? kUpPart : kDownPart;
  return p.y < client.bottom / 2 ? kUpPart : kDownPart;
}

void Redraw(HWND updown) { InvalidateRect(updown, nullptr, FALSE); }

bool IsClass(HWND window, const char* name) {
  char buffer[32] = {0};
  return window && GetClassNameA(window, buffer, int(sizeof buffer)) && strcasecmp(buffer, name) == 0;
}

bool BuddyIsEdit(const UpDownState* s) { return IsClass(s->buddy, "Edit"); }

// Win32 gives the focus to a buddy edit or list box when an arrow is
// pressed, so the Up and Down keys go on from there.
void OnButtonDown(HWND updown, UpDownState* s, POINT p) {
  if ((BuddyIsEdit(s) || IsClass(s->buddy, "ListBox")) && GetFocus() != s->buddy && IsWindowEnabled(s->buddy)) {
    SetFocus(s->buddy);
    s = Record(updown);
    if (!s) return;
  }
  Part part = PartAt(updown, p);
  if (part == kNoPart) return;
  s->pressed = part;
  s->pressedUnderMouse = true;
  SetCapture(updown);
  Redraw(updown);
  SetTimer(updown, kRepeatTimer, kFirstRepeatDelay, nullptr);
  Step(updown, part == kUpPart);
}

void OnMouseMove(HWND updown, UpDownState* s, POINT p) {
  if (s->pressed == kNoPart) return;
  bool under = PartAt(updown, p) == s->pressed;
  if (under == s->pressedUnderMouse) return;
  s->pressedUnderMouse = under;
  Redraw(updown);
}

// Auto-repeat: after the first delay the held arrow steps at a steady rate.
void OnRepeat(HWND updown, UpDownState* s) {
  if (s->pressed == kNoPart) {
    KillTimer(updown, kRepeatTimer);
    return;
  }
  SetTimer(updown, kRepeatTimer, kRepeatInterval, nullptr);
  if (s->pressedUnderMouse) Step(updown, s->pressed == kUpPart);
}

void EndPress(HWND updown, UpDownState* s) {
  if (s->pressed == kNoPart) return;
  s->pressed = kNoPart;
  s->pressedUnderMouse = false;
  KillTimer(updown, kRepeatTimer);
  Redraw(updown);
  EndStepping(updown);
}

// --- Painting ---

enum Direction { kPointUp, kPointDown, kPointLeft, kPointRight };

// A solid triangle of rows (or columns) 1, 3, 5... pixels long, its apex
// toward direction, centred in box.
void DrawArrow(HDC dc, const RECT& box, Direction direction, HBRUSH brush) {
  int width = box.right - box.left, height = box.bottom - box.top;
  bool vertical = direction == kPointUp || direction == kPointDown;
  int across = vertical ? width : height;  // room for the base
  int along = vertical ? height : width;   // room for the depth
  int depth = std::max(1, std::min((across - 5) / 2, (along - 5) / 2 + 1));
  int centre = vertical ? box.left + (width - 1) / 2 : box.top + (height - 1) / 2;
  int start = (vertical ? box.top : box.left) + (along - depth) / 2;
  for (int i = 0; i < depth; ++i) {
    int row = (direction == kPointUp || direction == kPointLeft) ? start + i : start + depth - 1 - i;
    RECT span =
        vertical ? RECT{centre - i, row, centre + i + 1, row + 1} : RECT{row, centre - i, row + 1, centre + i + 1};
    FillRect(dc, &span, brush);
  }
}

// One arrow half in the button look: raised, or flat with a shadow frame
// and the arrow moved down and right by a pixel while pressed; a disabled
// arrow is gray over a highlight copy.
void DrawHalf(HDC dc, RECT r, Direction direction, bool pressed, bool enabled) {
  if (pressed) {
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
    OffsetRect(&r, 1, 1);
  } else {
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_MIDDLE);
  }
  if (!enabled) {
    RECT shadow = r;
    OffsetRect(&shadow, 1, 1);
    DrawArrow(dc, shadow, direction, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
    DrawArrow(dc, r, direction, GetSysColorBrush(COLOR_GRAYTEXT));
    return;
  }
  DrawArrow(dc, r, direction, GetSysColorBrush(COLOR_BTNTEXT));
}

void Paint(HWND updown, const UpDownState* s, HDC dc) {
  RECT client;
  GetClientRect(updown, &client);
  bool enabled = IsWindowEnabled(updown) != FALSE;
  bool upPressed = s->pressed == kUpPart && s->pressedUnderMouse;
  bool downPressed = s->pressed == kDownPart && s->pressedUnderMouse;
  if (Style(updown) & UDS_HORZ) {
    int middle = client.right / 2;
    DrawHalf(dc, {0, 0, middle, client.bottom}, kPointLeft, downPressed, enabled);
    DrawHalf(dc, {middle, 0, client.right, client.bottom}, kPointRight, upPressed, enabled);
  } else {
    int middle = client.bottom / 2;
    DrawHalf(dc, {0, 0, client.right, middle}, kPointUp, upPressed, enabled);
    DrawHalf(dc, {0, middle, client.right, client.bottom}, kPointDown, downPressed, enabled);
  }
}

// --- Messages ---

LRESULT OnGetPos(HWND updown, UpDownState* s, BOOL* error) {
  bool ok = ReadBuddy(updown, s);
  if (error) *error = ok ? FALSE : TRUE;
  return s->pos;
}

LRESULT CALLBACK UpDownProc(HWND updown, UINT message, WPARAM wParam, LPARAM lParam) {
  UpDownState* s = controls::AttachRecord<UpDownState>(updown, message);
  if (message == WM_NCCREATE && !s) return FALSE;
  if (!s || message == WM_NCCREATE) return DefWindowProcA(updown, message, wParam, lParam);
  POINT mouse = {short(LOWORD(lParam)), short(HIWORD(lParam))};
  switch (message) {
    case WM_CREATE:
      // UDS_AUTOBUDDY takes the window before this one in z-order.
      if (Style(updown) & UDS_AUTOBUDDY) SetBuddy(updown, s, GetWindow(updown, GW_HWNDPREV));
      return 0;
    case WM_DESTROY:
      KillTimer(updown, kRepeatTimer);
      if (s->buddy && IsWindow(s->buddy)) Unhook(updown, s->buddy);
      s->buddy = nullptr;
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      OnButtonDown(updown, s, mouse);
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(updown, s, mouse);
      return 0;
    case WM_LBUTTONUP: {
      // The release selects the whole text of a buddy edit, ready to be typed over.
      bool wasPressed = s->pressed != kNoPart;
      if (GetCapture() == updown) ReleaseCapture();
      if ((s = Record(updown))) EndPress(updown, s);
      if (wasPressed && (s = Record(updown)) && BuddyIsEdit(s)) SendMessageA(s->buddy, EM_SETSEL, 0, -1);
      return 0;
    }
    case WM_CAPTURECHANGED:
      EndPress(updown, s);
      return 0;
    case WM_TIMER:
      if (wParam == kRepeatTimer) OnRepeat(updown, s);
      return 0;
    case WM_KEYDOWN:
      if ((wParam == VK_UP || wParam == VK_DOWN) && (Style(updown) & UDS_ARROWKEYS)) Step(updown, wParam == VK_UP);
      return 0;
    case WM_KEYUP:
      if ((wParam == VK_UP || wParam == VK_DOWN) && (Style(updown) & UDS_ARROWKEYS)) EndStepping(updown);
      return 0;
    case WM_ENABLE:
      if (!wParam) {
        if (GetCapture() == updown) ReleaseCapture();
        if ((s = Record(updown))) EndPress(updown, s);
      }
      Redraw(updown);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // both halves cover the client area
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(updown, &ps);
      if (dc) Paint(updown, s, dc);
      EndPaint(updown, &ps);
      return 0;
    }
    case UDM_SETRANGE:
      s->upper = short(LOWORD(lParam));
      s->lower = short(HIWORD(lParam));
      return 0;
    case UDM_GETRANGE:
      return LRESULT(DWORD(MAKELONG(WORD(s->upper), WORD(s->lower))));
    case UDM_SETRANGE32:
      s->lower = int(wParam);
      s->upper = int(lParam);
      return 0;
    case UDM_GETRANGE32:
      if (wParam) *reinterpret_cast<int*>(wParam) = s->lower;
      if (lParam) *reinterpret_cast<int*>(lParam) = s->upper;
      return 0;
    case UDM_SETPOS:
      return SetPosition(updown, s, short(LOWORD(lParam)));
    case UDM_SETPOS32:
      return SetPosition(updown, s, int(lParam));
    case UDM_GETPOS: {
      // The high word flags an error: no buddy number, or no UDS_SETBUDDYINT.
      BOOL error = FALSE;
      int pos = int(OnGetPos(updown, s, &error));
      return LRESULT(DWORD(MAKELONG(WORD(pos), error ? 1 : 0)));
    }
    case UDM_GETPOS32:
      return OnGetPos(updown, s, reinterpret_cast<BOOL*>(lParam));
    case UDM_SETBUDDY:
      return reinterpret_cast<LRESULT>(SetBuddy(updown, s, reinterpret_cast<HWND>(wParam)));
    case UDM_GETBUDDY:
      return reinterpret_cast<LRESULT>(s->buddy);
  }
  return DefWindowProcA(updown, message, wParam, lParam);
}

}  // namespace

namespace comctl {

extern const system_classes::SystemClass kUpDownClass = {
    UPDOWN_CLASSA, UpDownProc, CS_HREDRAW | CS_VREDRAW, controls::kRecordBytes, IDC_ARROW, nullptr};

}  // namespace comctl

// The control is made and then given its buddy, its range and its position,
// in that order, so the position is clamped into the new range and written
// into the buddy once.
HWND CreateUpDownControl(DWORD style, int x, int y, int cx, int cy, HWND parent, int id, HINSTANCE instance, HWND buddy,
                         int upper, int lower, int position) {
  HWND updown = CreateWindowExA(0, UPDOWN_CLASSA, nullptr, style, x, y, cx, cy, parent,
                                reinterpret_cast<HMENU>(INT_PTR(id)), instance, nullptr);
  if (!updown) return nullptr;
  SendMessageA(updown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy), 0);
  SendMessageA(updown, UDM_SETRANGE, 0, MAKELPARAM(upper, lower));
  SendMessageA(updown, UDM_SETPOS, 0, MAKELPARAM(position, 0));
  return updown;
}
