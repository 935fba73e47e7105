// What every conformance program shares: a small colour memory DC prefilled
// with a marker, and printing its pixels as rows of letters. Only the public
// Win32 API is used, so the same source builds against the layer and against
// the real gdi32, and the two outputs can be compared line by line.
#ifndef TESTS_CONFORMANCE_CONFORMANCE_H
#define TESTS_CONFORMANCE_CONFORMANCE_H

#include <windows.h>

#include <stdio.h>

#include <initializer_list>

// Colours a case draws with, and the letters they print as.
const COLORREF kMarker = RGB(0xCC, 0xCC, 0xCC);
const COLORREF kPen = RGB(255, 0, 0);
const COLORREF kBrush = RGB(0, 0, 255);
const COLORREF kGap = RGB(0, 255, 0);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);

inline char LetterOf(COLORREF color) {
  switch (color) {
    case RGB(0xCC, 0xCC, 0xCC): return '.';
    case RGB(255, 0, 0): return '#';
    case RGB(0, 0, 255): return 'o';
    case RGB(0, 255, 0): return '-';
    case RGB(0, 0, 0): return '0';
    case RGB(255, 255, 255): return 'w';
    case RGB(0xCC, 0xCC, 0x33): return 'x';  // the marker under R2_XORPEN with kBrush
    case RGB(255, 0, 255): return 'm';        // kPen and kBrush both xored over black
    default: return '?';
  }
}

// A width x height colour bitmap in a memory DC. A bitmap compatible with
// the memory DC itself would be monochrome on Win32, so it is made
// compatible with the screen.
struct Surface {
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ placeholder;
  int width, height;

  Surface(int w, int h) : width(w), height(h) {
    HDC screen = GetDC(NULL);
    dc = CreateCompatibleDC(screen);
    bitmap = CreateCompatibleBitmap(screen, w, h);
    ReleaseDC(NULL, screen);
    placeholder = SelectObject(dc, bitmap);
    Clear(kMarker);
  }
  ~Surface() {
    SelectObject(dc, placeholder);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  void Clear(COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    HGDIOBJ old = SelectObject(dc, brush);
    PatBlt(dc, 0, 0, width, height, PATCOPY);
    SelectObject(dc, old);
    DeleteObject(brush);
  }
  // "== name" and then the pixels, one row of letters per line.
  void Print(const char* name) const {
    printf("== %s\n", name);
    char row[512];
    for (int y = 0; y < height; y++) {
      int x = 0;
      for (; x < width && x < int(sizeof row) - 1; x++) row[x] = LetterOf(GetPixel(dc, x, y));
      row[x] = 0;
      printf("%s\n", row);
    }
  }

 private:
  Surface(const Surface&);
  Surface& operator=(const Surface&);
};

// A pen and brush selected for the life of a scope, then deleted.
struct Tools {
  HDC dc;
  HPEN pen;
  HBRUSH brush;
  HGDIOBJ oldPen, oldBrush;
  Tools(HDC d, HPEN p, HBRUSH b) : dc(d), pen(p), brush(b) {
    oldPen = SelectObject(dc, pen);
    oldBrush = SelectObject(dc, brush);
  }
  ~Tools() {
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
  }

 private:
  Tools(const Tools&);
  Tools& operator=(const Tools&);
};

inline const char* StyleName(int style) {
  switch (style) {
    case PS_SOLID: return "solid";
    case PS_DASH: return "dash";
    case PS_DOT: return "dot";
    case PS_DASHDOT: return "dashdot";
    case PS_DASHDOTDOT: return "dashdotdot";
    case PS_NULL: return "null";
    case PS_INSIDEFRAME: return "insideframe";
    default: return "?";
  }
}

#endif
