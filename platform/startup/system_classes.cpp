// The layer's start-up: every module's system classes, registered once.
#include "system_classes.h"

namespace system_classes {
namespace {

const ModuleClasses* const kModules[] = {&kUserClasses, &kCommonControlClasses};

bool running = false;

void Register(const SystemClass& c) {
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof(wc);
  wc.style = c.style;
  wc.lpfnWndProc = c.proc;
  wc.cbWndExtra = c.extraBytes;
  wc.hCursor = c.cursor ? LoadCursorA(nullptr, c.cursor) : nullptr;
  wc.hbrBackground = c.background;
  wc.lpszClassName = c.name;
  RegisterClassExA(&wc);
}

}  // namespace

void RegisterAll() {
  static bool done = false;
  if (done) return;
  done = true;
  running = true;
  for (const ModuleClasses* module : kModules) {
    for (const SystemClass* const* c = module->classes; *c; ++c) Register(**c);
    for (const Registration* r = module->registrations; r && *r; ++r) (*r)();
  }
  running = false;
}

bool Registering() { return running; }

}  // namespace system_classes
