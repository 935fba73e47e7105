// Weak stand-ins for the system colours with the classic values, so the
// drawing helpers work before the window manager's own table is linked in;
// its strong definitions replace these. FIXME: delete this file once
// user/syscolor.cpp exists.
#include <windows.h>

#define PLATFORM_WEAK __attribute__((weak))

namespace {

constexpr int kColorCount = COLOR_MENUBAR + 1;

COLORREF ClassicColor(int index) {
  switch (index) {
    case COLOR_SCROLLBAR: return 0xC8C8C8;
    case COLOR_BACKGROUND: return 0x000000;
    case COLOR_ACTIVECAPTION: return 0xD1B499;
    case COLOR_INACTIVECAPTION: return 0xDBCDBF;
    case COLOR_MENU: return 0xF0F0F0;
    case COLOR_WINDOW: return 0xFFFFFF;
    case COLOR_WINDOWFRAME: return 0x646464;
    case COLOR_MENUTEXT: return 0x000000;
    case COLOR_WINDOWTEXT: return 0x000000;
    case COLOR_CAPTIONTEXT: return 0x000000;
    case COLOR_ACTIVEBORDER: return 0xB4B4B4;
    case COLOR_INACTIVEBORDER: return 0xFCF7F4;
    case COLOR_APPWORKSPACE: return 0xABABAB;
    case COLOR_HIGHLIGHT: return 0xD77800;
    case COLOR_HIGHLIGHTTEXT: return 0xFFFFFF;
    case COLOR_BTNFACE: return 0xF0F0F0;
    case COLOR_BTNSHADOW: return 0xA0A0A0;
    case COLOR_GRAYTEXT: return 0x6D6D6D;
    case COLOR_BTNTEXT: return 0x000000;
    case COLOR_INACTIVECAPTIONTEXT: return 0x544E43;
    case COLOR_BTNHIGHLIGHT: return 0xFFFFFF;
    case COLOR_3DDKSHADOW: return 0x696969;
    case COLOR_3DLIGHT: return 0xE3E3E3;
    case COLOR_INFOTEXT: return 0x000000;
    case COLOR_INFOBK: return 0xE1FFFF;
    case COLOR_HOTLIGHT: return 0xCC6600;
    case COLOR_MENUHILIGHT: return 0xFF9933;
    case COLOR_MENUBAR: return 0xF0F0F0;
    default: return 0;
  }
}

}  // namespace

PLATFORM_WEAK DWORD GetSysColor(int index) { return ClassicColor(index); }

PLATFORM_WEAK HBRUSH GetSysColorBrush(int index) {
  static HBRUSH brushes[kColorCount] = {};
  if (index < 0 || index >= kColorCount) return nullptr;
  if (!brushes[index]) brushes[index] = CreateSolidBrush(ClassicColor(index));
  return brushes[index];
}
