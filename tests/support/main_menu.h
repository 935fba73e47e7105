// Menu 600 as a user sees it, one item a line (shared by the resource test and
// the start-up test, which look at the same menu from two sides).
#ifndef TESTS_MAIN_MENU_H
#define TESTS_MAIN_MENU_H

#include <windows.h>

#include <string>

namespace mainmenu {

// One menu item per line: id and text, submenus indented, a state only when
// an item is checked, grayed or disabled.
inline void Flatten(HMENU menu, int depth, std::string* out) {
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    UINT state = GetMenuState(menu, UINT(i), MF_BYPOSITION);
    char text[64] = "";
    GetMenuStringA(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
    std::string line(size_t(depth) * 2, ' ');
    HMENU sub = GetSubMenu(menu, i);
    if (sub)
      line += std::string("popup \"") + text + "\"";
    else if (state & MF_SEPARATOR)
      line += "----";
    else
      line += std::to_string(GetMenuItemID(menu, i)) + " \"" + text + "\"";
    if (state & (MF_CHECKED | MF_GRAYED | MF_DISABLED)) line += " state " + std::to_string(state & 0xFF);
    *out += line + "\n";
    if (sub) Flatten(sub, depth + 1, out);
  }
}

inline std::string Flatten(HMENU menu) {
  std::string flat;
  Flatten(menu, 0, &flat);
  return flat;
}

// Texts in code page 1251.
const char* const Expected =
    "popup \"&\xD4\xE0\xE9\xEB\"\n"
    "  1000 \"&\xCD\xEE\xE2\xFB\xE9\"\n"
    "  1008 \"&\xCE\xF2\xEA\xF0\xFB\xF2\xFC\"\n"
    "  popup \"&\xD1\xEE\xF5\xF0\xE0\xED\xE8\xF2\xFC \xEA\xE0\xEA...\"\n"
    "    40001 \"1 bpp\"\n"
    "    40002 \"4 bpp\"\n"
    "    40003 \"4 bpp             RLE\"\n"
    "    40004 \"8 bpp\"\n"
    "    40005 \"8 bpp             RLE\"\n"
    "    40006 \"16 bpp            BITFIELDS\"\n"
    "    40007 \"16 bpp\"\n"
    "    40008 \"24 bpp\"\n"
    "    40009 \"32 bpp            BITFIELDS\"\n"
    "    40010 \"32 bpp\"\n"
    "  ----\n"
    "  1020 \"&\xC2\xFB\xF5\xEE\xE4\"\n"
    "popup \"&\xC8\xED\xF1\xF2\xF0\xF3\xEC\xE5\xED\xF2\xFB\"\n"
    "  1300 \"\xD3\xEA\xE0\xE7\xE0\xF2\xE5\xEB\xFC\"\n"
    "  1318 \"\xCE\xEF\xF0\xE5\xE4\xE5\xEB\xE8\xF2\xFC \xF6\xE2\xE5\xF2\"\n"
    "  ----\n"
    "  1302 \"\xCA\xE0\xF0\xE0\xED\xE4\xE0\xF8\"\n"
    "  1304 \"\xCF\xF0\xFF\xEC\xE0\xFF \xEB\xE8\xED\xE8\xFF\"\n"
    "  1312 \"\xCF\xF0\xFF\xEC\xEE\xF3\xE3\xEE\xEB\xFC\xED\xE8\xEA\"\n"
    "  1314 \"\xDD\xEB\xE8\xEF\xF1\"\n"
    "  1316 \"\xCE\xEA\xF0\xF3\xE6\xED\xEE\xF1\xF2\xFC\"\n"
    "  ----\n"
    "  1350 \"\xD1\xEE\xE7\xE4\xE0\xF2\xFC \xEA\xE8\xF1\xF2\xFC,\xEF\xE5\xF0\xEE\"\n"
    "popup \"&\xCF\xEE\xEC\xEE\xF9\xFC\"\n"
    "  1900 \"&\xCE \xEF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xE5\"\n";

}  // namespace mainmenu

#endif
