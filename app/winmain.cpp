#include "app.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  InitApplication();
  CreateMainWindows();
  ExitProcess(static_cast<UINT>(RunMessageLoop()));
  return 0;
}
