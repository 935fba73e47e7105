#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them once. Each benchmark stands
# beside a reference measured in the same run, repetition by repetition
# (memset or memcpy of the same bytes, another decoder, Pillow), so the
# ratios can be read straight off the output; nothing here is a pass/fail
# timing. The blocks at the end print each ratio beside its target.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BENCH_BUILD_DIR:-$root/build-bench}
jobs=${BENCH_JOBS:-$(nproc)}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DGRAVOLIN_BENCH=ON >"$build.configure.log" 2>&1 ||
  { cat "$build.configure.log"; exit 1; }
cmake --build "$build" -j"$jobs" --target gravolin_bench >"$build.build.log" 2>&1 ||
  { tail -50 "$build.build.log"; exit 1; }
results=$build/bench-results.json
PLATFORM_BACKEND=headless "$build/tests/gravolin_bench" --benchmark_min_time=0.05 --benchmark_counters_tabular=true \
  --benchmark_out="$results" --benchmark_out_format=json

ratios() { /usr/bin/python3 "$root/tests/tools/bench_ratios.py" "$results"; }

echo "Saving: the conversion a save makes (size query, buffer, pixel read), 4096 x 4096"
ratios <<'TABLE'
SaveConversionBench/8bpp_photo/iterations:7 | x_pillow | <= 1.0 | 8-bit save of the photo / Pillow fast-octree quantize + remap
SaveConversionBench/8bpp_photo/iterations:7 | psnr_db | >= 40.3 | 8-bit PSNR of the photo in dB (before these changes: 40.31)
SaveConversionBench/8bpp_photo/iterations:7 | pillow_psnr_db | - | Pillow's fast-octree PSNR of the photo in dB
SaveFileBench/iterations:7 | x_pillow | - | 8-bit Save as of the photo, file written / Pillow quantize + BMP save
SaveConversionBench/8bpp_rle_photo/iterations:7 | x_pillow | - | 8-bit RLE save of the photo / Pillow quantize + remap
SaveConversionBench/4bpp_photo/iterations:7 | x_pillow | - | 4-bit save of the photo / Pillow quantize to 16 + remap
SaveConversionBench/4bpp_photo/iterations:7 | psnr_db | - | 4-bit PSNR of the photo in dB
SaveConversionBench/4bpp_photo/iterations:7 | pillow_psnr_db | - | Pillow's 16-colour PSNR of the photo in dB
SaveConversionBench/4bpp_rle_photo/iterations:7 | x_pillow | - | 4-bit RLE save of the photo / Pillow quantize to 16 + remap
SaveConversionBench/8bpp_drawing/iterations:7 | x_memcpy | - | 8-bit save of a drawing / memcpy of its 32-bit pixels
SaveConversionBench/8bpp_picture/iterations:7 | x_memcpy | - | 8-bit save of the gradient picture / memcpy of its pixels
SaveConversionBench/8bpp_rle_drawing/iterations:7 | x_memcpy | - | 8-bit RLE save of a drawing / memcpy of its pixels
GetDIBitsBench/24bpp/min_time:0.200 | x_memcpy | <= 2.0 | 24-bit GetDIBits / memcpy of the same bytes
GetDIBitsBench/32bpp/min_time:0.200 | x_memcpy | - | 32-bit GetDIBits / memcpy of the same bytes
GetDIBitsBench/16bpp_565/min_time:0.200 | x_memcpy | - | 16-bit 5-6-5 GetDIBits / memcpy of the same bytes
TABLE

echo "Tools: one mouse move / memcpy of the view's bytes"
ratios <<'TABLE'
BM_FigurePreviewMove/729/457 | x_memcpy | - | 2000 x 2000 ellipse preview, default view 729 x 457
BM_FigurePreviewMove/1920/1080 | x_memcpy | - | 2000 x 2000 ellipse preview, view 1920 x 1080
BM_CrosshairMove/729/457 | x_memcpy | - | crosshair, default view 729 x 457
BM_CrosshairMove/1920/1080 | x_memcpy | - | crosshair, view 1920 x 1080
TABLE

# ---- Loading BMP files: LoadImageA from a file beside reading the whole file
# into fresh memory, stb_image (4 channels) and Pillow, in interleaved rounds;
# its own executable prints each ratio with its target.
cmake --build "$build" -j"$jobs" --target load_bench >"$build.build-load.log" 2>&1 ||
  { tail -50 "$build.build-load.log"; exit 1; }
PLATFORM_BACKEND=headless PILLOW_PYTHON="${PILLOW_PYTHON:-/usr/bin/python3}" "$build/tests/load_bench" \
  --benchmark_counters_tabular=true
