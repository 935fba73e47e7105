// The table of the layer's own window classes. A control adds its
// registration function here (declared in its own header or below), which
// also makes sure the control is linked into every program.
#include "system_classes.h"

namespace user {

void RegisterDesktopClass();
void RegisterTabControlClass();
void RegisterComboBoxClass();
void RegisterComboListClass();

namespace {

const ClassRegistration kSystemClasses[] = {
    RegisterDesktopClass,
    RegisterTabControlClass,
    RegisterComboBoxClass,
    RegisterComboListClass,
    nullptr,  // end of the table
};

bool running = false;

}  // namespace

void RegisterSystemClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  running = true;
  for (const ClassRegistration* r = kSystemClasses; *r; ++r) (*r)();
  running = false;
}

bool SystemClassRegistrationRunning() { return running; }

}  // namespace user
