// SDL wakes its event wait by sending a message to one of the program's
// windows over a second X connection. When that window is destroyed on the
// main connection meanwhile, the server can take the destroy first and answer
// the wake-up with BadWindow, which Xlib's default handler makes fatal: the
// program would end in the middle of closing a dialog. Such an error only
// says the wake-up found nobody to wake, so it is ignored; every other error
// goes to the handler that was there before.
#include "sdl_x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace backend {
namespace {

XErrorHandler previous = nullptr;

int OnXError(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return previous ? previous(display, error) : 0;
}

}  // namespace

void IgnoreLostWakeUps() {
  if (!previous) previous = XSetErrorHandler(OnXError);
}

}  // namespace backend
