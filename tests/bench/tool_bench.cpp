// Speed of one mouse move of the canvas tools, each beside a memcpy of the
// view's bytes measured in the same run. The "x_ref" counter is the time of
// the move relative to that memcpy.
//
// A figure-preview move draws the figure twice into the surface in the
// not-xor mode and copies the view to the screen once (ShowView); a pointer
// move draws the four crosshair lines with a dotted pen in the xor mode
// around the same copy, making and deleting its pen.
#include <benchmark/benchmark.h>

#include <windows.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace {

const int kSide = 4096;
const int kViewWidth = 1920, kViewHeight = 1080;
const int kMargin = 10;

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
HWND ViewWindow() {
  static HWND window = [] {
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "ToolBenchView";
    RegisterClassExA(&windowClass);
    HWND w = CreateWindowExA(0, "ToolBenchView", "", WS_POPUP | WS_VISIBLE, 0, 0, kViewWidth + 2 * kMargin,
                             kViewHeight + 2 * kMargin, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    UpdateWindow(w);
    return w;
  }();
  return window;
}

// What ShowView does: the view copied into the window's DC at the margin.
void ShowView(HWND window, int scrollX, int scrollY) {
  HDC dc = GetDC(window);
  BitBlt(dc, kMargin, kMargin, kViewWidth, kViewHeight, Image().dc, scrollX, scrollY, SRCCOPY);
  ReleaseDC(window, dc);
}

using Clock = std::chrono::steady_clock;

// Times the move and, outside the benchmark's own timing, a memcpy of the
// view's bytes, once per iteration.
template <typename Move>
void MeasureAgainstViewCopy(benchmark::State& state, Move move) {
  const size_t bytes = size_t(kViewWidth) * kViewHeight * 4;
  std::vector<uint8_t> from(bytes, 5), to(bytes);
  double ours = 0, reference = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    move();
    auto t1 = Clock::now();
    state.PauseTiming();
    auto r0 = Clock::now();
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    auto r1 = Clock::now();
    state.ResumeTiming();
    ours += std::chrono::duration<double>(t1 - t0).count();
    reference += std::chrono::duration<double>(r1 - r0).count();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
  state.counters["x_ref"] = reference > 0 ? ours / reference : 0;
}

// A rectangle, ellipse or circle drag: a 2000 x 2000 filled ellipse. The
// brush has a colour: the first brush, white, leaves every pixel as it is in
// the not-xor mode, and the rasterizer skips such spans.
void BM_FigurePreviewMove(benchmark::State& state) {
  HWND window = ViewWindow();
  HDC surface = Image().dc;
  HBRUSH brush = CreateSolidBrush(RGB(10, 200, 30));
  HGDIOBJ first = SelectObject(surface, brush);
  SetROP2(surface, R2_NOTXORPEN);
  MeasureAgainstViewCopy(state, [&] {
    Ellipse(surface, 0, 0, 2000, 2000);
    ShowView(window, 0, 0);
    Ellipse(surface, 0, 0, 2000, 2000);
  });
  SetROP2(surface, R2_COPYPEN);
  SelectObject(surface, first);
  DeleteObject(brush);
}

// A pointer move inside a 4096 x 4096 image, the view scrolled to the point.
void BM_CrosshairMove(benchmark::State& state) {
  HWND window = ViewWindow();
  HDC surface = Image().dc;
  const int x = 2500, y = 2000;
  auto crosshair = [&] {
    MoveToEx(surface, 0, y, nullptr);
    LineTo(surface, kSide, y);
    MoveToEx(surface, x, 0, nullptr);
    LineTo(surface, x, kSide);
  };
  MeasureAgainstViewCopy(state, [&] {
    HPEN pen = CreatePen(PS_DOT, 1, RGB(0, 0, 255));
    SetROP2(surface, R2_XORPEN);
    HGDIOBJ current = SelectObject(surface, pen);
    crosshair();
    ShowView(window, 2000, 1500);
    SetROP2(surface, R2_XORPEN);
    crosshair();
    SetROP2(surface, R2_COPYPEN);
    SelectObject(surface, current);
    DeleteObject(pen);
  });
}

}  // namespace

BENCHMARK(BM_FigurePreviewMove)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrosshairMove)->Unit(benchmark::kMillisecond);
