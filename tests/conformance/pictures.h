// The random program's pictures: a surface's pixels read in one call, and
// written as short text lines that tests/conformance/compare_random.py
// reads back into pixels.
//
// A case names its colours once, in the order they are first met ("colors
// cccccc ff0000 ..."); a picture is then one line of rows joined by '/'. A
// row is '=' when it is the same as that row of the picture before, '^' when
// it is the same as the row above, and otherwise runs: a colour's letter
// (a-z, A-Z for the first 52 colours, "(n)" after them) with the number of
// pixels when more than one. A picture the same as the one before is "=".
#ifndef TESTS_CONFORMANCE_PICTURES_H
#define TESTS_CONFORMANCE_PICTURES_H

#include "conformance.h"

#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

typedef std::vector<DWORD> Picture;  // 0x00RRGGBB, top row first

inline Picture Snapshot(const Surface& s) {
  BITMAPINFO info;
  memset(&info, 0, sizeof info);
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = s.width;
  info.bmiHeader.biHeight = -s.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  Picture pixels(size_t(s.width) * s.height);
  GetDIBits(s.dc, s.bitmap, 0, s.height, &pixels[0], &info, DIB_RGB_COLORS);
  for (size_t i = 0; i < pixels.size(); i++) pixels[i] &= 0x00FFFFFF;
  return pixels;
}

// The colours of a case, numbered in the order met.
struct Colors {
  std::vector<DWORD> list;
  int IndexOf(DWORD pixel) {
    for (size_t i = 0; i < list.size(); i++)
      if (list[i] == pixel) return int(i);
    list.push_back(pixel);
    return int(list.size() - 1);
  }
  void Add(const Picture& picture) {
    for (size_t i = 0; i < picture.size(); i++) IndexOf(picture[i]);
  }
  std::string Line() const {
    std::string line = "colors";
    char hex[16];
    for (size_t i = 0; i < list.size(); i++) {
      sprintf(hex, " %06lx", (unsigned long)list[i]);
      line += hex;
    }
    return line;
  }
};

inline void AppendRun(std::string* out, int color, int count) {
  char text[32];
  if (color < 26)
    text[0] = char('a' + color), text[1] = 0;
  else if (color < 52)
    text[0] = char('A' + color - 26), text[1] = 0;
  else
    sprintf(text, "(%d)", color);
  *out += text;
  if (count > 1) {
    sprintf(text, "%d", count);
    *out += text;
  }
}

// One picture as a line; before is the picture drawn before it, or empty.
inline std::string PictureLine(Colors& colors, const Picture& picture, const Picture& before, int width) {
  if (picture == before) return "=";
  std::string line;
  int height = int(picture.size()) / width;
  for (int y = 0; y < height; y++) {
    const DWORD* row = &picture[size_t(y) * width];
    if (y) line += '/';
    if (!before.empty() && std::equal(row, row + width, &before[size_t(y) * width])) {
      line += '=';
      continue;
    }
    if (y && std::equal(row, row + width, row - width)) {
      line += '^';
      continue;
    }
    for (int x = 0; x < width;) {
      int end = x + 1;
      while (end < width && row[end] == row[x]) end++;
      AppendRun(&line, colors.IndexOf(row[x]), end - x);
      x = end;
    }
  }
  return line;
}

#endif
