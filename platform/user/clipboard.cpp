// The host clipboard holds UTF-8; the layer's texts are 1251.
#include "clipboard.h"

#include "backend.h"
#include "codepage.h"

namespace user {

bool ClipboardText(std::string* text1251) {
  std::string utf8;
  if (!text1251 || !backend::Get().GetClipboardText(&utf8)) return false;
  codepage::Utf8ToCp1251Shown(utf8, '?', text1251);
  return true;
}

void SetClipboardText(const std::string& text1251) { backend::Get().SetClipboardText(codepage::Cp1251ToUtf8(text1251)); }

}  // namespace user
