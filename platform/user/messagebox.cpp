// MessageBoxA: a modal dialog made in code, sized to its text.
#include <algorithm>

#include "dialog.h"

namespace {

struct ButtonSpec {
  int id;
  const char* text;
};

struct ButtonRow {
  int count;
  ButtonSpec buttons[3];
};

// The button sets of MB_OK .. MB_RETRYCANCEL, in that order.
const ButtonRow kButtonRows[] = {
    {1, {{IDOK, "OK"}}},
    {2, {{IDOK, "OK"}, {IDCANCEL, "Cancel"}}},
    {3, {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}}},
    {3, {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}}},
    {2, {{IDYES, "&Yes"}, {IDNO, "&No"}}},
    {2, {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}}},
};

const int kTextId = 0xFFFF;  // the id Win32 gives a message box's text

struct Setup {
  const char* text;
  const char* caption;
  UINT type;
};

const ButtonRow& RowOf(UINT type) {
  UINT kind = type & 0x0F;
  return kButtonRows[kind < sizeof(kButtonRows) / sizeof(kButtonRows[0]) ? kind : 0];
}

int TextWidth(HDC dc, const char* text) {
  SIZE size = {0, 0};
  GetTextExtentPoint32A(dc, text, lstrlenA(text), &size);
  return size.cx;
}

HWND MakeControl(HWND box, const char* className, const char* text, DWORD style, int x, int y, int width,
                 int height, int id, HFONT font) {
  HWND control = CreateWindowExA(WS_EX_NOPARENTNOTIFY, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width,
                                 height, box, reinterpret_cast<HMENU>(INT_PTR(id)), nullptr, nullptr);
  if (control && font) SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return control;
}

// The screen's usable part; the whole screen where the host tells no more.
RECT WorkArea() {
  RECT area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return area;
}

// Lays the box out around its text: the text wraps at 5/8 of the work
// area's width, and at 3/4 and then 7/8 only when the box would otherwise be
// taller than the work area (as Win32 widens its message boxes); a word
// longer than a line, such as a path, is broken at the edge. The box grows to
// show every line of it, its row of buttons and its caption.
void LayOut(HWND box, const Setup& setup) {
  dialog::Dialog* d = dialog::Find(box);
  HFONT font = d ? d->font : nullptr;
  int unitX = d ? d->baseUnitX : 6;
  int unitY = d ? d->baseUnitY : 13;
  int marginX = MulDiv(8, unitX, 4);
  int marginY = MulDiv(8, unitY, 8);
  int buttonWidth = MulDiv(50, unitX, 4);
  int buttonHeight = MulDiv(14, unitY, 8);
  int buttonGap = MulDiv(4, unitX, 4);
  RECT area = WorkArea();
  int areaWidth = area.right - area.left;
  int areaHeight = area.bottom - area.top;
  RECT frame, client;
  GetWindowRect(box, &frame);
  GetClientRect(box, &client);
  int frameWidth = (frame.right - frame.left) - client.right;
  int frameHeight = (frame.bottom - frame.top) - client.bottom;

  const UINT textFormat = DT_WORDBREAK | DT_EDITCONTROL | DT_EXPANDTABS | DT_NOPREFIX | DT_LEFT;
  HDC dc = GetDC(box);
  HGDIOBJ oldFont = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  RECT textRect = {};
  const int eighths[] = {5, 6, 7};
  for (int share : eighths) {
    textRect = {0, 0, std::max(buttonWidth * 2, areaWidth * share / 8 - 2 * marginX - frameWidth), 0};
    DrawTextA(dc, setup.text, -1, &textRect, textFormat | DT_CALCRECT);
    int boxHeight = (textRect.bottom - textRect.top) + 3 * marginY + buttonHeight + frameHeight;
    if (boxHeight <= areaHeight) break;
  }
  TEXTMETRICA metrics = {};
  GetTextMetricsA(dc, &metrics);
  // The host's title bar shows the caption beside its own buttons.
  int captionWidth = TextWidth(dc, setup.caption) + 2 * marginX + 3 * GetSystemMetrics(SM_CYCAPTION);
  SelectObject(dc, oldFont);
  ReleaseDC(box, dc);

  int textWidth = textRect.right - textRect.left;
  int textHeight = std::max(int(textRect.bottom - textRect.top), int(metrics.tmHeight));
  const ButtonRow& row = RowOf(setup.type);
  int rowWidth = row.count * buttonWidth + (row.count - 1) * buttonGap;
  int clientWidth = std::max({textWidth + 2 * marginX, rowWidth + 2 * marginX, captionWidth});
  clientWidth = std::min(clientWidth, areaWidth - frameWidth);
  int clientHeight = marginY + textHeight + marginY + buttonHeight + marginY;

  // The label gets the measured width: the static wraps with the same rules
  // as the measurement, so its lines break where they were measured.
  MakeControl(box, "Static", setup.text, SS_LEFT | SS_EDITCONTROL | SS_NOPREFIX | WS_GROUP, marginX, marginY, textWidth + 1,
              textHeight, kTextId, font);
  int defaultIndex = int((setup.type >> 8) & 0x0F);
  if (defaultIndex >= row.count) defaultIndex = 0;
  int x = (clientWidth - rowWidth) / 2;
  int y = marginY + textHeight + marginY;
  for (int i = 0; i < row.count; ++i) {
    DWORD style = WS_TABSTOP | (i == 0 ? WS_GROUP : 0) | (i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    MakeControl(box, "Button", row.buttons[i].text, style, x, y, buttonWidth, buttonHeight, row.buttons[i].id, font);
    x += buttonWidth + buttonGap;
  }
  SendMessageA(box, DM_SETDEFID, WPARAM(row.buttons[defaultIndex].id), 0);

  // The window is its client plus whatever frame the layer gives it,
  // centred over its owner (or the work area) and kept inside the work area.
  int width = clientWidth + frameWidth;
  int height = clientHeight + frameHeight;
  RECT over = area;
  HWND owner = GetWindow(box, GW_OWNER);
  if (owner && IsWindowVisible(owner)) GetWindowRect(owner, &over);
  int left = std::max(int(area.left), std::min(int(over.left + (over.right - over.left - width) / 2),
                                               int(area.right) - width));
  int top = std::max(int(area.top), std::min(int(over.top + (over.bottom - over.top - height) / 2),
                                             int(area.bottom) - height));
  SetWindowPos(box, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool HasButton(HWND box, int id) { return id != kTextId && GetDlgItem(box, id) != nullptr; }

INT_PTR CALLBACK MessageBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    const Setup* setup = reinterpret_cast<const Setup*>(lParam);
    SetWindowLongPtrA(box, DWLP_USER, LONG_PTR(setup->type));
    LayOut(box, *setup);
    // The default button takes the focus, and keeps it once the box shows.
    HWND button = GetDlgItem(box, LOWORD(SendMessageA(box, DM_GETDEFID, 0, 0)));
    if (dialog::Dialog* d = dialog::Find(box)) d->savedFocus = button;
    SetFocus(button);
    return FALSE;
  }
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    int id = LOWORD(wParam);
    UINT type = UINT(GetWindowLongPtrA(box, DWLP_USER));
    // Escape and the close box cancel; a box with only OK then answers OK,
    // and one with neither Cancel nor OK stays open (Win32).
    if (id == IDCANCEL && !HasButton(box, IDCANCEL)) {
      if ((type & 0x0F) == MB_OK) EndDialog(box, IDOK);
      return TRUE;
    }
    if (HasButton(box, id)) EndDialog(box, id);
    return TRUE;
  }
  return FALSE;
}

}  // namespace

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  if (owner && !IsWindow(owner)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  Setup setup = {text ? text : "", caption ? caption : "Error", type};
  resources::DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  t.caption = setup.caption;
  t.hasFont = true;
  t.pointSize = 8;
  t.weight = FW_NORMAL;
  t.charset = DEFAULT_CHARSET;
  t.face = "MS Shell Dlg";
  INT_PTR result = dialog::DoModal(nullptr, t, owner, MessageBoxProc, reinterpret_cast<LPARAM>(&setup));
  return result < 0 ? 0 : int(result);
}
