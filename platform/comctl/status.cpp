// The status bar control (class "msctls_statusbar32"): a row of parts, each
// with a right edge, a text and a border style, along the bottom of its
// parent's client area.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "control_record.h"
#include "system_classes.h"

namespace {

// SB_SETPARTS takes at most 256 parts.
constexpr int kMaxParts = 256;
// SB_GETBORDERS: no border left and right, two pixels above the parts and
// two between them, as Win32 reports.
constexpr int kBorderX = 0;
constexpr int kBorderY = 2;
constexpr int kGap = 2;
// Text starts this far inside a part; the bar is the font's height plus this.
constexpr int kTextIndent = 3;
constexpr int kHeightOverFont = 8;
// The types SB_SETTEXTA keeps in the high byte of wParam.
constexpr UINT kTypeBits = SBT_NOBORDERS | SBT_POPOUT | 0x0400 /* SBT_RTLREADING */ | SBT_OWNERDRAW;

struct Part {
  int right = -1;  // -1: to the right edge of the bar
  std::string text;
  UINT type = 0;
};

struct StatusBar {
  std::vector<Part> parts;
  HFONT font = nullptr;
  bool placing = false;
};


HFONT FontOf(const StatusBar& s) { return s.font ? s.font : HFONT(GetStockObject(DEFAULT_GUI_FONT)); }

int BarHeight(HWND bar, const StatusBar& s) {
  HDC dc = GetDC(bar);
  HGDIOBJ old = SelectObject(dc, FontOf(s));
  TEXTMETRICA metrics = {};
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(bar, dc);
  return metrics.tmHeight + kHeightOverFont;
}

// Win32's status bar ignores where it is put: whenever it is moved or sized
// it lays itself along the bottom of its parent's client area, full width,
// at its own height. Callers rely on MoveWindow(bar, 0, 0, 0, 0) for this.
void Place(HWND bar, StatusBar& s) {
  HWND parent = GetParent(bar);
  RECT area;
  if (s.placing || !parent || !GetClientRect(parent, &area)) return;
  int height = BarHeight(bar, s);
  RECT wanted = {0, area.bottom - height, area.right, area.bottom};
  RECT now;
  GetWindowRect(bar, &now);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&now), 2);
  if (EqualRect(&now, &wanted)) return;
  s.placing = true;
  SetWindowPos(bar, nullptr, wanted.left, wanted.top, wanted.right - wanted.left, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  s.placing = false;
}

int RightEdge(HWND bar, const StatusBar& s, size_t i) {
  RECT client;
  GetClientRect(bar, &client);
  int right = s.parts[i].right;
  return right < 0 ? int(client.right) - kBorderX : right;
}

RECT PartRect(HWND bar, const StatusBar& s, size_t i) {
  RECT client;
  GetClientRect(bar, &client);
  int left = i == 0 ? kBorderX : RightEdge(bar, s, i - 1) + kGap;
  int right = std::max(left, RightEdge(bar, s, i));
  return {left, kBorderY, right, client.bottom};
}

void PaintBar(HWND bar, StatusBar& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(bar, &ps);
  RECT client;
  GetClientRect(bar, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  HGDIOBJ oldFont = SelectObject(dc, FontOf(s));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  for (size_t i = 0; i < s.parts.size(); ++i) {
    const Part& part = s.parts[i];
    RECT r = PartRect(bar, s, i);
    if (!(part.type & SBT_NOBORDERS)) {
      RECT edge = r;
      DrawEdge(dc, &edge, (part.type & SBT_POPOUT) ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
    }
    RECT text = {r.left + kTextIndent, r.top + 1, r.right - 1, r.bottom - 1};
    DrawTextA(dc, part.text.c_str(), int(part.text.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  SelectObject(dc, oldFont);
  EndPaint(bar, &ps);
}

LRESULT SetParts(HWND bar, StatusBar& s, WPARAM count, const int* edges) {
  if (count == 0 || count > kMaxParts || !edges) return FALSE;
  s.parts.resize(count);
  for (size_t i = 0; i < count; ++i) s.parts[i].right = edges[i];
  InvalidateRect(bar, nullptr, FALSE);
  return TRUE;
}

LRESULT GetParts(const StatusBar& s, WPARAM count, int* edges) {
  if (edges)
    for (size_t i = 0; i < count && i < s.parts.size(); ++i) edges[i] = s.parts[i].right;
  return LRESULT(s.parts.size());
}

// Only a part whose text or look changed is drawn again, so a bar that is
// written on every mouse move does not flicker.
LRESULT SetText(HWND bar, StatusBar& s, WPARAM wParam, LPARAM lParam) {
  size_t index = wParam & 0xFF;
  if (index >= s.parts.size()) return FALSE;
  UINT type = UINT(wParam) & kTypeBits;
  // An owner-drawn part's lParam is the owner's data, not a text.
  const char* text = (type & SBT_OWNERDRAW) || !lParam ? "" : reinterpret_cast<const char*>(lParam);
  Part& part = s.parts[index];
  if (part.text == text && part.type == type) return TRUE;
  part.text = text;
  part.type = type;
  RECT r = PartRect(bar, s, index);
  InvalidateRect(bar, &r, FALSE);
  return TRUE;
}

// SB_GETTEXTA and SB_GETTEXTLENGTHA: the length in the low word, the type in the high word.
LRESULT GetText(const StatusBar& s, WPARAM index, char* buffer) {
  if (index >= s.parts.size()) return 0;
  const Part& part = s.parts[index];
  if (buffer) std::memcpy(buffer, part.text.c_str(), part.text.size() + 1);
  return MAKELONG(WORD(part.text.size()), WORD(part.type));
}

LRESULT GetRect(HWND bar, const StatusBar& s, WPARAM index, RECT* rect) {
  if (index >= s.parts.size() || !rect) return FALSE;
  *rect = PartRect(bar, s, index);
  return TRUE;
}

LRESULT CopyWindowText(const StatusBar& s, WPARAM size, char* buffer) {
  if (!buffer || size == 0) return 0;
  const std::string& text = s.parts[0].text;
  size_t n = std::min(size_t(size) - 1, text.size());
  std::memcpy(buffer, text.data(), n);
  buffer[n] = 0;
  return LRESULT(n);
}

LRESULT CALLBACK StatusWndProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
  StatusBar* s = controls::AttachRecord<StatusBar>(bar, message);
  if (message == WM_NCCREATE) {
    if (!s) return FALSE;
    auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    s->parts.resize(1);
    if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) s->parts[0].text = cs->lpszName;
    return DefWindowProcA(bar, message, wParam, lParam);
  }
  if (!s) return DefWindowProcA(bar, message, wParam, lParam);
  switch (message) {
    case WM_MOVE:
    case WM_SIZE:
      Place(bar, *s);
      return 0;
    case WM_PAINT:
      PaintBar(bar, *s);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers every pixel
    case WM_SETFONT:
      s->font = HFONT(wParam);
      Place(bar, *s);
      if (lParam) InvalidateRect(bar, nullptr, FALSE);
      return 0;
    case WM_GETFONT:
      return LRESULT(s->font);
    case WM_SETTEXT:
      SetText(bar, *s, 0, lParam);
      return DefWindowProcA(bar, message, wParam, lParam);
    case WM_GETTEXT:
      return CopyWindowText(*s, wParam, reinterpret_cast<char*>(lParam));
    case WM_GETTEXTLENGTH:
      return LRESULT(s->parts[0].text.size());
    case SB_SETPARTS:
      return SetParts(bar, *s, wParam, reinterpret_cast<const int*>(lParam));
    case SB_GETPARTS:
      return GetParts(*s, wParam, reinterpret_cast<int*>(lParam));
    case SB_SETTEXTA:
      return SetText(bar, *s, wParam, lParam);
    case SB_GETTEXTA:
      return GetText(*s, wParam, reinterpret_cast<char*>(lParam));
    case SB_GETTEXTLENGTHA:
      return GetText(*s, wParam, nullptr);
    case SB_GETRECT:
      return GetRect(bar, *s, wParam, reinterpret_cast<RECT*>(lParam));
    case SB_GETBORDERS: {
      auto* borders = reinterpret_cast<int*>(lParam);
      if (!borders) return FALSE;
      borders[0] = kBorderX;
      borders[1] = kBorderY;
      borders[2] = kGap;
      return TRUE;
    }
    default:
      return DefWindowProcA(bar, message, wParam, lParam);
  }
}

}  // namespace

namespace comctl {

extern const system_classes::SystemClass kStatusClass = {
    STATUSCLASSNAMEA, StatusWndProc, 0, controls::kRecordBytes, IDC_ARROW, HBRUSH(COLOR_BTNFACE + 1)};

}  // namespace comctl

HWND CreateStatusWindowA(LONG style, LPCSTR text, HWND parent, UINT id) {
  // The bar places itself once it is created and sized.
  return CreateWindowExA(0, STATUSCLASSNAMEA, text, DWORD(style), 0, 0, 0, 0, parent, HMENU(UINT_PTR(id)),
                         nullptr, nullptr);
}
