// InitCommonControls and InitCommonControlsEx. The common control classes are
// among the layer's system classes (comctl/classes.cpp); these calls
// make sure they are registered, as programs expect after calling them.
#include <windows.h>

#include <commctrl.h>

#include "system_classes.h"

void InitCommonControls(void) { system_classes::RegisterAll(); }

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) {
  if (!init || init->dwSize != sizeof(INITCOMMONCONTROLSEX)) return FALSE;
  system_classes::RegisterAll();
  return TRUE;
}
