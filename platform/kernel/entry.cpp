// The process entry: the client's WinMain, called as Windows calls it.
#include <windows.h>

#include <string>

int main(int argc, char** argv) {
  // WinMain gets the arguments after the program name as one line.
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  return WinMain(GetModuleHandleA(nullptr), nullptr, &commandLine[0], SW_SHOWNORMAL);
}
