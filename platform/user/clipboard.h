// The host's clipboard as the layer's text: code page 1251 in, 1251 out.
#ifndef PLATFORM_USER_CLIPBOARD_H
#define PLATFORM_USER_CLIPBOARD_H

#include <string>

namespace user {

// The clipboard's text; false when it holds none. Characters with no 1251
// form arrive as "?", as WideCharToMultiByte gives them.
bool ClipboardText(std::string* text1251);
void SetClipboardText(const std::string& text1251);

}  // namespace user

#endif
