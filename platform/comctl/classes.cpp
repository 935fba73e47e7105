// The common controls' system classes.
#include "system_classes.h"

// Each class is defined beside its window procedure.
namespace comctl {
extern const system_classes::SystemClass kStatusClass, kUpDownClass, kTabControlClass;
}

namespace system_classes {

namespace {

const SystemClass* const kClasses[] = {&comctl::kStatusClass, &comctl::kUpDownClass, &comctl::kTabControlClass, nullptr};

}  // namespace

const ModuleClasses kCommonControlClasses = {kClasses, nullptr};

}  // namespace system_classes
