// FIXME: failing stand-ins for the calls whose real versions are still being
// written (file dialogs). This library is linked after
// the layer, so a real definition there always wins; remove it once all have
// landed.
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>

__attribute__((weak)) BOOL GetOpenFileNameA(LPOPENFILENAMEA) { return FALSE; }
__attribute__((weak)) BOOL GetSaveFileNameA(LPOPENFILENAMEA) { return FALSE; }
