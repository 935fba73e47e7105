// The one module of the process: the executable, behind the HMODULE /
// HINSTANCE that GetModuleHandleA(NULL) returns (handles::Kind::Module).
#ifndef PLATFORM_MODULE_H
#define PLATFORM_MODULE_H

#include <windows.h>

namespace module {

HMODULE Handle();
// True for the executable's module handle. Resources are looked up only there.
bool IsExecutable(HINSTANCE instance);

}  // namespace module

#endif
