// Tells the end-to-end driver where the keyboard is in a program running
// under Wine, found by the class of its main window (the argument): the
// active window's title, the focused window's class and control id, and
// whether a menu is open. Win32 answers this for another process's thread
// through GetGUIThreadInfo. Prints "name value" lines, texts in UTF-8.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const wchar_t* text) {
  char buffer[512];
  int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, buffer, sizeof buffer, nullptr, nullptr);
  return n > 0 ? std::string(buffer) : std::string();
}

std::string TitleOf(HWND window) {
  wchar_t text[256] = L"";
  if (window) InternalGetWindowText(window, text, 256);
  return Utf8(text);
}

std::string ClassOf(HWND window) {
  wchar_t name[128] = L"";
  if (window) GetClassNameW(window, name, 128);
  return Utf8(name);
}

const char* MenuMode(DWORD flags) {
  if (flags & GUI_SYSTEMMENUMODE) return "system";
  if (flags & GUI_POPUPMENUMODE) return "popup";
  if (flags & GUI_INMENUMODE) return "bar";
  return "none";
}

}  // namespace

int main(int argc, char** argv) {
  HWND main = argc > 1 ? FindWindowA(argv[1], nullptr) : nullptr;
  if (!main) {
    std::printf("error no window of class %s\n", argc > 1 ? argv[1] : "(none given)");
    return 1;
  }
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info)) {
    std::printf("error %lu\n", GetLastError());
    return 1;
  }
  HWND focus = info.hwndFocus;
  std::printf("active %s\n", TitleOf(info.hwndActive).c_str());
  // A top-level window's id field holds its menu: only a child has an id.
  bool child = focus && (GetWindowLongW(focus, GWL_STYLE) & WS_CHILD);
  std::printf("focus %s %d\n", focus ? ClassOf(focus).c_str() : "none", child ? GetDlgCtrlID(focus) : 0);
  std::printf("menu %s\n", MenuMode(info.flags));
  std::fflush(stdout);
  return 0;
}
