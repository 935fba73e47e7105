// The "Edit" class: a single-line edit control. Text is kept as code page
// 1251 bytes; the caret is a blinking one-pixel bar the control draws itself.
// The clipboard is the host's; undo keeps one change (edit_undo.cpp), and
// the context menu is edit_menu.cpp.
#include <windows.h>

#include <algorithm>
#include <string>

#include "balloon.h"
#include "control_record.h"
#include "system_classes.h"
#include "clipboard.h"
#include "edit_menu.h"
#include "edit_undo.h"

namespace {

struct EditState {
  std::string text;
  int anchor = 0;        // the end of the selection that stays put
  int caret = 0;         // the end that moves, where the caret is
  int firstVisible = 0;  // ES_AUTOHSCROLL: the first character shown
  UINT limit = 32767;    // Win32's limit until EM_LIMITTEXT
  HFONT font = nullptr;
  bool focused = false;
  bool caretShown = false;  // the blink phase
  bool dragging = false;
  editundo::Record undo;
};

const UINT_PTR kBlinkTimer = 1;
const UINT kBlinkMilliseconds = 530;    // Win32's default caret blink time
const int kMargin = 1;                  // text inset from the left and right edges
const UINT kLargestLimit = 0x7FFFFFFE;  // EM_LIMITTEXT 0 on a single-line edit
// Common controls 6 tell a user who types a letter into an ES_NUMBER edit why
// nothing happened.
const char kNumberOnlyTitle[] = "Unacceptable Character";
const char kNumberOnlyText[] = "You can only type a number here.";

EditState* Record(HWND edit) { return controls::RecordOf<EditState>(edit); }

DWORD Style(HWND edit) { return DWORD(GetWindowLongA(edit, GWL_STYLE)); }

int SelectionStart(const EditState* e) { return std::min(e->anchor, e->caret); }
int SelectionEnd(const EditState* e) { return std::max(e->anchor, e->caret); }
int Length(const EditState* e) { return int(e->text.size()); }

// A device context of the edit with its font selected, for measuring and drawing.
struct FontDC {
  HWND window;
  HDC dc;
  HGDIOBJ oldFont;
  FontDC(HWND edit, HDC given, HFONT font) : window(given ? nullptr : edit), dc(given ? given : GetDC(edit)) {
    oldFont = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  }
  ~FontDC() {
    SelectObject(dc, oldFont);
    if (window) ReleaseDC(window, dc);
  }
};

int TextWidth(HDC dc, const std::string& text, int from, int to) {
  if (to <= from) return 0;
  SIZE size = {0, 0};
  GetTextExtentPoint32A(dc, text.data() + from, to - from, &size);
  return size.cx;
}

int LineHeight(HDC dc) {
  TEXTMETRICA metrics = {};
  GetTextMetricsA(dc, &metrics);
  return metrics.tmHeight;
}

// The formatting rectangle: the client area less the margins; the line is
// centred in it vertically.
RECT FormatRect(HWND edit, HDC dc) {
  RECT client;
  GetClientRect(edit, &client);
  int height = LineHeight(dc);
  int top = std::max(0, (client.bottom - height) / 2);
  RECT r = {kMargin, top, std::max(int(kMargin), int(client.right) - kMargin), top + height};
  return r;
}

// The character boundary nearest to x (client coordinates).
int IndexAt(HDC dc, const EditState* e, const RECT& format, int x) {
  int best = e->firstVisible;
  int bestDistance = -1;
  for (int i = e->firstVisible; i <= Length(e); ++i) {
    int boundary = format.left + TextWidth(dc, e->text, e->firstVisible, i);
    int distance = std::abs(x - boundary);
    if (bestDistance >= 0 && distance > bestDistance) break;
    best = i;
    bestDistance = distance;
  }
  return best;
}

// ES_AUTOHSCROLL keeps the caret inside the formatting rectangle by moving
// the first visible character; without it the text never scrolls.
void ScrollToCaret(HWND edit, EditState* e) {
  if (!(Style(edit) & ES_AUTOHSCROLL)) {
    e->firstVisible = 0;
    return;
  }
  FontDC f(edit, nullptr, e->font);
  RECT format = FormatRect(edit, f.dc);
  int width = format.right - format.left;
  e->firstVisible = std::min(e->firstVisible, e->caret);
  while (e->firstVisible < e->caret && TextWidth(f.dc, e->text, e->firstVisible, e->caret) > width) ++e->firstVisible;
  // Deleting at the end pulls hidden text back in rather than leaving space.
  while (e->firstVisible > 0 && TextWidth(f.dc, e->text, e->firstVisible - 1, Length(e)) <= width) --e->firstVisible;
}

void Redraw(HWND edit) { InvalidateRect(edit, nullptr, FALSE); }

// A moved caret shows at once and blinks from there.
void RestartBlink(HWND edit, EditState* e) {
  if (!e->focused) return;
  e->caretShown = true;
  SetTimer(edit, kBlinkTimer, kBlinkMilliseconds, nullptr);
}

void Notify(HWND edit, WORD code) {
  HWND parent = GetParent(edit);
  if (parent) SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(edit), code), reinterpret_cast<LPARAM>(edit));
}

// Every change of text reports EN_CHANGE once, after the edit is repainted
// (Win32's EN_UPDATE before the repaint is left out: nothing here uses it).
// The parent may destroy the edit meanwhile, so callers touch no state after.
void ReportChange(HWND edit) {
  UpdateWindow(edit);
  Notify(edit, EN_CHANGE);
}

void SetSelection(HWND edit, EditState* e, int anchor, int caret) {
  int length = Length(e);
  anchor = std::max(0, std::min(anchor, length));
  caret = std::max(0, std::min(caret, length));
  if (anchor == e->anchor && caret == e->caret) return;
  e->anchor = anchor;
  e->caret = caret;
  ScrollToCaret(edit, e);
  RestartBlink(edit, e);
  Redraw(edit);
}

// The longest start of insert that the edit takes in place of the selection:
// within the text limit and, without ES_AUTOHSCROLL, within the visible width.
size_t FittingLength(HWND edit, const EditState* e, const std::string& insert) {
  size_t kept = e->text.size() - size_t(SelectionEnd(e) - SelectionStart(e));
  size_t room = e->limit > kept ? size_t(e->limit) - kept : 0;
  size_t n = std::min(insert.size(), room);
  if (Style(edit) & ES_AUTOHSCROLL) return n;
  FontDC f(edit, nullptr, e->font);
  RECT format = FormatRect(edit, f.dc);
  int width = format.right - format.left;
  for (;; --n) {
    std::string candidate =
        e->text.substr(0, size_t(SelectionStart(e))) + insert.substr(0, n) + e->text.substr(size_t(SelectionEnd(e)));
    if (n == 0 || TextWidth(f.dc, candidate, 0, int(candidate.size())) <= width) return n;
  }
}

// Replaces the selection with text as far as the edit takes it (the user's
// typing and EM_REPLACESEL). Win32 reports EN_MAXTEXT when an insertion is
// cut short by the limit or, without ES_AUTOHSCROLL, by the width; when none
// of it fits, the selection stays as it was.
void ReplaceSelection(HWND edit, EditState* e, const std::string& insert, editundo::Kind how) {
  size_t n = FittingLength(edit, e, insert);
  bool truncated = n < insert.size();
  int start = SelectionStart(e), end = SelectionEnd(e);
  if ((n == 0 && truncated) || (n == 0 && end == start)) {
    if (truncated) Notify(edit, EN_MAXTEXT);
    return;
  }
  editundo::Note(&e->undo, how, start, e->text.substr(size_t(start), size_t(end - start)), int(n));
  e->text.replace(size_t(start), size_t(end - start), insert, 0, n);
  e->anchor = e->caret = start + int(n);
  ScrollToCaret(edit, e);
  RestartBlink(edit, e);
  Redraw(edit);
  ReportChange(edit);
  if (truncated && IsWindow(edit)) Notify(edit, EN_MAXTEXT);
}

// Deletes the selection, or the character before (backspace) or after the caret.
void DeleteText(HWND edit, EditState* e, bool before) {
  if (SelectionStart(e) == SelectionEnd(e)) {
    int at = e->caret + (before ? -1 : 1);
    if (at < 0 || at > Length(e)) return;
    e->anchor = at;
  }
  ReplaceSelection(edit, e, std::string(), editundo::Kind::Typing);
}

bool ReadOnly(HWND edit) { return (Style(edit) & ES_READONLY) != 0; }

// WM_UNDO and EM_UNDO. The restored text is selected, as Win32 shows it.
void UndoLast(HWND edit, EditState* e) {
  if (!editundo::Undo(&e->undo, &e->text, &e->anchor, &e->caret)) return;
  ScrollToCaret(edit, e);
  RestartBlink(edit, e);
  Redraw(edit);
  ReportChange(edit);
}

void Copy(EditState* e) {
  int start = SelectionStart(e), end = SelectionEnd(e);
  if (end > start) user::SetClipboardText(e->text.substr(size_t(start), size_t(end - start)));
}

// WM_CLEAR, and the second half of WM_CUT: a read-only edit keeps its text.
void Clear(HWND edit, EditState* e) {
  if (ReadOnly(edit) || SelectionStart(e) == SelectionEnd(e)) return;
  ReplaceSelection(edit, e, std::string(), editundo::Kind::Apart);
}

// A single-line edit takes the clipboard's first line. ES_NUMBER does not
// check a paste, as on Win32; the text limit and the width do.
void Paste(HWND edit, EditState* e) {
  std::string text;
  if (ReadOnly(edit) || !user::ClipboardText(&text)) return;
  size_t lineEnd = text.find_first_of("\r\n");
  if (lineEnd != std::string::npos) text.resize(lineEnd);
  if (!text.empty()) ReplaceSelection(edit, e, text, editundo::Kind::Apart);
}

// The balloon points at the foot of the caret.
void ShowNumberOnlyBalloon(HWND edit, EditState* e) {
  FontDC f(edit, nullptr, e->font);
  RECT format = FormatRect(edit, f.dc);
  POINT tip = {format.left + TextWidth(f.dc, e->text, e->firstVisible, e->caret), format.bottom};
  ClientToScreen(edit, &tip);
  balloon::Show(edit, tip, kNumberOnlyTitle, kNumberOnlyText);
}

// The control characters of Ctrl+letter are the edit's commands, sent to
// itself as Win32 does so that a subclass sees them.
void OnChar(HWND edit, EditState* e, WPARAM ch) {
  balloon::Hide(edit);
  switch (ch) {
    case 0x01:  // Ctrl+A
      SetSelection(edit, e, 0, Length(e));
      return;
    case 0x03:  // Ctrl+C
      SendMessageA(edit, WM_COPY, 0, 0);
      return;
    case 0x16:  // Ctrl+V
      SendMessageA(edit, WM_PASTE, 0, 0);
      return;
    case 0x18:  // Ctrl+X
      SendMessageA(edit, WM_CUT, 0, 0);
      return;
    case 0x1A:  // Ctrl+Z
      if (!ReadOnly(edit)) SendMessageA(edit, WM_UNDO, 0, 0);
      return;
    case '\b':
      if (!ReadOnly(edit)) DeleteText(edit, e, true);
      return;
  }
  if (ch < 0x20 || ch == 0x7F || ReadOnly(edit)) return;
  if ((Style(edit) & ES_NUMBER) && (ch < '0' || ch > '9')) {
    ShowNumberOnlyBalloon(edit, e);
    return;
  }
  ReplaceSelection(edit, e, std::string(1, char(ch)), editundo::Kind::Typing);
}

void OnKeyDown(HWND edit, EditState* e, WPARAM key) {
  bool shift = GetKeyState(VK_SHIFT) < 0;
  bool control = GetKeyState(VK_CONTROL) < 0;
  // Modifier keys alone leave the balloon up, so Shift can start a paste.
  if (key != VK_SHIFT && key != VK_CONTROL) balloon::Hide(edit);
  int to = e->caret;
  switch (key) {
    case VK_INSERT:  // the clipboard keys older than Ctrl+C and Ctrl+V
      if (shift && !control) SendMessageA(edit, WM_PASTE, 0, 0);
      if (control && !shift) SendMessageA(edit, WM_COPY, 0, 0);
      return;
    case VK_LEFT:
    case VK_UP:  // a single-line edit takes Up and Down as Left and Right
      to = e->caret - 1;
      break;
    case VK_RIGHT:
    case VK_DOWN:
      to = e->caret + 1;
      break;
    case VK_HOME:
      to = 0;
      break;
    case VK_END:
      to = Length(e);
      break;
    case VK_DELETE:
      if (shift && !control)
        SendMessageA(edit, WM_CUT, 0, 0);
      else if (!ReadOnly(edit))
        DeleteText(edit, e, false);
      return;
    default:
      return;
  }
  to = std::max(0, std::min(to, Length(e)));
  SetSelection(edit, e, shift ? e->anchor : to, to);
}

// The character boundary under the mouse; while dragging past an edge of an
// ES_AUTOHSCROLL edit the text scrolls one character at a time.
int MouseIndex(HWND edit, EditState* e, int x) {
  FontDC f(edit, nullptr, e->font);
  RECT format = FormatRect(edit, f.dc);
  if (e->dragging && (Style(edit) & ES_AUTOHSCROLL)) {
    if (x < format.left && e->firstVisible > 0) return e->firstVisible - 1;
    if (x >= format.right) return std::min(Length(e), e->caret + 1);
  }
  return IndexAt(f.dc, e, format, x);
}

void OnButtonDown(HWND edit, WPARAM keys, int x) {
  balloon::Hide(edit);
  if (GetFocus() != edit) {
    SetFocus(edit);
    if (GetFocus() != edit) return;
  }
  EditState* e = Record(edit);
  if (!e) return;
  int at = MouseIndex(edit, e, x);
  SetSelection(edit, e, (keys & MK_SHIFT) ? e->anchor : at, at);
  e->dragging = true;
  SetCapture(edit);
}

void OnMouseMove(HWND edit, EditState* e, int x) {
  if (!e->dragging) return;
  int at = MouseIndex(edit, e, x);
  SetSelection(edit, e, e->anchor, at);
}

// The parent chooses the colours: WM_CTLCOLOREDIT for an edit that takes
// input, WM_CTLCOLORSTATIC for a disabled or read-only one, as Win32 asks.
HBRUSH Background(HWND edit, HDC dc, bool enabled) {
  bool editable = enabled && !ReadOnly(edit);
  int face = editable ? COLOR_WINDOW : COLOR_BTNFACE;
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(face));
  HWND parent = GetParent(edit);
  HBRUSH brush = nullptr;
  if (parent) {
    brush = reinterpret_cast<HBRUSH>(SendMessageA(parent, editable ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC,
                                                  reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edit)));
  }
  if (!enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  return brush ? brush : GetSysColorBrush(face);
}

// One pass into the target: the background of the client area, then the
// text in up to three runs (before, inside and after the selection), then
// the caret.
void Paint(HWND edit, HDC dc) {
  EditState* e = Record(edit);
  if (!e) return;
  RECT client;
  GetClientRect(edit, &client);
  bool enabled = IsWindowEnabled(edit) != FALSE;
  FontDC f(edit, dc, e->font);
  FillRect(dc, &client, Background(edit, dc, enabled));
  RECT format = FormatRect(edit, dc);
  SetBkMode(dc, TRANSPARENT);
  bool showSelection = e->focused || (Style(edit) & ES_NOHIDESEL);
  int start = showSelection ? std::max(SelectionStart(e), e->firstVisible) : Length(e);
  int end = showSelection ? std::max(SelectionEnd(e), e->firstVisible) : Length(e);
  int first = e->firstVisible;
  int x = format.left;
  auto run = [&](int from, int to) {
    if (to > from) TextOutA(dc, x, format.top, e->text.data() + from, to - from);
    x += TextWidth(dc, e->text, from, to);
  };
  run(first, start);
  if (end > start) {
    RECT box = {x, format.top, x + TextWidth(dc, e->text, start, end), format.bottom};
    FillRect(dc, &box, GetSysColorBrush(COLOR_HIGHLIGHT));
    COLORREF old = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    run(start, end);
    SetTextColor(dc, old);
  }
  run(end, Length(e));
  if (e->focused && e->caretShown && e->caret >= first) {
    int cx = format.left + TextWidth(dc, e->text, first, e->caret);
    RECT bar = {cx, format.top, cx + 1, format.bottom};
    HBRUSH ink = CreateSolidBrush(GetTextColor(dc));
    FillRect(dc, &bar, ink);
    DeleteObject(ink);
  }
}

LRESULT OnSetText(HWND edit, EditState* e, LPCSTR text) {
  // Text set by the program takes no limit and no width check; the caret
  // goes to the start.
  e->text = text ? text : "";
  e->undo = editundo::Record{};
  e->anchor = e->caret = 0;
  e->firstVisible = 0;
  DefWindowProcA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(e->text.c_str()));
  RestartBlink(edit, e);
  Redraw(edit);
  // A single-line edit reports EN_CHANGE for WM_SETTEXT too.
  ReportChange(edit);
  return TRUE;
}

LRESULT OnGetText(EditState* e, WPARAM size, LPSTR buffer) {
  if (!buffer || size == 0) return 0;
  size_t n = std::min(size_t(size) - 1, e->text.size());
  e->text.copy(buffer, n);
  buffer[n] = 0;
  return LRESULT(n);
}

LRESULT OnGetSel(EditState* e, WPARAM startOut, LPARAM endOut) {
  DWORD start = DWORD(SelectionStart(e)), end = DWORD(SelectionEnd(e));
  if (startOut) *reinterpret_cast<DWORD*>(startOut) = start;
  if (endOut) *reinterpret_cast<DWORD*>(endOut) = end;
  return LRESULT(MAKELONG(start, end));
}

// EM_SETSEL: a start of -1 removes the selection, an end of -1 (or past the
// text) means the end of the text; the caret goes to the end given.
void OnSetSel(HWND edit, EditState* e, WPARAM wParam, LPARAM lParam) {
  int start = int(wParam), end = int(lParam);
  if (start == -1) {
    SetSelection(edit, e, e->caret, e->caret);
    return;
  }
  int length = Length(e);
  if (start < 0 || start > length) start = length;
  if (end < 0 || end > length) end = length;
  SetSelection(edit, e, start, end);
}

void OnFocus(HWND edit, EditState* e, bool gained) {
  e->focused = gained;
  e->caretShown = gained;
  if (gained) {
    SetTimer(edit, kBlinkTimer, kBlinkMilliseconds, nullptr);
  } else {
    KillTimer(edit, kBlinkTimer);
    balloon::Hide(edit);
    if (GetCapture() == edit) ReleaseCapture();
  }
  Redraw(edit);
  Notify(edit, gained ? EN_SETFOCUS : EN_KILLFOCUS);
}

// The mouse: a press places the caret, a drag selects, a double click
// selects everything. False for any other message.
bool OnMouseMessage(HWND edit, EditState* e, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      OnButtonDown(edit, wParam, short(LOWORD(lParam)));
      return true;
    case WM_LBUTTONDBLCLK:
      SetSelection(edit, e, 0, Length(e));
      return true;
    case WM_MOUSEMOVE:
      OnMouseMove(edit, e, short(LOWORD(lParam)));
      return true;
    case WM_LBUTTONUP:
      if (e->dragging && GetCapture() == edit) ReleaseCapture();
      e->dragging = false;
      return true;
    case WM_CAPTURECHANGED:
      e->dragging = false;
      return true;
  }
  return false;
}

// The clipboard and undo messages; false for any other.
bool OnClipboardMessage(HWND edit, EditState* e, UINT message, LRESULT* result) {
  *result = 0;
  switch (message) {
    case WM_COPY:
      Copy(e);
      return true;
    case WM_CUT:
      Copy(e);
      Clear(edit, e);
      return true;
    case WM_CLEAR:
      Clear(edit, e);
      return true;
    case WM_PASTE:
      Paste(edit, e);
      return true;
    case WM_UNDO:
    case EM_UNDO:
      UndoLast(edit, e);
      *result = TRUE;  // always, for a single-line edit
      return true;
    case EM_CANUNDO:
      *result = e->undo.Empty() ? FALSE : TRUE;
      return true;
    case EM_EMPTYUNDOBUFFER:
      e->undo = editundo::Record{};
      return true;
  }
  return false;
}

// The EM_ messages of selection, limit and style; false for any other.
bool OnEditMessage(HWND edit, EditState* e, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  *result = 0;
  switch (message) {
    case EM_GETSEL:
      *result = OnGetSel(e, wParam, lParam);
      return true;
    case EM_SETSEL:
      OnSetSel(edit, e, wParam, lParam);
      return true;
    case EM_REPLACESEL:
      ReplaceSelection(edit, e, lParam ? reinterpret_cast<LPCSTR>(lParam) : "",
                       wParam ? editundo::Kind::Apart : editundo::Kind::Forget);
      return true;
    case EM_LIMITTEXT:
      e->limit = wParam ? UINT(std::min<WPARAM>(wParam, kLargestLimit)) : kLargestLimit;
      return true;
    case EM_SETREADONLY: {
      LONG style = GetWindowLongA(edit, GWL_STYLE);
      SetWindowLongA(edit, GWL_STYLE, wParam ? (style | ES_READONLY) : (style & ~LONG(ES_READONLY)));
      Redraw(edit);
      *result = TRUE;
      return true;
    }
  }
  return false;
}

void OnPaint(HWND edit) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(edit, &ps);
  if (dc) Paint(edit, dc);
  EndPaint(edit, &ps);
}

LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  EditState* e = controls::AttachRecord<EditState>(edit, message);
  if (message == WM_NCCREATE && e) {
    auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    if (create && create->lpszName && !IS_INTRESOURCE(create->lpszName)) e->text = create->lpszName;
  }
  if (!e || message == WM_NCCREATE) return DefWindowProcA(edit, message, wParam, lParam);
  LRESULT result = 0;
  if (OnMouseMessage(edit, e, message, wParam, lParam)) return 0;
  if (OnClipboardMessage(edit, e, message, &result)) return result;
  if (OnEditMessage(edit, e, message, wParam, lParam, &result)) return result;
  switch (message) {
    case WM_DESTROY:
      KillTimer(edit, kBlinkTimer);
      balloon::Hide(edit);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETTEXT:
      return OnSetText(edit, e, reinterpret_cast<LPCSTR>(lParam));
    case WM_GETTEXT:
      return OnGetText(e, wParam, reinterpret_cast<LPSTR>(lParam));
    case WM_GETTEXTLENGTH:
      return LRESULT(e->text.size());
    case WM_SETFONT:
      e->font = reinterpret_cast<HFONT>(wParam);
      ScrollToCaret(edit, e);
      if (LOWORD(lParam)) Redraw(edit);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(e->font);
    case WM_CHAR:
      OnChar(edit, e, wParam);
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(edit, e, wParam);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      OnFocus(edit, e, message == WM_SETFOCUS);
      return 0;
    case WM_TIMER:
      if (wParam != kBlinkTimer) break;
      e->caretShown = !e->caretShown;
      Redraw(edit);
      return 0;
    case WM_ENABLE:
    case WM_SIZE:
      ScrollToCaret(edit, e);
      Redraw(edit);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT fills the background itself, in the same pass as the text
    case WM_PAINT:
      OnPaint(edit);
      return 0;
    case WM_CONTEXTMENU:
      editmenu::Show(edit, short(LOWORD(lParam)), short(HIWORD(lParam)));
      return 0;
  }
  return DefWindowProcA(edit, message, wParam, lParam);
}

}  // namespace

namespace user {

extern const system_classes::SystemClass kEditClass = {"Edit", EditProc, CS_DBLCLKS, controls::kRecordBytes,
                                                      IDC_IBEAM, nullptr};

}  // namespace user
