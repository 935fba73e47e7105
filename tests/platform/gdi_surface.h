// A tiny memory DC for the graphics conformance tables: a bitmap prefilled
// with a marker so any write outside a figure shows, and a way to read it
// back as rows of letters that a table can state.
#ifndef TESTS_PLATFORM_GDI_SURFACE_H
#define TESTS_PLATFORM_GDI_SURFACE_H

#include <windows.h>

#include <platform_test.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

constexpr uint32_t kMarker = 0x00CCCCCC;

// Pixels are 0x00RRGGBB in memory; COLORREFs are 0x00BBGGRR.
inline uint32_t PixelOf(COLORREF color) {
  return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

struct TestSurface {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ placeholder = nullptr;
  int width = 0, height = 0;

  TestSurface(int w, int h, uint32_t fill = kMarker) : width(w), height(h) {
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateCompatibleBitmap(dc, w, h);
    placeholder = SelectObject(dc, bitmap);
    Fill(fill);
  }
  ~TestSurface() {
    SelectObject(dc, placeholder);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  TestSurface(const TestSurface&) = delete;
  TestSurface& operator=(const TestSurface&) = delete;

  uint32_t* Bits() { return platform_test::BitmapPixels(bitmap); }
  uint32_t& At(int x, int y) { return Bits()[size_t(y) * width + x]; }
  void Fill(uint32_t pixel) { std::fill_n(Bits(), size_t(width) * height, pixel); }
  std::vector<uint32_t> Pixels() { return {Bits(), Bits() + size_t(width) * height}; }
  void SetPixels(const std::vector<uint32_t>& pixels) { std::copy(pixels.begin(), pixels.end(), Bits()); }

  // Rows of letters, one per pixel, from legend (pixel -> letter); '?' for
  // any pixel the legend does not name.
  std::vector<std::string> Picture(const std::map<uint32_t, char>& legend) {
    std::vector<std::string> rows;
    for (int y = 0; y < height; y++) {
      std::string row;
      for (int x = 0; x < width; x++) {
        auto found = legend.find(At(x, y));
        row += found == legend.end() ? '?' : found->second;
      }
      rows.push_back(row);
    }
    return rows;
  }

  // Sets pixels from rows of letters (letter -> pixel).
  void Paint(const std::vector<std::string>& rows, const std::map<char, uint32_t>& colors) {
    for (int y = 0; y < height && y < int(rows.size()); y++)
      for (int x = 0; x < width && x < int(rows[y].size()); x++) At(x, y) = colors.at(rows[y][x]);
  }
};

// A pen and a brush selected into a DC for a scope, then put back and deleted.
struct SelectedTools {
  HDC dc;
  HGDIOBJ pen, brush, oldPen, oldBrush;
  SelectedTools(HDC d, HPEN p, HBRUSH b)
      : dc(d), pen(p), brush(b), oldPen(SelectObject(d, p)), oldBrush(SelectObject(d, b)) {}
  ~SelectedTools() {
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
  }
  SelectedTools(const SelectedTools&) = delete;
  SelectedTools& operator=(const SelectedTools&) = delete;
};

// Joins picture rows so a failing comparison prints the whole figure.
inline std::string Show(const std::vector<std::string>& rows) {
  std::string text = "\n";
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

#endif
