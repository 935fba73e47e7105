// The system menu's Move and Size by the keyboard (internal to user/).
#ifndef PLATFORM_USER_MOVE_SIZE_H
#define PLATFORM_USER_MOVE_SIZE_H

#include "window.h"

namespace user {

// SC_MOVE (size false) and SC_SIZE of top-level window w, by the keyboard;
// returns when the user has kept or cancelled the change.
void MoveByKeyboard(Window* w, bool size);

}  // namespace user

#endif
