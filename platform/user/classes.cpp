// The user module's system classes.
#include "system_classes.h"

namespace menus {
void RegisterPopupClass();  // menu_popup.cpp
}

// Each class is defined beside its window procedure.
namespace user {
using system_classes::SystemClass;
extern const SystemClass kDesktopClass, kDialogClass, kButtonClass, kStaticClass, kListBoxClass, kEditClass;
}  // namespace user
namespace combo {
extern const system_classes::SystemClass kComboBoxClass, kDropDownClass;
}
namespace balloon {
extern const system_classes::SystemClass kBalloonClass;
}

namespace system_classes {

namespace {

const SystemClass* const kClasses[] = {
    &user::kDesktopClass,  &user::kDialogClass,    &user::kButtonClass,   &user::kStaticClass,
    &user::kListBoxClass,  &user::kEditClass,      &combo::kComboBoxClass, &combo::kDropDownClass, &balloon::kBalloonClass,
    nullptr,
};

const Registration kRegistrations[] = {menus::RegisterPopupClass, nullptr};

}  // namespace

const ModuleClasses kUserClasses = {kClasses, kRegistrations};

}  // namespace system_classes
