// Asks the Win32 the executable runs on where its windows' client areas sit,
// so the end-to-end driver can place clicks there: the offset of a client
// area from its window's top-left corner for the frame's style (with and
// without a menu bar) and for the program's dialogs, and the dialog base
// units of an 8-point "MS Shell Dlg" dialog. Prints "name value" lines.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

POINT ClientOffset(HWND window) {
  RECT outer;
  GetWindowRect(window, &outer);
  POINT origin = {0, 0};
  ClientToScreen(window, &origin);
  return {origin.x - outer.left, origin.y - outer.top};
}

POINT FrameOffset(bool withMenu) {
  HMENU menu = nullptr;
  if (withMenu) {
    menu = CreateMenu();
    AppendMenuA(menu, MF_STRING, 1, "&File");
  }
  HWND frame = CreateWindowExA(0, "Static", "probe", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, menu, nullptr,
                               nullptr);
  POINT offset = ClientOffset(frame);
  DestroyWindow(frame);
  return offset;
}

INT_PTR CALLBACK ProbeDialogProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return FALSE;
  RECT units = {0, 0, 4, 8};
  MapDialogRect(dialog, &units);
  POINT offset = ClientOffset(dialog);
  std::printf("dialog_client_x %ld\ndialog_client_y %ld\n", offset.x, offset.y);
  std::printf("base_unit_x %ld\nbase_unit_y %ld\n", units.right, units.bottom);
  EndDialog(dialog, 0);
  return TRUE;
}

// An extended template with no controls, in the program's dialog style.
std::vector<WORD> ProbeTemplate() {
  std::vector<WORD> t;
  auto dword = [&t](DWORD value) {
    t.push_back(LOWORD(value));
    t.push_back(HIWORD(value));
  };
  auto text = [&t](const char* s) {
    while (*s) t.push_back(WORD(*s++));
    t.push_back(0);
  };
  t.push_back(1);       // dlgVer
  t.push_back(0xFFFF);  // signature
  dword(0);             // helpID
  dword(0);             // exStyle
  dword(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS);
  t.push_back(0);  // no controls
  t.push_back(0);  // x, y, cx, cy
  t.push_back(0);
  t.push_back(100);
  t.push_back(50);
  t.push_back(0);  // no menu
  t.push_back(0);  // the default class
  text("probe");
  t.push_back(8);    // point size
  t.push_back(400);  // weight
  t.push_back(0x0100);  // italic 0, charset 1
  text("MS Shell Dlg");
  return t;
}

}  // namespace

int main() {
  POINT plain = FrameOffset(false), menu = FrameOffset(true);
  std::printf("frame_client_x %ld\nframe_client_y %ld\nmenu_height %ld\n", menu.x, menu.y, menu.y - plain.y);
  std::vector<WORD> t = ProbeTemplate();
  DialogBoxIndirectParamA(GetModuleHandleA(nullptr), reinterpret_cast<LPCDLGTEMPLATEA>(t.data()), nullptr,
                          ProbeDialogProc, 0);
  std::fflush(stdout);
  return 0;
}
