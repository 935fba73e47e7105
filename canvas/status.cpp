// Texts for parts 0 and 1 of the status bar.
#include "canvas.h"
#include "app_state.h"

#include <commctrl.h>

namespace {

// Two signed ten-digit numbers with ", " take 24 characters at most.
const int StatusTextSize = 32;

}  // namespace

// No drawing-type bits in wParam, so the part keeps its default border.
void ShowStatusText(int part, LPCSTR text) {
  SendMessageA(app.hwndStatus, SB_SETTEXTA, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text));
}

void ShowStatusUnsigned(int part, LONG x, LONG y) {
  char text[StatusTextSize];
  wsprintfA(text, "%u, %u", static_cast<unsigned>(x), static_cast<unsigned>(y));
  ShowStatusText(part, text);
}

void ShowStatusSigned(int part, LONG x, LONG y) {
  char text[StatusTextSize];
  wsprintfA(text, "%i, %i", static_cast<int>(x), static_cast<int>(y));
  ShowStatusText(part, text);
}

void ShowStatusColor(int part, COLORREF color) {
  char text[StatusTextSize];
  wsprintfA(text, "RGB (%u, %u, %u)", static_cast<unsigned>(GetRValue(color)),
            static_cast<unsigned>(GetGValue(color)), static_cast<unsigned>(GetBValue(color)));
  ShowStatusText(part, text);
}

void ClearStatus(int part) {
  ShowStatusText(part, "");
}
