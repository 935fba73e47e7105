// Dialogs from templates: the font and base units, placement, the controls,
// WM_INITDIALOG, and the modal loop of DialogBoxParamA.
#include <algorithm>
#include <cctype>

#include "dialog.h"
#include "queue.h"

namespace dialog {
namespace {

const char kBaseUnitSample[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

HFONT CreateTemplateFont(const resources::DialogTemplate& t) {
  HDC screen = GetDC(nullptr);
  int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen) ReleaseDC(nullptr, screen);
  if (dpi <= 0) dpi = 96;
  LOGFONTA font = {};
  font.lfHeight = -MulDiv(t.pointSize, dpi, 72);
  font.lfWeight = t.weight;
  font.lfItalic = t.italic ? 1 : 0;
  font.lfCharSet = BYTE(t.charset);
  lstrcpynA(font.lfFaceName, t.face.c_str(), LF_FACESIZE);
  return CreateFontIndirectA(&font);
}

// Dialog units to pixels, each coordinate and size on its own, as Win32
// maps template rectangles.
int MapX(int units, const Dialog& d) { return MulDiv(units, d.baseUnitX, 4); }
int MapY(int units, const Dialog& d) { return MulDiv(units, d.baseUnitY, 8); }

// The template gives the client size; the window grows by its frame.
void SizeToClient(HWND window, int clientWidth, int clientHeight) {
  RECT frame, client;
  GetWindowRect(window, &frame);
  GetClientRect(window, &client);
  int extraWidth = (frame.right - frame.left) - client.right;
  int extraHeight = (frame.bottom - frame.top) - client.bottom;
  if (extraWidth || extraHeight) {
    SetWindowPos(window, nullptr, 0, 0, clientWidth + extraWidth, clientHeight + extraHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// DS_CENTER centres in the work area (the screen without its panels); any
// other popup is moved as far as needed to lie in it, as Win32 does with dialogs.
void PlacePopup(HWND window, DWORD style) {
  RECT frame;
  GetWindowRect(window, &frame);
  int width = frame.right - frame.left;
  int height = frame.bottom - frame.top;
  RECT area;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  int x = frame.left;
  int y = frame.top;
  if (style & DS_CENTER) {
    x = area.left + (area.right - area.left - width) / 2;
    y = area.top + (area.bottom - area.top - height) / 2;
  }
  x = std::max(int(area.left), std::min(x, int(area.right) - width));
  y = std::max(int(area.top), std::min(y, int(area.bottom) - height));
  if (x != frame.left || y != frame.top) {
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

LPCSTR ClassOf(const std::string& name, int ordinal) {
  if (ordinal >= 0) return MAKEINTRESOURCEA(ordinal);
  return name.empty() ? "#32770" : name.c_str();
}

// The dialog manager gives an edit's WS_BORDER the sunken 3D edge of the
// Windows 95 look and later (WS_EX_CLIENTEDGE in place of WS_BORDER), as
// GetWindowLong then reports.
void ThreeDimensionalBorder(const resources::DialogItem& item, DWORD* style, DWORD* exStyle) {
  if (!(*style & WS_BORDER) || item.className.size() != 4) return;
  for (size_t i = 0; i < 4; ++i)
    if (std::tolower((unsigned char)item.className[i]) != "edit"[i]) return;
  *style &= ~DWORD(WS_BORDER);
  *exStyle |= WS_EX_CLIENTEDGE;
}

bool CreateControls(HWND window, HINSTANCE instance, const resources::DialogTemplate& t, Dialog* d) {
  for (const resources::DialogItem& item : t.items) {
    DWORD style = item.style | WS_CHILD, exStyle = item.exStyle | WS_EX_NOPARENTNOTIFY;
    ThreeDimensionalBorder(item, &style, &exStyle);
    // An ordinal text names an icon or bitmap resource, which no control
    // of the layer shows.
    const char* text = item.textOrdinal >= 0 ? "" : item.text.c_str();
    void* creationData = item.creationData.empty() ? nullptr : const_cast<unsigned char*>(item.creationData.data());
    HWND control = CreateWindowExA(exStyle, item.className.c_str(), text, style, MapX(item.x, *d), MapY(item.y, *d), MapX(item.cx, *d),
                                   MapY(item.cy, *d), window, reinterpret_cast<HMENU>(INT_PTR(item.id)), instance,
                                   creationData);
    if (!IsWindow(window)) return false;
    if (!control) {
      if (t.style & DS_NOFAILCREATE) continue;
      return false;
    }
    if (d->font) SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(d->font), FALSE);
    if (!d->defaultId && (SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)) d->defaultId = item.id;
  }
  return true;
}

// The modal loop. Every message goes through IsDialogMessageA first, so the
// dialog's keyboard works; messages of other windows (the owner's paints, a
// nested message box) are dispatched as usual.
void RunModalLoop(HWND window, ModalSession* session) {
  MSG msg;
  // WM_QUIT ends the dialog and goes on to the program's own loop.
  while (!session->ended && IsWindow(window) && user::GetModalMessage(&msg)) {
    if (!IsDialogMessageA(window, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
}

}  // namespace

HWND TopLevelOf(HWND window) {
  while (window && (GetWindowLongA(window, GWL_STYLE) & WS_CHILD)) window = GetParent(window);
  return window;
}

void BaseUnits(HFONT font, int* x, int* y) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  SIZE size = {0, 0};
  TEXTMETRICA metrics = {};
  bool measured = GetTextExtentPoint32A(dc, kBaseUnitSample, 52, &size) && GetTextMetricsA(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  if (!measured || size.cx <= 0 || metrics.tmHeight <= 0) {
    // The classic system font's units, should no font be measurable.
    *x = 8;
    *y = 16;
    return;
  }
  *x = (size.cx / 26 + 1) / 2;
  *y = metrics.tmHeight;
}

HWND Create(HINSTANCE instance, const resources::DialogTemplate& t, HWND parent, DLGPROC proc, LPARAM initParam,
            ModalSession* session) {
  auto record = std::make_unique<Dialog>();
  if (t.hasFont) {
    record->font = CreateTemplateFont(t);
    record->ownsFont = record->font != nullptr;
  }
  BaseUnits(record->font, &record->baseUnitX, &record->baseUnitY);

  bool child = (t.style & WS_CHILD) != 0;
  HWND owner = child ? parent : TopLevelOf(parent);
  // The dialog is made hidden and shown once WM_INITDIALOG has set it up.
  DWORD style = t.style & ~WS_VISIBLE;
  DWORD exStyle = t.exStyle;
  if (t.style & DS_MODALFRAME) exStyle |= WS_EX_DLGMODALFRAME;
  if (t.style & DS_CONTROL) exStyle |= WS_EX_CONTROLPARENT;
  int width = MapX(t.cx, *record);
  int height = MapY(t.cy, *record);
  POINT origin = {MapX(t.x, *record), MapY(t.y, *record)};
  // A popup's position is in its owner's client coordinates unless DS_ABSALIGN.
  if (!child && owner && !(t.style & DS_ABSALIGN)) ClientToScreen(owner, &origin);

  HMENU menu = nullptr;
  if (!child && t.menuOrdinal >= 0) menu = LoadMenuA(instance, MAKEINTRESOURCEA(t.menuOrdinal));
  if (!child && t.menuOrdinal < 0 && !t.menu.empty()) menu = LoadMenuA(instance, t.menu.c_str());

  HWND window = CreateWindowExA(exStyle, ClassOf(t.className, t.classOrdinal), t.caption.c_str(), style, origin.x,
                                origin.y, width, height, owner, menu, instance, nullptr);
  if (!window) {
    if (record->ownsFont) DeleteObject(record->font);
    if (menu) DestroyMenu(menu);
    return nullptr;
  }
  SizeToClient(window, width, height);
  if (!child) PlacePopup(window, t.style);

  Dialog* d = Attach(window, std::move(record));
  d->session = session;
  SetWindowLongPtrA(window, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
  if (t.hasFont) SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(d->font), 0);
  if (!IsWindow(window) || !CreateControls(window, instance, t, d)) {
    DestroyWindow(window);
    return nullptr;
  }

  HWND first = GetNextDlgTabItem(window, nullptr, FALSE);
  if (SendMessageA(window, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), initParam) && IsWindow(window)) {
    // A nonzero result asks for the default focus: the first tab stop.
    // A zero result leaves every control unfocused.
    HWND target = IsWindow(first) && IsChild(window, first) ? first : GetNextDlgTabItem(window, nullptr, FALSE);
    if (target) {
      SetControlFocus(target);
      d->savedFocus = target;
    }
  } else if (IsWindow(window)) {
    // A procedure that set the focus itself returns 0 so that the dialog
    // leaves it there (documented for WM_INITDIALOG): keep it past showing.
    HWND chosen = GetFocus();
    if (chosen && IsChild(window, chosen)) d->savedFocus = chosen;
  }
  if (!IsWindow(window)) return nullptr;
  if (!session && (t.style & WS_VISIBLE) && !d->ended) ShowWindow(window, SW_SHOWNORMAL);
  return window;
}

INT_PTR DoModal(HINSTANCE instance, const resources::DialogTemplate& t, HWND owner, DLGPROC proc,
                LPARAM initParam) {
  ModalSession session;
  HWND top = TopLevelOf(owner);
  // The owner is disabled before the dialog exists, so WM_INITDIALOG already
  // sees it disabled, as on Win32.
  if (top && IsWindowEnabled(top)) {
    EnableWindow(top, FALSE);
    session.disabledOwner = top;
  }
  HWND window = Create(instance, t, top, proc, initParam, &session);
  if (!window) {
    if (session.disabledOwner) EnableWindow(session.disabledOwner, TRUE);
    return -1;
  }
  if (!session.ended) {
    ShowWindow(window, SW_SHOWNORMAL);
    // Activation may have put the focus on the dialog itself; the control
    // chosen at WM_INITDIALOG keeps it.
    Dialog* d = Find(window);
    HWND focus = GetFocus();
    if (d && d->savedFocus && IsWindow(d->savedFocus) && focus != d->savedFocus && !IsChild(window, focus)) {
      SetControlFocus(d->savedFocus);
    }
  }
  RunModalLoop(window, &session);
  // A dialog destroyed without EndDialog still gives its owner back.
  if (session.disabledOwner) EnableWindow(session.disabledOwner, TRUE);
  if (Dialog* d = Find(window)) d->session = nullptr;
  if (IsWindow(window)) DestroyWindow(window);
  return session.result;
}

}  // namespace dialog

using namespace dialog;

HWND CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC dialogProc,
                        LPARAM initParam) {
  if (parent && !IsWindow(parent)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  resources::DialogTemplate t;
  if (!templateName || !resources::LoadDialog(templateName, &t)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  return Create(instance, t, parent, dialogProc, initParam, nullptr);
}

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc, LPARAM initParam) {
  // Win32: 0 for a bad owner, -1 for any other failure.
  if (owner && !IsWindow(owner)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  resources::DialogTemplate t;
  if (!templateName || !resources::LoadDialog(templateName, &t)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return -1;
  }
  return DoModal(instance, t, owner, dialogProc, initParam);
}

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
  Dialog* d = Find(dialog);
  if (!d || !rect) {
    SetLastError(d ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  rect->left = MulDiv(rect->left, d->baseUnitX, 4);
  rect->right = MulDiv(rect->right, d->baseUnitX, 4);
  rect->top = MulDiv(rect->top, d->baseUnitY, 8);
  rect->bottom = MulDiv(rect->bottom, d->baseUnitY, 8);
  return TRUE;
}

LONG GetDialogBaseUnits(void) {
  int x = 0, y = 0;
  BaseUnits(nullptr, &x, &y);
  return MAKELONG(x, y);
}
