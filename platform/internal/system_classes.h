// The window classes the layer provides itself (buttons, list boxes,
// dialogs, status bars...). Each module lists its own in a table of its own
// (user/classes.cpp, comctl/classes.cpp); the layer's start-up
// (startup/system_classes.cpp) registers every table once, before the first
// class lookup, so no module needs to know another's classes.
#ifndef PLATFORM_INTERNAL_SYSTEM_CLASSES_H
#define PLATFORM_INTERNAL_SYSTEM_CLASSES_H

#include <windows.h>

namespace system_classes {

// One class, as RegisterClassExA takes it.
struct SystemClass {
  const char* name;
  WNDPROC proc;
  UINT style;
  int extraBytes;
  LPCSTR cursor;     // a system cursor (IDC_*)
  HBRUSH background;  // the class brush, null for none
};

// A class registered by a function of its own rather than a table line.
using Registration = void (*)();

// A module's classes: its table lines, then the classes that register
// themselves by a function; each list ends with a null.
struct ModuleClasses {
  const SystemClass* const* classes;
  const Registration* registrations;
};

extern const ModuleClasses kUserClasses;
extern const ModuleClasses kCommonControlClasses;

// Registers every module's classes once; later calls do nothing.
void RegisterAll();
// True while that runs: classes registered then are system classes, found
// from any module instance.
bool Registering();

}  // namespace system_classes

#endif
