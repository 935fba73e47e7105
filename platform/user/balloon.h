// The balloon tip a control shows beside itself to say why input was
// refused (the ES_NUMBER edit's). One at a time, owned by the control's
// top-level window; it takes no focus and goes away on the next key or
// click, when the control loses the focus, or after a while.
#ifndef PLATFORM_USER_BALLOON_H
#define PLATFORM_USER_BALLOON_H

#include <windows.h>

namespace balloon {

extern const char kClassName[];
// Shows the balloon for control, its stem pointing at tip (screen), with a
// bold title over the text.
void Show(HWND control, POINT tip, const char* title, const char* text);
// Hides the balloon if control's is showing.
void Hide(HWND control);
// A mouse button went down anywhere.
void HideAny();

}  // namespace balloon

#endif
