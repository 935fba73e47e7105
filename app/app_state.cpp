#include "app_state.h"

AppState app;

COLORREF ComposeColor(DWORD red, DWORD green, DWORD blue) {
  return (red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16;
}
