// The process entry: the client's WinMain, called as Windows calls it.
#include <errno.h>
#include <signal.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "backend.h"

int main(int argc, char** argv) {
  // On Windows a write to a pipe or socket whose other end has gone fails
  // with an error and the program goes on. Here too: without this, a display
  // server that closes the connection while Xlib writes to it (one resetting
  // as its last client leaves) would end the program with SIGPIPE before the
  // open could be tried again, and a WriteFile to a closed pipe would too.
  signal(SIGPIPE, SIG_IGN);
  // Windows gives a GUI program its desktop before WinMain runs. Here the
  // display is opened first, and a program with none to show its windows on
  // says why and ends, rather than running where nobody sees it.
  std::string reason;
  if (!backend::Open(&reason)) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, reason.c_str());
    return 1;
  }
  // WinMain gets the arguments after the program name as one line.
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  return WinMain(GetModuleHandleA(nullptr), nullptr, &commandLine[0], SW_SHOWNORMAL);
}
