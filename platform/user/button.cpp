// The "Button" class: push buttons, default push buttons, check boxes, radio
// buttons and group boxes, in the classic 3D look.
#include <string>

#include "control_record.h"
#include "dialog.h"
#include "system_classes.h"

namespace {

// The check state (BST_CHECKED, BST_INDETERMINATE), BST_PUSHED, BST_FOCUS,
// and who is pressing the button, as bits of one word so that a change of
// what is seen is one comparison.
const UINT kCheckMask = 0x0003;
const UINT kMouseDown = 0x0100;
const UINT kSpaceDown = 0x0200;

struct Button {
  HFONT font = nullptr;  // WM_SETFONT
  UINT state = 0;
};

const int kCheckBoxSize = 13;
const int kRadioSize = 12;
const int kTextGap = 4;

UINT Type(HWND button) { return UINT(GetWindowLongA(button, GWL_STYLE)) & BS_TYPEMASK; }

bool IsRadio(UINT type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }
bool IsCheckable(UINT type) {
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE ||
         IsRadio(type);
}

Button* Record(HWND button) { return controls::RecordOf<Button>(button); }

UINT State(HWND button) {
  const Button* b = Record(button);
  return b ? b->state : 0;
}

// Sets or clears bits, repainting when that changes what is seen.
void ChangeState(HWND button, UINT set, UINT clear) {
  UINT old = State(button);
  UINT now = (old & ~clear) | set;
  Button* b = Record(button);
  if (now == old || !b) return;
  b->state = now;
  if ((now ^ old) & (kCheckMask | BST_PUSHED | BST_FOCUS)) InvalidateRect(button, nullptr, FALSE);
}

HFONT Font(HWND button) {
  const Button* b = Record(button);
  return b ? b->font : nullptr;
}

void Notify(HWND button, WORD code) {
  HWND parent = GetParent(button);
  if (parent) {
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), code), reinterpret_cast<LPARAM>(button));
  }
}

void SetCheck(HWND button, UINT check) {
  UINT type = Type(button);
  if (!IsCheckable(type)) return;
  if (check > BST_INDETERMINATE || (check == BST_INDETERMINATE && type != BS_3STATE && type != BS_AUTO3STATE)) {
    check = BST_CHECKED;
  }
  // Win32 keeps WS_TABSTOP on the checked radio button of a group only, so
  // Tab reaches a group of radio buttons at its checked one.
  if (IsRadio(type)) {
    LONG style = GetWindowLongA(button, GWL_STYLE);
    LONG wanted = check ? (style | LONG(WS_TABSTOP)) : (style & ~LONG(WS_TABSTOP));
    if (wanted != style) SetWindowLongA(button, GWL_STYLE, wanted);
  }
  ChangeState(button, check, kCheckMask & ~check);
}

// An auto radio button checks itself and unchecks the auto radio buttons of
// its group.
void CheckInGroup(HWND button) {
  for (HWND sibling : dialog::GroupOf(button)) {
    if (sibling == button) continue;
    if (!(SendMessageA(sibling, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) continue;
    if ((UINT(GetWindowLongA(sibling, GWL_STYLE)) & BS_TYPEMASK) != BS_AUTORADIOBUTTON) continue;
    SendMessageA(sibling, BM_SETCHECK, BST_UNCHECKED, 0);
  }
  SetCheck(button, BST_CHECKED);
}

// A completed click: auto buttons change their check, then the parent hears of it.
void Click(HWND button) {
  UINT type = Type(button);
  UINT check = State(button) & kCheckMask;
  if (type == BS_AUTOCHECKBOX) SetCheck(button, check ? BST_UNCHECKED : BST_CHECKED);
  if (type == BS_AUTO3STATE) SetCheck(button, (check + 1) % 3);
  if (type == BS_AUTORADIOBUTTON) CheckInGroup(button);
  Notify(button, BN_CLICKED);
}

LRESULT DialogCode(UINT type) {
  if (type == BS_GROUPBOX) return DLGC_STATIC;
  if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
  if (type == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
  if (IsRadio(type)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
  return DLGC_BUTTON;
}

// The focus has moved: in a dialog the default push button follows it.
void FocusMoved(HWND button, HWND newFocus) {
  HWND parent = GetParent(button);
  if (dialog::Find(parent) && newFocus && IsChild(parent, newFocus)) dialog::UpdateDefaultButton(parent, newFocus);
}

// --- Painting ---

std::string Text(HWND button) {
  int length = GetWindowTextLengthA(button);
  std::string text(size_t(length > 0 ? length : 0) + 1, '\0');
  int copied = GetWindowTextA(button, &text[0], int(text.size()));
  text.resize(size_t(copied > 0 ? copied : 0));
  return text;
}

// The parent chooses the background brush and text colour (WM_CTLCOLORBTN
// for push buttons, WM_CTLCOLORSTATIC for the others); button face colours
// when it has no opinion.
HBRUSH Background(HWND button, HDC dc, UINT message) {
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  HWND parent = GetParent(button);
  HBRUSH brush = parent ? reinterpret_cast<HBRUSH>(SendMessageA(parent, message, reinterpret_cast<WPARAM>(dc),
                                                                 reinterpret_cast<LPARAM>(button)))
                        : nullptr;
  return brush ? brush : GetSysColorBrush(COLOR_BTNFACE);
}

// A label; a disabled one is embossed: a highlight copy one pixel down and
// right under a gray one.
void DrawLabel(HDC dc, const std::string& text, RECT rect, UINT format, bool enabled) {
  SetBkMode(dc, TRANSPARENT);
  if (!enabled) {
    COLORREF old = SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
    RECT shifted = rect;
    OffsetRect(&shifted, 1, 1);
    DrawTextA(dc, text.c_str(), int(text.size()), &shifted, format);
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    DrawTextA(dc, text.c_str(), int(text.size()), &rect, format);
    SetTextColor(dc, old);
    return;
  }
  DrawTextA(dc, text.c_str(), int(text.size()), &rect, format);
}

// A small picture given as rows of letters, each letter a system colour (a
// '.' leaves the pixel alone), filled as runs of one colour per row.
struct PatternColor {
  char letter;
  int colorIndex;
};

void DrawPattern(HDC dc, int x, int y, const char* const* rows, int rowCount, const PatternColor* colors,
                 int colorCount) {
  for (int row = 0; row < rowCount; ++row) {
    const char* line = rows[row];
    for (int start = 0; line[start];) {
      int end = start;
      while (line[end] && line[end] == line[start]) ++end;
      for (int c = 0; c < colorCount; ++c) {
        if (colors[c].letter != line[start]) continue;
        RECT run = {x + start, y + row, x + end, y + row + 1};
        FillRect(dc, &run, GetSysColorBrush(colors[c].colorIndex));
      }
      start = end;
    }
  }
}

const char* const kCheckMark[] = {
    "......X", ".....XX", "X...XXX", "XX.XXX.", "XXXXX..", ".XXX...", "..X....",
};

// The radio circle: outer ring S (shadow) and H (highlight), inner ring
// D (dark shadow) and L (light), split along the diagonal; W the inside.
const char* const kRadio[] = {
    "....SSSS....", "..SSDDDDSS..", ".SDDWWWWDLH.", ".SDWWWWWWLH.", "SDWWWWWWWWLH", "SDWWWWWWWWLH",
    "SDWWWWWWWWLH", "SDWWWWWWWWLH", ".SDWWWWWWLH.", ".SLLWWWWLLH.", "..HHLLLLHH..", "....HHHH....",
};
const char* const kRadioDot[] = {".XX.", "XXXX", "XXXX", ".XX."};

void DrawCheckBox(HDC dc, int x, int y, UINT check, bool faceInside, bool enabled) {
  RECT box = {x, y, x + kCheckBoxSize, y + kCheckBoxSize};
  DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT);
  RECT inside = {x + 2, y + 2, x + kCheckBoxSize - 2, y + kCheckBoxSize - 2};
  FillRect(dc, &inside, GetSysColorBrush(faceInside ? COLOR_BTNFACE : COLOR_WINDOW));
  if (!check) return;
  PatternColor mark = {'X', (check == BST_INDETERMINATE || !enabled) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT};
  DrawPattern(dc, x + 3, y + 3, kCheckMark, 7, &mark, 1);
}

void DrawRadio(HDC dc, int x, int y, bool checked, bool faceInside, bool enabled) {
  const PatternColor ring[] = {
      {'S', COLOR_BTNSHADOW}, {'H', COLOR_BTNHIGHLIGHT}, {'D', COLOR_3DDKSHADOW},
      {'L', COLOR_3DLIGHT},   {'W', faceInside ? COLOR_BTNFACE : COLOR_WINDOW},
  };
  DrawPattern(dc, x, y, kRadio, kRadioSize, ring, 5);
  if (!checked) return;
  PatternColor dot = {'X', enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT};
  DrawPattern(dc, x + 4, y + 4, kRadioDot, 4, &dot, 1);
}

void PaintPushButton(HWND button, HDC dc, const RECT& client, UINT state, bool enabled) {
  Background(button, dc, WM_CTLCOLORBTN);
  bool isDefault = Type(button) == BS_DEFPUSHBUTTON;
  bool pushed = (state & BST_PUSHED) != 0;
  RECT r = client;
  if (isDefault) {
    FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
    InflateRect(&r, -1, -1);
  }
  if (pushed && isDefault) {
    FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
    InflateRect(&r, -1, -1);
  } else {
    DrawEdge(dc, &r, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | (pushed ? 0 : BF_SOFT));
    InflateRect(&r, -2, -2);
  }
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  if (pushed) OffsetRect(&r, 1, 1);
  DrawLabel(dc, Text(button), r, DT_CENTER | DT_VCENTER | DT_SINGLELINE, enabled);
  if (state & BST_FOCUS) {
    RECT focus = client;
    InflateRect(&focus, -4, -4);
    DrawFocusRect(dc, &focus);
  }
}

void PaintCheckOrRadio(HWND button, HDC dc, const RECT& client, UINT state, bool enabled) {
  FillRect(dc, &client, Background(button, dc, WM_CTLCOLORSTATIC));
  UINT type = Type(button);
  bool leftText = (GetWindowLongA(button, GWL_STYLE) & BS_LEFTTEXT) != 0;
  int boxSize = IsRadio(type) ? kRadioSize : kCheckBoxSize;
  int boxX = leftText ? client.right - boxSize : 0;
  int boxY = (client.bottom - boxSize) / 2;
  bool faceInside = (state & BST_PUSHED) || !enabled;
  UINT check = state & kCheckMask;
  if (IsRadio(type)) {
    DrawRadio(dc, boxX, boxY, check != 0, faceInside, enabled);
  } else {
    DrawCheckBox(dc, boxX, boxY, check, faceInside, enabled);
  }
  RECT textRect = client;
  if (leftText) {
    textRect.right = boxX - kTextGap;
  } else {
    textRect.left = kCheckBoxSize + kTextGap;
  }
  std::string text = Text(button);
  UINT format = DT_VCENTER | DT_SINGLELINE | (leftText ? DT_RIGHT : DT_LEFT);
  DrawLabel(dc, text, textRect, format, enabled);
  if ((state & BST_FOCUS) && !text.empty()) {
    RECT extent = {0, 0, 0, 0};
    DrawTextA(dc, text.c_str(), int(text.size()), &extent, DT_SINGLELINE | DT_CALCRECT);
    int textWidth = extent.right - extent.left;
    int textHeight = extent.bottom - extent.top;
    RECT focus;
    focus.left = leftText ? textRect.right - textWidth : textRect.left;
    focus.right = focus.left + textWidth;
    focus.top = (client.bottom - textHeight) / 2;
    focus.bottom = focus.top + textHeight;
    InflateRect(&focus, 1, 1);
    IntersectRect(&focus, &focus, &client);
    DrawFocusRect(dc, &focus);
  }
}

// A group box paints only its etched frame and its title: whatever lies
// inside it belongs to the controls it frames and to the parent.
void PaintGroupBox(HWND button, HDC dc, const RECT& client, bool enabled) {
  HBRUSH background = Background(button, dc, WM_CTLCOLORSTATIC);
  TEXTMETRICA metrics = {};
  GetTextMetricsA(dc, &metrics);
  RECT frame = client;
  frame.top += metrics.tmHeight / 2;
  DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
  std::string text = Text(button);
  if (text.empty()) return;
  RECT extent = {0, 0, 0, 0};
  DrawTextA(dc, text.c_str(), int(text.size()), &extent, DT_SINGLELINE | DT_CALCRECT);
  int width = extent.right - extent.left;
  DWORD style = DWORD(GetWindowLongA(button, GWL_STYLE));
  const int indent = 8;
  int x = indent;
  if ((style & BS_CENTER) == BS_CENTER) {
    x = (client.right - width) / 2;
  } else if (style & BS_RIGHT) {
    x = client.right - indent - width;
  }
  RECT title = {x, 0, x + width, metrics.tmHeight};
  RECT gap = {x - 2, 0, x + width + 2, metrics.tmHeight};
  FillRect(dc, &gap, background);
  DrawLabel(dc, text, title, DT_LEFT | DT_TOP | DT_SINGLELINE, enabled);
}

void Paint(HWND button) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(button, &ps);
  if (!dc) return;
  HFONT font = Font(button);
  HGDIOBJ oldFont = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  RECT client;
  GetClientRect(button, &client);
  UINT type = Type(button);
  UINT state = State(button);
  bool enabled = IsWindowEnabled(button) != FALSE;
  if (type == BS_GROUPBOX) {
    PaintGroupBox(button, dc, client, enabled);
  } else if (IsCheckable(type)) {
    PaintCheckOrRadio(button, dc, client, state, enabled);
  } else {
    PaintPushButton(button, dc, client, state, enabled);
  }
  SelectObject(dc, oldFont);
  EndPaint(button, &ps);
}

// --- Input ---

bool PointInside(HWND button, LPARAM lParam) {
  RECT client;
  GetClientRect(button, &client);
  POINT p = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  return PtInRect(&client, p) != FALSE;
}

void MouseDown(HWND button) {
  if (GetFocus() != button) SetFocus(button);
  SetCapture(button);
  ChangeState(button, BST_PUSHED | kMouseDown, 0);
}

void MouseUp(HWND button, LPARAM lParam) {
  if (!(State(button) & kMouseDown)) return;
  bool inside = PointInside(button, lParam);
  ChangeState(button, 0, BST_PUSHED | kMouseDown);
  if (GetCapture() == button) ReleaseCapture();
  if (inside) Click(button);
}

// A group box is transparent: the parent paints beneath it and the controls
// it frames show through it, whatever the z-order.
void OnCreate(HWND button, UINT type) {
  if (type == BS_GROUPBOX)
    SetWindowLongA(button, GWL_EXSTYLE, GetWindowLongA(button, GWL_EXSTYLE) | LONG(WS_EX_TRANSPARENT));
}

void SetFont(HWND button, Button* b, HFONT font, bool redraw) {
  b->font = font;
  if (redraw) InvalidateRect(button, nullptr, TRUE);
}

LRESULT SetText(HWND button, WPARAM wParam, LPARAM lParam) {
  LRESULT result = DefWindowProcA(button, WM_SETTEXT, wParam, lParam);
  InvalidateRect(button, nullptr, TRUE);
  return result;
}

void SetFocused(HWND button, bool focused, HWND newFocus) {
  if (focused) {
    ChangeState(button, BST_FOCUS, 0);
  } else {
    ChangeState(button, 0, BST_FOCUS | BST_PUSHED | kMouseDown | kSpaceDown);
    if (GetCapture() == button) ReleaseCapture();
  }
  FocusMoved(button, newFocus);
  if (GetWindowLongA(button, GWL_STYLE) & BS_NOTIFY) Notify(button, focused ? BN_SETFOCUS : BN_KILLFOCUS);
}

// While the mouse holds the button it looks pushed only with the pointer over it.
void MouseMove(HWND button, LPARAM lParam) {
  if (!(State(button) & kMouseDown) || GetCapture() != button) return;
  if (PointInside(button, lParam))
    ChangeState(button, BST_PUSHED, 0);
  else
    ChangeState(button, 0, BST_PUSHED);
}

// Space presses the button and its release clicks it; true when the key was
// the button's.
bool SpaceDown(HWND button, UINT type, WPARAM key) {
  if (key != VK_SPACE || type == BS_GROUPBOX) return false;
  if (!(State(button) & (kSpaceDown | kMouseDown))) ChangeState(button, BST_PUSHED | kSpaceDown, 0);
  return true;
}

bool SpaceUp(HWND button, WPARAM key) {
  if (key != VK_SPACE || !(State(button) & kSpaceDown)) return false;
  ChangeState(button, 0, BST_PUSHED | kSpaceDown);
  Click(button);
  return true;
}

void SetStyle(HWND button, WPARAM type, bool redraw) {
  LONG style = GetWindowLongA(button, GWL_STYLE);
  LONG wanted = (style & ~LONG(BS_TYPEMASK)) | LONG(type & BS_TYPEMASK);
  if (wanted == style) return;
  SetWindowLongA(button, GWL_STYLE, wanted);
  if (redraw) InvalidateRect(button, nullptr, TRUE);
}

// Win32 presses and releases the button, focus included.
void ClickByProgram(HWND button, UINT type) {
  if (!IsWindowEnabled(button) || type == BS_GROUPBOX) return;
  if (GetFocus() != button) SetFocus(button);
  Click(button);
}

LRESULT ButtonMessage(HWND button, UINT type, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case BM_GETCHECK: return IsCheckable(type) ? LRESULT(State(button) & kCheckMask) : 0;
    case BM_SETCHECK: SetCheck(button, UINT(wParam)); return 0;
    case BM_GETSTATE: return LRESULT(State(button) & (kCheckMask | BST_PUSHED | BST_FOCUS));
    case BM_SETSTATE: ChangeState(button, wParam ? BST_PUSHED : 0, wParam ? 0 : BST_PUSHED); return 0;
    case BM_SETSTYLE: SetStyle(button, wParam, LOWORD(lParam) != 0); return 0;
    case BM_CLICK: ClickByProgram(button, type); return 0;
  }
  return DefWindowProcA(button, message, wParam, lParam);
}

LRESULT WindowMessage(HWND button, Button* b, UINT type, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: OnCreate(button, type); return 0;
    case WM_PAINT: Paint(button); return 0;
    case WM_ERASEBKGND: return 1;  // painted in WM_PAINT; a group box leaves its inside alone
    case WM_NCHITTEST:
      // A group box lets clicks through to the controls it frames.
      if (type == BS_GROUPBOX) return HTTRANSPARENT;
      break;
    case WM_GETDLGCODE: return DialogCode(type);
    case WM_SETFONT: SetFont(button, b, reinterpret_cast<HFONT>(wParam), LOWORD(lParam) != 0); return 0;
    case WM_GETFONT: return LRESULT(b->font);
    case WM_SETTEXT: return SetText(button, wParam, lParam);
    case WM_ENABLE: InvalidateRect(button, nullptr, TRUE); return 0;
    case WM_SETFOCUS: SetFocused(button, true, button); return 0;
    case WM_KILLFOCUS: SetFocused(button, false, reinterpret_cast<HWND>(wParam)); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (type != BS_GROUPBOX) MouseDown(button);
      return 0;
    case WM_MOUSEMOVE: MouseMove(button, lParam); return 0;
    case WM_LBUTTONUP: MouseUp(button, lParam); return 0;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lParam) != button) ChangeState(button, 0, BST_PUSHED | kMouseDown);
      return 0;
    case WM_KEYDOWN:
      if (SpaceDown(button, type, wParam)) return 0;
      break;
    case WM_KEYUP:
      if (SpaceUp(button, wParam)) return 0;
      break;
    case WM_CHAR:
      if (wParam == ' ') return 0;
      break;
  }
  return DefWindowProcA(button, message, wParam, lParam);
}

LRESULT CALLBACK ButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  Button* b = controls::AttachRecord<Button>(button, message);
  if (message == WM_NCCREATE && !b) return FALSE;
  if (!b || message == WM_NCCREATE) return DefWindowProcA(button, message, wParam, lParam);
  UINT type = Type(button);
  if (message >= BM_GETCHECK && message <= BM_CLICK) return ButtonMessage(button, type, message, wParam, lParam);
  return WindowMessage(button, b, type, message, wParam, lParam);
}

}  // namespace

namespace user {

extern const system_classes::SystemClass kButtonClass = {
    "Button", ButtonProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, controls::kRecordBytes, IDC_ARROW, nullptr};

}  // namespace user
