// Dialog items by control id: texts, numbers and button checks.
#include <string>

#include "dialog.h"

namespace {

// GetDlgItemInt's reading of a text: leading spaces are skipped, a minus sign
// is taken only when signed, and the rest must be decimal digits whose value
// fits (32 bits unsigned, or int). Anything else is not a number.
bool ParseDialogInt(const char* text, bool isSigned, UINT* value) {
  const char* p = text;
  while (*p == ' ') ++p;
  bool negative = false;
  if (isSigned && *p == '-') {
    negative = true;
    ++p;
  }
  if (*p < '0' || *p > '9') return false;
  unsigned long long number = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    number = number * 10 + unsigned(*p - '0');
    if (number > 0xFFFFFFFFull) return false;
  }
  if (*p) return false;
  if (isSigned) {
    if (negative ? number > 0x80000000ull : number > 0x7FFFFFFFull) return false;
    *value = negative ? UINT(0u - UINT(number)) : UINT(number);
  } else {
    *value = UINT(number);
  }
  return true;
}

std::string ItemText(HWND item) {
  int length = GetWindowTextLengthA(item);
  std::string text(size_t(length > 0 ? length : 0) + 1, '\0');
  int copied = GetWindowTextA(item, &text[0], int(text.size()));
  text.resize(size_t(copied > 0 ? copied : 0));
  return text;
}

}  // namespace

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  if (translated) *translated = FALSE;
  HWND item = GetDlgItem(dialog, id);
  if (!item) return 0;
  UINT value = 0;
  if (!ParseDialogInt(ItemText(item).c_str(), isSigned != FALSE, &value)) return 0;
  if (translated) *translated = TRUE;
  return value;
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  char text[16];
  wsprintfA(text, isSigned ? "%d" : "%u", value);
  return SetDlgItemTextA(dialog, id, text);
}

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR text, int maxCount) {
  if (text && maxCount > 0) text[0] = 0;
  HWND item = GetDlgItem(dialog, id);
  if (!item || !text || maxCount <= 0) return 0;
  int copied = GetWindowTextA(item, text, maxCount);
  return copied > 0 ? UINT(copied) : 0;
}

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SetWindowTextA(item, text) : FALSE;
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SendMessageA(item, message, wParam, lParam) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND item = GetDlgItem(dialog, id);
  if (!item) return FALSE;
  SendMessageA(item, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  return item ? UINT(SendMessageA(item, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
  if (!IsWindow(dialog)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    int id = GetDlgCtrlID(c);
    if (id < firstId || id > lastId) continue;
    SendMessageA(c, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return TRUE;
}
