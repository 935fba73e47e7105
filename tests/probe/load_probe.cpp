// Loads one file with LoadImageA in a process of its own, for the tests that
// measure what a load costs the process: nothing else has raised its peaks.
// Prints "loaded WIDTH HEIGHT" or "refused", then the peak resident and
// virtual sizes in kB from /proc/self/status as "VmHWM N" and "VmPeak N".
#include <windows.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  HBITMAP bitmap = static_cast<HBITMAP>(LoadImageA(nullptr, argv[1], IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  BITMAP size = {};
  if (bitmap && GetObjectA(bitmap, sizeof size, &size))
    std::printf("loaded %ld %ld\n", long(size.bmWidth), long(size.bmHeight));
  else
    std::printf("refused\n");
  FILE* status = std::fopen("/proc/self/status", "r");
  char line[256];
  while (status && std::fgets(line, sizeof line, status)) {
    long kB = 0;
    if (std::sscanf(line, "VmHWM: %ld", &kB) == 1) std::printf("VmHWM %ld\n", kB);
    if (std::sscanf(line, "VmPeak: %ld", &kB) == 1) std::printf("VmPeak %ld\n", kB);
  }
  if (status) std::fclose(status);
  if (bitmap) DeleteObject(bitmap);
  return 0;
}
