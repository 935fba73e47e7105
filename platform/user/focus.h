// Activation and keyboard focus internals.
#ifndef PLATFORM_USER_FOCUS_H
#define PLATFORM_USER_FOCUS_H

#include "window.h"

namespace user {

// Makes top the active window (WA_ACTIVE or WA_CLICKACTIVE); null deactivates.
void Activate(Window* top, int how);
// Moves focus to w (null: nowhere), sending WM_KILLFOCUS and WM_SETFOCUS.
void MoveFocus(Window* w);
// Brings a top-level window and the windows it owns to the top of the z-order.
void BringToTop(Window* top);
// Gives the host's keyboard focus to top-level window top, once the host
// shows it; the host may raise it above the windows it owns.
void FocusHost(Window* top);
// The enabled, visible window owned by top that should take input for it
// while top is disabled (a modal dialog), or null.
Window* EnabledPopup(Window* top);
// A disabled top-level window (a modal dialog's owner) was clicked or given
// the focus by the host: its enabled popup becomes, or stays, the active
// window, and the host gives the keys back to it.
void HandToPopup(Window* disabled);
// The host gave the keyboard focus to top-level window top.
void OnHostFocus(Window* top);
// Before w (and its subtree) is hidden or destroyed: focus, capture and
// activation move elsewhere.
void LeaveSubtree(Window* w, bool destroying);

}  // namespace user

#endif
