// The dialog class "#32770": DefDlgProcA, which calls the dialog procedure
// first and does the default handling when it returns 0, and EndDialog.
#include "dialog.h"

#include <memory>
#include <unordered_map>

#include "system_classes.h"

namespace dialog {
namespace {

std::unordered_map<HWND, std::unique_ptr<Dialog>>& Records() {
  static std::unordered_map<HWND, std::unique_ptr<Dialog>> records;
  return records;
}

// Messages whose dialog procedure result is the message result itself; for
// every other message a nonzero result means "look in DWLP_MSGRESULT".
bool ResultIsDirect(UINT message) {
  return message == WM_INITDIALOG || (message >= 0x0132 && message <= 0x0138) ||  // WM_CTLCOLOR*
         message == 0x0039 ||                                                       // WM_COMPAREITEM
         message == 0x002E || message == 0x002F ||                                  // WM_VKEYTOITEM, WM_CHARTOITEM
         message == 0x0037;                                                         // WM_QUERYDRAGICON
}

bool IsPushButton(HWND window) {
  return (SendMessageA(window, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

HWND FindDefPushButton(HWND dialog) {
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (SendMessageA(c, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) return c;
  }
  return nullptr;
}

void SaveFocus(Dialog* d, HWND dialog) {
  HWND focus = GetFocus();
  if (d && focus && IsChild(dialog, focus)) d->savedFocus = focus;
}

bool CanRestore(Dialog* d, HWND dialog, HWND leaving) {
  return d && d->savedFocus && d->savedFocus != leaving && IsWindow(d->savedFocus) && IsChild(dialog, d->savedFocus) &&
         IsWindowEnabled(d->savedFocus);
}

bool RestoreFocus(Dialog* d, HWND dialog) {
  if (!CanRestore(d, dialog, nullptr)) return false;
  if (GetFocus() != d->savedFocus) SetFocus(d->savedFocus);
  return true;
}

// The dialog itself got the focus (at its first activation, or from a
// control that lost it): the control saved, or else, as Win32's dialog
// manager does, the first tab stop (the first control when none is one),
// which the dialog manager focuses as Tab does. leaving is the control the
// focus comes from, which is going away.
void FocusControl(Dialog* d, HWND dialog, HWND leaving) {
  HWND target = CanRestore(d, dialog, leaving) ? d->savedFocus : GetNextDlgTabItem(dialog, nullptr, FALSE);
  if (!target) target = GetNextDlgGroupItem(dialog, nullptr, FALSE);
  if (target == leaving && leaving) target = GetNextDlgTabItem(dialog, leaving, FALSE);
  if (!target || target == leaving || !IsChild(dialog, target) || !IsWindowEnabled(target)) return;
  SetControlFocus(target);
}

// Dialogs and their controls show button face colours; edits and lists show
// window colours (the Win32 defaults of WM_CTLCOLOR*).
LRESULT ControlColor(UINT message, HDC dc) {
  bool window = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
  int background = window ? COLOR_WINDOW : COLOR_BTNFACE;
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(background));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
}

LRESULT DefaultHandling(Dialog* d, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      HBRUSH brush = reinterpret_cast<HBRUSH>(
          SendMessageA(dialog, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(dialog)));
      if (!brush) brush = GetSysColorBrush(COLOR_BTNFACE);
      RECT client;
      GetClientRect(dialog, &client);
      FillRect(dc, &client, brush);
      return 1;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case 0x0132:  // WM_CTLCOLORMSGBOX
    case 0x0137:  // WM_CTLCOLORSCROLLBAR
      return ControlColor(message, reinterpret_cast<HDC>(wParam));
    case WM_SHOWWINDOW:
      if (!wParam) SaveFocus(d, dialog);
      break;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        SaveFocus(d, dialog);
        return 0;
      }
      // With no control to return to, the dialog itself takes the focus
      // (DefWindowProc), and WM_SETFOCUS passes it on to a control: so a
      // dialog whose WM_INITDIALOG returned 0 starts at its first tab stop.
      if (RestoreFocus(d, dialog)) return 0;
      break;
    case WM_SETFOCUS:
      // A control that loses the focus to the dialog because it is hidden
      // or destroyed (wParam) cannot have it back.
      FocusControl(d, dialog, IsChild(dialog, reinterpret_cast<HWND>(wParam)) ? reinterpret_cast<HWND>(wParam) : nullptr);
      return 0;
    case WM_CLOSE: {
      // Win32 turns the close box and Alt+F4 into the Cancel command, unless
      // a Cancel button exists and is disabled.
      HWND cancel = GetDlgItem(dialog, IDCANCEL);
      if (!cancel || IsWindowEnabled(cancel)) {
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
      }
      return 0;
    }
    case WM_NEXTDLGCTL: {
      HWND target = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                   : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
      if (target && IsChild(dialog, target)) SetControlFocus(target);
      return 0;
    }
    case DM_GETDEFID: {
      if (d && d->defaultId) return MAKELONG(d->defaultId, DC_HASDEFID);
      HWND button = FindDefPushButton(dialog);
      return button ? MAKELONG(GetDlgCtrlID(button), DC_HASDEFID) : 0;
    }
    case DM_SETDEFID:
      if (d) d->defaultId = int(wParam);
      UpdateDefaultButton(dialog, GetFocus());
      return TRUE;
    case WM_GETFONT:
      return d ? reinterpret_cast<LRESULT>(d->font) : 0;
    case WM_NCDESTROY:
      if (d && d->ownsFont && d->font) DeleteObject(d->font);
      Records().erase(dialog);
      break;
  }
  return DefWindowProcA(dialog, message, wParam, lParam);
}

LRESULT CALLBACK DialogClassProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefDlgProcA(dialog, message, wParam, lParam);
}

}  // namespace

Dialog* Find(HWND window) {
  if (!window) return nullptr;
  auto it = Records().find(window);
  return it == Records().end() ? nullptr : it->second.get();
}

Dialog* Attach(HWND window, std::unique_ptr<Dialog> record) {
  Dialog* d = record.get();
  Records()[window] = std::move(record);
  return d;
}

void UpdateDefaultButton(HWND dialog, HWND newFocus) {
  Dialog* d = Find(dialog);
  if (!d) return;
  HWND wanted = nullptr;
  if (newFocus && GetParent(newFocus) == dialog && IsPushButton(newFocus)) {
    wanted = newFocus;
  } else if (d->defaultId) {
    HWND button = GetDlgItem(dialog, d->defaultId);
    if (button && IsPushButton(button)) wanted = button;
  }
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    LRESULT code = SendMessageA(c, WM_GETDLGCODE, 0, 0);
    if (c == wanted && (code & DLGC_UNDEFPUSHBUTTON)) SendMessageA(c, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    if (c != wanted && (code & DLGC_DEFPUSHBUTTON)) SendMessageA(c, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  }
}

void SetControlFocus(HWND control) {
  if (SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageA(control, EM_SETSEL, 0, -1);
  SetFocus(control);
}

}  // namespace dialog

namespace user {

extern const system_classes::SystemClass kDialogClass = {
    "#32770", dialog::DialogClassProc, CS_DBLCLKS | CS_SAVEBITS, DLGWINDOWEXTRA, IDC_ARROW, nullptr};

}  // namespace user

using namespace dialog;

LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow(dialog)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // The procedure is read at every message: a program may replace it
  // through DWLP_DLGPROC.
  DLGPROC proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(dialog, DWLP_DLGPROC));
  if (proc) {
    INT_PTR handled = proc(dialog, message, wParam, lParam);
    if (handled && message != WM_NCDESTROY) {
      if (ResultIsDirect(message)) return handled;
      return IsWindow(dialog) ? GetWindowLongPtrA(dialog, DWLP_MSGRESULT) : 0;
    }
    if (!IsWindow(dialog)) return 0;
  }
  return DefaultHandling(Find(dialog), dialog, message, wParam, lParam);
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
  Dialog* d = Find(dialog);
  if (!d) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  d->ended = true;
  d->result = result;
  HWND owner = GetWindow(dialog, GW_OWNER);
  if (ModalSession* session = d->session) {
    session->ended = true;
    session->result = result;
    if (session->disabledOwner) {
      EnableWindow(session->disabledOwner, TRUE);
      session->disabledOwner = nullptr;
    }
  }
  // The owner comes back to the front before the dialog goes, so activation
  // does not wander to some other window.
  HWND active = GetActiveWindow();
  if (owner && (active == dialog || (active && IsChild(dialog, active)))) SetActiveWindow(owner);
  SetWindowPos(dialog, nullptr, 0, 0, 0, 0,
               SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The modal loop looks at the flag after each message: this one wakes it
  // when EndDialog comes from outside any message.
  if (d->session) PostMessageA(dialog, WM_NULL, 0, 0);
  return TRUE;
}
