// Speed of the rasterizer's main paths, each beside a reference measured in
// the same run on the same number of bytes (memset for fills and lines,
// memcpy for blits). The "x_memset" and "x_memcpy" counters are the median
// over interleaved repetitions of the time taken relative to the reference:
// 1.0 is as fast as memset/memcpy.
#include <benchmark/benchmark.h>

#include <windows.h>

#include "gdi_internal.h"
#include "interleaved.h"

#include <cstring>
#include <vector>

namespace {

const int kSide = 4096;

struct Surface {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap;
  HGDIOBJ placeholder;
  Surface(int width, int height) {
    bitmap = CreateCompatibleBitmap(dc, width, height);
    placeholder = SelectObject(dc, bitmap);
  }
  ~Surface() {
    SelectObject(dc, placeholder);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  gdi::PixelBuffer& Pixels() { return gdi::LookupBitmap(bitmap)->pixels; }
};

Surface& Big() {
  static Surface surface(kSide, kSide);
  return surface;
}

// Times work and then reference once per iteration; name is the reference's.
template <typename Work, typename Reference>
void Measure(benchmark::State& state, const char* name, int64_t bytes, Work work, Reference reference) {
  bench::Interleave(state, name, work, [&] { return bench::TimeOf(reference); });
  state.SetBytesProcessed(state.iterations() * bytes);
}

enum Brush { kSolid, kHatch };
enum Figure { kRectangle, kEllipse };

// Pixels a figure covers, counted once by drawing it on a cleared surface.
int64_t CoveredPixels(Figure figure, int penWidth) {
  Surface& s = Big();
  std::fill(s.Pixels().begin(), s.Pixels().end(), 0u);
  HBRUSH brush = CreateSolidBrush(RGB(1, 1, 1));
  HPEN pen = CreatePen(PS_SOLID, penWidth, RGB(255, 255, 255));
  HGDIOBJ old = SelectObject(s.dc, brush), oldPen = SelectObject(s.dc, pen);
  SetROP2(s.dc, R2_COPYPEN);
  if (figure == kRectangle)
    Rectangle(s.dc, 0, 0, kSide, kSide);
  else
    Ellipse(s.dc, 0, 0, kSide, kSide);
  DeleteObject(SelectObject(s.dc, old));
  DeleteObject(SelectObject(s.dc, oldPen));
  int64_t count = 0;
  for (uint32_t pixel : s.Pixels()) count += pixel != 0;
  return count;
}

void FilledFigure(benchmark::State& state, Figure figure, Brush kind, int mode, int penWidth = 1) {
  Surface& s = Big();
  const int64_t bytes = CoveredPixels(figure, penWidth) * 4;
  std::vector<uint8_t> reference(static_cast<size_t>(bytes));
  HBRUSH brush = kind == kSolid ? CreateSolidBrush(RGB(10, 200, 30)) : CreateHatchBrush(HS_DIAGCROSS, RGB(10, 200, 30));
  HPEN pen = CreatePen(PS_SOLID, penWidth, RGB(200, 0, 0));
  HGDIOBJ oldBrush = SelectObject(s.dc, brush), oldPen = SelectObject(s.dc, pen);
  SetROP2(s.dc, mode);
  int round = 0;
  Measure(state, "memset", bytes,
          [&] {
            if (figure == kRectangle)
              Rectangle(s.dc, 0, 0, kSide, kSide);
            else
              Ellipse(s.dc, 0, 0, kSide, kSide);
          },
          [&] {
            std::memset(reference.data(), round++ & 0xFF, reference.size());
            benchmark::DoNotOptimize(reference.data());
          });
  SetROP2(s.dc, R2_COPYPEN);
  SelectObject(s.dc, oldBrush);
  SelectObject(s.dc, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
}

void BM_RectangleSolidCopy(benchmark::State& state) { FilledFigure(state, kRectangle, kSolid, R2_COPYPEN); }
void BM_RectangleSolidNotXor(benchmark::State& state) { FilledFigure(state, kRectangle, kSolid, R2_NOTXORPEN); }
void BM_RectangleHatchCopy(benchmark::State& state) { FilledFigure(state, kRectangle, kHatch, R2_COPYPEN); }
void BM_RectangleHatchNotXor(benchmark::State& state) { FilledFigure(state, kRectangle, kHatch, R2_NOTXORPEN); }
void BM_EllipseSolidCopy(benchmark::State& state) { FilledFigure(state, kEllipse, kSolid, R2_COPYPEN); }
void BM_EllipseSolidNotXor(benchmark::State& state) { FilledFigure(state, kEllipse, kSolid, R2_NOTXORPEN); }
void BM_EllipseHatchCopy(benchmark::State& state) { FilledFigure(state, kEllipse, kHatch, R2_COPYPEN); }
void BM_EllipseHatchNotXor(benchmark::State& state) { FilledFigure(state, kEllipse, kHatch, R2_NOTXORPEN); }
// A wide pen's ring, its dots and bands worked out row by row: state.range(0) is the width.
void BM_EllipseWidePenCopy(benchmark::State& state) {
  FilledFigure(state, kEllipse, kSolid, R2_COPYPEN, int(state.range(0)));
}

// Many small not-xor ellipses spread over the big surface: each short row is
// a cache and page miss, so the time is memory latency, far above a memset of
// the same bytes; it shows that reading ahead across gaps, which the large
// figures gain from, costs such sparse figures nothing.
void BM_SmallEllipsesNotXor(benchmark::State& state) {
  Surface& s = Big();
  const int kSize = 48, kStep = 256;
  auto drawAll = [&] {
    for (int y = 0; y + kSize <= kSide; y += kStep)
      for (int x = 0; x + kSize <= kSide; x += kStep) Ellipse(s.dc, x, y, x + kSize, y + kSize);
  };
  std::fill(s.Pixels().begin(), s.Pixels().end(), 0u);
  HBRUSH brush = CreateSolidBrush(RGB(10, 200, 30));
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(200, 0, 0));
  HGDIOBJ oldBrush = SelectObject(s.dc, brush), oldPen = SelectObject(s.dc, pen);
  drawAll();
  int64_t covered = 0;
  for (uint32_t pixel : s.Pixels()) covered += pixel != 0;
  std::vector<uint8_t> reference(size_t(covered) * 4);
  SetROP2(s.dc, R2_NOTXORPEN);
  Measure(state, "memset", covered * 4, drawAll, [&] {
    std::memset(reference.data(), 7, reference.size());
    benchmark::DoNotOptimize(reference.data());
  });
  SetROP2(s.dc, R2_COPYPEN);
  SelectObject(s.dc, oldBrush);
  SelectObject(s.dc, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
}

// Long lines across the whole surface: state.range(0) picks the direction.
void BM_LongLine(benchmark::State& state) {
  Surface& s = Big();
  const POINT ends[][2] = {{{0, 2000}, {kSide, 2000}}, {{2000, 0}, {2000, kSide}}, {{0, 0}, {kSide, kSide}},
                           {{0, kSide - 1}, {kSide, 1000}}};
  const POINT* line = ends[state.range(0)];
  HPEN pen = CreatePen(state.range(1) ? PS_DASHDOT : PS_SOLID, 1, RGB(200, 0, 0));
  HGDIOBJ old = SelectObject(s.dc, pen);
  std::vector<uint8_t> reference(kSide * 4);
  Measure(state, "memset", kSide * 4,
          [&] {
            MoveToEx(s.dc, line[0].x, line[0].y, nullptr);
            LineTo(s.dc, line[1].x, line[1].y);
          },
          [&] {
            std::memset(reference.data(), 7, reference.size());
            benchmark::DoNotOptimize(reference.data());
          });
  SelectObject(s.dc, old);
  DeleteObject(pen);
}

// A dotted ellipse outline with no fill, over the whole surface: the rim's
// pixels are ordered round the centre by cross products, so the pattern's
// phase costs no trigonometric call per pixel. The reference sets the same
// number of bytes as the rim covers.
void BM_DashedEllipseOutline(benchmark::State& state) {
  Surface& s = Big();
  std::fill(s.Pixels().begin(), s.Pixels().end(), 0u);
  HPEN pen = CreatePen(PS_DOT, 1, RGB(200, 0, 0));
  HGDIOBJ oldPen = SelectObject(s.dc, pen), oldBrush = SelectObject(s.dc, GetStockObject(NULL_BRUSH));
  SetBkMode(s.dc, OPAQUE);
  SetBkColor(s.dc, RGB(0, 0, 200));
  Ellipse(s.dc, 0, 0, kSide, kSide);
  int64_t rim = 0;
  for (uint32_t pixel : s.Pixels()) rim += pixel != 0;
  std::vector<uint8_t> reference(size_t(rim) * 4);
  Measure(state, "memset", rim * 4, [&] { Ellipse(s.dc, 0, 0, kSide, kSide); },
          [&] {
            std::memset(reference.data(), 7, reference.size());
            benchmark::DoNotOptimize(reference.data());
          });
  SelectObject(s.dc, oldBrush);
  SelectObject(s.dc, oldPen);
  DeleteObject(pen);
}

// Short horizontal strokes, as a pencil dragged sideways makes: each is one
// run of pixels, not a pixel at a time. state.range(0) picks a dashed pen.
void BM_HorizontalStrokes(benchmark::State& state) {
  Surface& s = Big();
  const int kStrokes = 1024, kLength = 64;
  HPEN pen = CreatePen(state.range(0) ? PS_DOT : PS_SOLID, 1, RGB(200, 0, 0));
  HGDIOBJ old = SelectObject(s.dc, pen);
  std::vector<uint8_t> reference(size_t(kStrokes) * kLength * 4);
  Measure(state, "memset", int64_t(reference.size()),
          [&] {
            for (int i = 0; i < kStrokes; i++) {
              MoveToEx(s.dc, (i * 37) % (kSide - kLength), (i * 11) % kSide, nullptr);
              LineTo(s.dc, (i * 37) % (kSide - kLength) + kLength, (i * 11) % kSide);
            }
          },
          [&] {
            std::memset(reference.data(), 7, reference.size());
            benchmark::DoNotOptimize(reference.data());
          });
  SelectObject(s.dc, old);
  DeleteObject(pen);
}

// The canvas's paint: a 1920x1080 view of the big surface copied into a
// window's pixels through a window DC.
void BM_BlitView(benchmark::State& state) {
  Surface& s = Big();
  const int width = 1920, height = 1080;
  std::vector<uint32_t> window(size_t(width) * height);
  HDC target = gdi::CreateTargetDC(window.data(), width, height, width, 0, 0, nullptr, 0, nullptr);
  std::vector<uint32_t> from(window.size(), 5), to(window.size());
  Measure(state, "memcpy", int64_t(window.size()) * 4,
          [&] { BitBlt(target, 0, 0, width, height, s.dc, 1000, 1500, SRCCOPY); },
          [&] {
            std::memcpy(to.data(), from.data(), to.size() * 4);
            benchmark::DoNotOptimize(to.data());
          });
  gdi::DeleteTargetDC(target);
}

}  // namespace

BENCHMARK(BM_RectangleSolidCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RectangleSolidNotXor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RectangleHatchCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RectangleHatchNotXor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EllipseSolidCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EllipseSolidNotXor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EllipseHatchCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EllipseHatchNotXor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EllipseWidePenCopy)->Arg(3)->Arg(9)->Arg(25)->ArgName("width")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmallEllipsesNotXor);
BENCHMARK(BM_LongLine)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->ArgNames({"direction", "dashed"});
BENCHMARK(BM_DashedEllipseOutline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HorizontalStrokes)->Arg(0)->Arg(1)->ArgName("dashed");
BENCHMARK(BM_BlitView)->Unit(benchmark::kMillisecond);
