// A window's text as a string, for tests that compare what a window says.
#ifndef TESTS_SUPPORT_WINDOW_TEXT_H
#define TESTS_SUPPORT_WINDOW_TEXT_H

#include <windows.h>

#include <string>

namespace testutil {

inline std::string TextOf(HWND window) {
  std::string text(size_t(GetWindowTextLengthA(window)) + 1, '\0');
  text.resize(size_t(GetWindowTextA(window, &text[0], int(text.size()))));
  return text;
}

}  // namespace testutil

#endif
