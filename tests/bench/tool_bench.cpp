// Speed of one mouse move of the canvas tools, each beside a memcpy of the
// view's bytes measured in the same run (see interleaved.h). Each runs with
// the program's default view, 729 x 457 (the canvas of a 1024 x 768
// screen), and with a 1920 x 1080 view.
//
// A figure-preview move draws the figure twice into the surface in the
// not-xor mode and copies the view to the screen once (ShowView); a pointer
// move draws the four crosshair lines with a dotted pen in the xor mode
// around the same copy, making and deleting its pen. The user's figure is
// what a user drags on a big image: a 3000 x 3000 ellipse with a hatch brush
// and a 5-pixel pen, in a 1920 x 1080 view; beside its ratio stands the
// share of a 60 Hz frame (16.7 ms) that one move takes.
#include <benchmark/benchmark.h>

#include <windows.h>

#include "interleaved.h"

#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace {

const int kSide = 4096;
const int kMargin = 10;

struct View {
  int width, height;
};

View ViewOf(const benchmark::State& state) { return {int(state.range(0)), int(state.range(1))}; }

// An image surface as the canvas keeps it: a memory DC holding a bitmap
// compatible with the screen, a solid black pen and a solid white brush.
struct Surface {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, kSide, kSide);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HBRUSH brush = CreateSolidBrush(RGB(255, 255, 255));
  Surface() {
    SelectObject(dc, bitmap);
    SelectObject(dc, pen);
    SelectObject(dc, brush);
    PatBlt(dc, 0, 0, kSide, kSide, WHITENESS);
  }
};

Surface& Image() {
  static Surface surface;
  return surface;
}

// A shown window whose client area holds the view and its margins.
HWND ViewWindow(View view) {
  static std::map<std::pair<int, int>, HWND> windows;
  HWND& window = windows[{view.width, view.height}];
  if (window) return window;
  static bool registered = [] {
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "ToolBenchView";
    return RegisterClassExA(&windowClass) != 0;
  }();
  (void)registered;
  window = CreateWindowExA(0, "ToolBenchView", "", WS_POPUP | WS_VISIBLE, 0, 0, view.width + 2 * kMargin,
                           view.height + 2 * kMargin, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  UpdateWindow(window);
  return window;
}

// What ShowView does: the view copied into the window's DC at the margin.
void ShowView(HWND window, View view, int scrollX, int scrollY) {
  HDC dc = GetDC(window);
  BitBlt(dc, kMargin, kMargin, view.width, view.height, Image().dc, scrollX, scrollY, SRCCOPY);
  ReleaseDC(window, dc);
}

// Times the move and a memcpy of the view's bytes, once each per iteration.
template <typename Move>
void MeasureAgainstViewCopy(benchmark::State& state, View view, Move move) {
  const size_t bytes = size_t(view.width) * view.height * 4;
  std::vector<uint8_t> from(bytes, 5), to(bytes);
  bench::Interleave(state, "memcpy", move, [&] {
    return bench::TimeOf([&] {
      std::memcpy(to.data(), from.data(), bytes);
      benchmark::DoNotOptimize(to.data());
    });
  });
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

// A rectangle, ellipse or circle drag: a 2000 x 2000 filled ellipse. The
// brush has a colour: the first brush, white, leaves every pixel as it is in
// the not-xor mode, and the rasterizer skips such spans.
void BM_FigurePreviewMove(benchmark::State& state) {
  View view = ViewOf(state);
  HWND window = ViewWindow(view);
  HDC surface = Image().dc;
  HBRUSH brush = CreateSolidBrush(RGB(10, 200, 30));
  HGDIOBJ first = SelectObject(surface, brush);
  SetROP2(surface, R2_NOTXORPEN);
  MeasureAgainstViewCopy(state, view, [&] {
    Ellipse(surface, 0, 0, 2000, 2000);
    ShowView(window, view, 0, 0);
    Ellipse(surface, 0, 0, 2000, 2000);
  });
  SetROP2(surface, R2_COPYPEN);
  SelectObject(surface, first);
  DeleteObject(brush);
}

// The user's figure: hatched, with a wide pen, as the pen and brush dialog
// makes them.
void BM_UserFigureMove(benchmark::State& state) {
  View view = ViewOf(state);
  HWND window = ViewWindow(view);
  HDC surface = Image().dc;
  HBRUSH brush = CreateHatchBrush(HS_DIAGCROSS, RGB(10, 200, 30));
  HPEN pen = CreatePen(PS_SOLID, 5, RGB(200, 20, 20));
  HGDIOBJ firstBrush = SelectObject(surface, brush);
  HGDIOBJ firstPen = SelectObject(surface, pen);
  SetROP2(surface, R2_NOTXORPEN);
  MeasureAgainstViewCopy(state, view, [&] {
    Ellipse(surface, 100, 100, 3100, 3100);
    ShowView(window, view, 0, 0);
    Ellipse(surface, 100, 100, 3100, 3100);
  });
  state.counters["frame_share"] = state.counters["ms"] / (1000.0 / 60.0);
  SetROP2(surface, R2_COPYPEN);
  SelectObject(surface, firstPen);
  SelectObject(surface, firstBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

// A pointer move inside a 4096 x 4096 image, the view scrolled to the point.
void BM_CrosshairMove(benchmark::State& state) {
  View view = ViewOf(state);
  HWND window = ViewWindow(view);
  HDC surface = Image().dc;
  const int x = 2500, y = 2000;
  auto crosshair = [&] {
    MoveToEx(surface, 0, y, nullptr);
    LineTo(surface, kSide, y);
    MoveToEx(surface, x, 0, nullptr);
    LineTo(surface, x, kSide);
  };
  MeasureAgainstViewCopy(state, view, [&] {
    HPEN pen = CreatePen(PS_DOT, 1, RGB(0, 0, 255));
    SetROP2(surface, R2_XORPEN);
    HGDIOBJ current = SelectObject(surface, pen);
    crosshair();
    ShowView(window, view, 2000, 1500);
    SetROP2(surface, R2_XORPEN);
    crosshair();
    SetROP2(surface, R2_COPYPEN);
    SelectObject(surface, current);
    DeleteObject(pen);
  });
}

}  // namespace

BENCHMARK(BM_FigurePreviewMove)->Args({729, 457})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UserFigureMove)->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrosshairMove)->Args({729, 457})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
