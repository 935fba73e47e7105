// System metrics and system colours: Win32's values at 96 DPI with the
// classic colour scheme.
#include <algorithm>

#include "gdi_internal.h"
#include "window.h"

namespace {

constexpr int kColorCount = COLOR_MENUBAR + 1;

// The classic "Windows Standard" scheme: a grey face, navy selection, black
// outer shadows. Menus share the face colour and select with the highlight.
const COLORREF kSystemColors[kColorCount] = {
    RGB(192, 192, 192),  // COLOR_SCROLLBAR
    RGB(0, 128, 128),    // COLOR_BACKGROUND
    RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
    RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
    RGB(192, 192, 192),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
    RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
    RGB(128, 128, 128),  // COLOR_APPWORKSPACE
    RGB(0, 0, 128),      // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(192, 192, 192),  // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(0, 0, 0),        // COLOR_3DDKSHADOW
    RGB(192, 192, 192),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
    RGB(180, 180, 180),  // 25, unused
    RGB(0, 0, 255),      // COLOR_HOTLIGHT
    RGB(16, 132, 208),   // COLOR_GRADIENTACTIVECAPTION
    RGB(181, 181, 181),  // COLOR_GRADIENTINACTIVECAPTION
    RGB(0, 0, 128),      // COLOR_MENUHILIGHT
    RGB(192, 192, 192),  // COLOR_MENUBAR
};

// The usable part of the primary screen, never outside it and never empty.
RECT WorkArea() {
  int screenWidth = 0, screenHeight = 0;
  backend::Get().ScreenSize(&screenWidth, &screenHeight);
  int x = 0, y = 0, width = 0, height = 0;
  backend::Get().WorkArea(&x, &y, &width, &height);
  RECT area = {std::max(x, 0), std::max(y, 0), std::min(x + width, screenWidth), std::min(y + height, screenHeight)};
  if (area.right <= area.left || area.bottom <= area.top) area = {0, 0, screenWidth, screenHeight};
  return area;
}

}  // namespace

namespace user {

RECT WorkArea() { return ::WorkArea(); }

}  // namespace user

DWORD GetSysColor(int index) {
  if (index < 0 || index >= kColorCount) return 0;
  return kSystemColors[index];
}

HBRUSH GetSysColorBrush(int index) {
  if (index < 0 || index >= kColorCount) return nullptr;
  // One brush per colour, made on first use and never deleted: DeleteObject
  // refuses stock objects.
  static HBRUSH brushes[kColorCount] = {};
  if (!brushes[index]) {
    brushes[index] = CreateSolidBrush(kSystemColors[index]);
    if (gdi::Brush* b = gdi::LookupBrush(brushes[index])) b->stock = true;
  }
  return brushes[index];
}

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
    case SM_CYSCREEN: {
      int width = 0, height = 0;
      backend::Get().ScreenSize(&width, &height);
      return index == SM_CXSCREEN ? width : height;
    }
    // Sizes Win32 gives a window's track limits and its minimised form; the
    // layer's windows have no caption or outer frame of their own.
    case SM_CXMINTRACK:
      return 112;
    case SM_CYMINTRACK:
      return 27;
    case SM_CXMINIMIZED:
      return 160;
    case SM_CYMINIMIZED:
      return 24;
    case SM_CXMAXTRACK:
    case SM_CYMAXTRACK: {
      int width = 0, height = 0;
      backend::Get().ScreenSize(&width, &height);
      return (index == SM_CXMAXTRACK ? width : height) + 12;
    }
    case SM_CXMAXIMIZED:
    case SM_CYMAXIMIZED: {
      RECT area = WorkArea();
      return index == SM_CXMAXIMIZED ? area.right - area.left + 8 : area.bottom - area.top + 8;
    }
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
      return 17;
    case SM_CYCAPTION:
      return 23;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
      return 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
      return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
      return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
      return 16;
    case SM_CYMENU:
      return 20;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
      return 4;
    case SM_CXEDGE:
    case SM_CYEDGE:
      return 2;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK:
      return 13;
    default:
      return 0;
  }
}

BOOL SystemParametersInfoA(UINT action, UINT, PVOID pvParam, UINT) {
  if (action != SPI_GETWORKAREA || !pvParam) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *static_cast<RECT*>(pvParam) = WorkArea();
  return TRUE;
}
