// The executable's module handle, process exit and the tick count.
#include "module.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "handles.h"

namespace module {
namespace {

struct Module {
  std::string fileName;  // the executable's file name, without folders
};

Module& Self() {
  static Module instance;
  return instance;
}

std::string ExecutableName() {
  char path[4096];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return std::string();
  path[n] = 0;
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

HMODULE Handle() {
  static HMODULE handle = [] {
    Self().fileName = ExecutableName();
    return static_cast<HMODULE>(handles::Add(handles::Kind::Module, &Self()));
  }();
  return handle;
}

bool IsExecutable(HINSTANCE instance) { return instance && instance == Handle(); }

}  // namespace module

HMODULE GetModuleHandleA(LPCSTR moduleName) {
  HMODULE self = module::Handle();
  if (!moduleName) return self;
  // The executable answers to its file name, with or without ".exe", in any case.
  std::string name = moduleName;
  const char* slash = std::strrchr(moduleName, '/');
  const char* backslash = std::strrchr(moduleName, '\\');
  const char* last = slash > backslash ? slash : backslash;
  if (last) name = last + 1;
  const std::string& own = handles::As<module::Module>(self, handles::Kind::Module)->fileName;
  if (!own.empty() && (module::SameName(name, own) || module::SameName(name, own + ".exe"))) return self;
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

void ExitProcess(UINT exitCode) {
  std::fflush(nullptr);
  std::exit(int(exitCode));
}

DWORD GetTickCount(void) {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return DWORD(uint64_t(now.tv_sec) * 1000u + uint64_t(now.tv_nsec) / 1000000u);
}
