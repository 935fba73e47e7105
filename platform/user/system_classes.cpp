// The table of the layer's own window classes. A control adds its
// registration function here (declared in its own header or below), which
// also makes sure the control is linked into every program.
#include "system_classes.h"

namespace menus {
void RegisterPopupClass();  // user/menu_popup.cpp
}
namespace balloon {
void RegisterBalloonClass();  // user/balloon.cpp
}
namespace comctl {
void RegisterStatusClass();      // comctl/status.cpp
void RegisterTabControlClass();  // comctl/tab.cpp
void RegisterUpDownClass();      // comctl/updown.cpp
}
namespace combo {
void RegisterComboBoxClass();  // user/combobox.cpp
void RegisterListClass();      // user/combo_list.cpp
}

namespace user {

void RegisterDesktopClass();
void RegisterDialogClass();
void RegisterButtonClass();
void RegisterStaticClass();
void RegisterEditClass();
void RegisterListBoxClass();  // user/listbox.cpp

namespace {

const ClassRegistration kSystemClasses[] = {
    RegisterDesktopClass,
    RegisterDialogClass,
    RegisterButtonClass,
    RegisterStaticClass,
    RegisterEditClass,
    RegisterListBoxClass,
    menus::RegisterPopupClass,
    balloon::RegisterBalloonClass,
    comctl::RegisterStatusClass,
    comctl::RegisterUpDownClass,
    comctl::RegisterTabControlClass,
    combo::RegisterComboBoxClass,
    combo::RegisterListClass,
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
