// FIXME: failing stand-ins for the calls whose real versions are still being
// written (dialogs, spin buttons, file dialogs). This library is linked after
// the layer, so a real definition there always wins; remove it once all have
// landed.
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>

__attribute__((weak)) HWND CreateDialogParamA(HINSTANCE, LPCSTR, HWND, DLGPROC, LPARAM) { return nullptr; }
__attribute__((weak)) INT_PTR DialogBoxParamA(HINSTANCE, LPCSTR, HWND, DLGPROC, LPARAM) { return -1; }
__attribute__((weak)) BOOL EndDialog(HWND, INT_PTR) { return FALSE; }
__attribute__((weak)) UINT GetDlgItemInt(HWND, int, BOOL*, BOOL) { return 0; }
__attribute__((weak)) BOOL SetDlgItemInt(HWND, int, UINT, BOOL) { return FALSE; }
__attribute__((weak)) LRESULT SendDlgItemMessageA(HWND, int, UINT, WPARAM, LPARAM) { return 0; }
__attribute__((weak)) int MessageBoxA(HWND, LPCSTR, LPCSTR, UINT) { return IDOK; }
__attribute__((weak)) HWND CreateUpDownControl(DWORD, int, int, int, int, HWND, int, HINSTANCE, HWND, int, int, int) {
  return nullptr;
}
__attribute__((weak)) BOOL GetOpenFileNameA(LPOPENFILENAMEA) { return FALSE; }
__attribute__((weak)) BOOL GetSaveFileNameA(LPOPENFILENAMEA) { return FALSE; }
