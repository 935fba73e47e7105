// The classes the layer provides itself (buttons, edits, dialogs, status
// bars...). Each is registered by a function listed in system_classes.cpp,
// all of them once, before the first class lookup.
#ifndef PLATFORM_USER_SYSTEM_CLASSES_H
#define PLATFORM_USER_SYSTEM_CLASSES_H

namespace user {

using ClassRegistration = void (*)();

// Runs every registration function once; later calls do nothing.
void RegisterSystemClasses();
// True while those functions run: classes registered then are system classes,
// found from any module instance.
bool SystemClassRegistrationRunning();

}  // namespace user

#endif
