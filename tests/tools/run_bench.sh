#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them once. Each benchmark stands
# beside a reference measured in the same run, repetition by repetition
# (memset or memcpy of the same bytes, another decoder, Pillow), so the
# ratios can be read straight off the output; nothing here is a pass/fail
# timing. The blocks at the end print each ratio beside its target.
# BENCH_HUGE_PAGES=off runs everything without transparent huge pages.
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

echo "Colour tables: the conversion an indexed save makes (size query, buffer, pixel read), 4096 x 4096"
ratios <<'TABLE'
SaveConversionBench/8bpp_photo/iterations:7 | x_pillow | <= 0.35 | 8-bit conversion of the photo / Pillow fast-octree quantize + remap
SaveConversionBench/8bpp_photo/iterations:7 | psnr_db | >= 40.5 | 8-bit PSNR of the photo in dB
SaveConversionBench/8bpp_photo/iterations:7 | pillow_psnr_db | - | Pillow fast-octree 8-bit PSNR of the photo in dB
SaveConversionBench/8bpp_photo/iterations:7 | liq_psnr_db | - | libimagequant's 256 colours, mapped without dither, PSNR in dB
SaveConversionBench/4bpp_photo/iterations:7 | x_pillow | - | 4-bit conversion of the photo / Pillow quantize to 16 + remap
SaveConversionBench/4bpp_photo/iterations:7 | psnr_db | >= liq_psnr_db | 4-bit PSNR of the photo in dB, against libimagequant's
SaveConversionBench/4bpp_photo/iterations:7 | pillow_psnr_db | - | Pillow fast-octree 4-bit PSNR of the photo in dB
SaveConversionBench/8bpp_rle_photo/iterations:7 | x_pillow | - | 8-bit RLE conversion of the photo / Pillow quantize + remap
SaveConversionBench/4bpp_rle_photo/iterations:7 | x_pillow | - | 4-bit RLE conversion of the photo / Pillow quantize to 16 + remap
SaveConversionBench/1bpp_drawing/iterations:7 | x_memcpy | - | 1-bit conversion of the drawing / memcpy of its pixels
SaveConversionBench/1bpp_picture/iterations:7 | x_memcpy | - | 1-bit conversion of the gradient picture / memcpy of its pixels
SaveConversionBench/8bpp_drawing/iterations:7 | x_memcpy | - | 8-bit conversion of the drawing / memcpy of its pixels
SaveConversionBench/8bpp_rle_drawing/iterations:7 | x_memcpy | - | 8-bit RLE conversion of the drawing / memcpy of its pixels
GetDIBitsBench/24bpp/min_time:0.200 | x_memcpy | <= 2.0 | 24-bit pixel read into a buffer in use / memcpy of the same bytes
GetDIBitsBench/32bpp/min_time:0.200 | x_memcpy | - | 32-bit pixel read into a buffer in use / memcpy of the same bytes
GetDIBitsBench/16bpp_565/min_time:0.200 | x_memcpy | - | 16-bit 5-6-5 pixel read into a buffer in use / memcpy of the same bytes
TABLE

echo "Save as, file written, 4096 x 4096, after a one-pixel edit: / write() of the same bytes, / Pillow writing that format"
ratios <<'TABLE'
SaveAsBench/1bpp_photo/iterations:11 | x_write | - | 1-bit Save as of the photo / write() of its bytes
SaveAsBench/1bpp_vs_pillow_photo/iterations:11 | x_pillow | <= 0.8 | 1-bit Save as of the photo / Pillow's
SaveAsBench/1bpp_drawing/iterations:11 | x_write | - | 1-bit Save as of the drawing / write() of its bytes
SaveAsBench/1bpp_vs_pillow_drawing/iterations:11 | x_pillow | - | 1-bit Save as of the drawing / Pillow's
SaveAsBench/4bpp_photo/iterations:11 | x_write | - | 4-bit Save as of the photo / write() of its bytes
SaveAsBench/4bpp_drawing/iterations:11 | x_write | - | 4-bit Save as of the drawing / write() of its bytes
SaveAsBench/4bpp_rle_photo/iterations:11 | x_write | - | 4-bit RLE Save as of the photo / write() of its bytes
SaveAsBench/4bpp_rle_drawing/iterations:11 | x_write | - | 4-bit RLE Save as of the drawing / write() of its bytes
SaveAsBench/8bpp_photo/iterations:11 | x_write | - | 8-bit Save as of the photo / write() of its bytes
SaveAsBench/8bpp_vs_pillow_photo/iterations:11 | x_pillow | - | 8-bit Save as of the photo / Pillow's
SaveAsBench/8bpp_drawing/iterations:11 | x_write | - | 8-bit Save as of the drawing / write() of its bytes
SaveAsBench/8bpp_vs_pillow_drawing/iterations:11 | x_pillow | - | 8-bit Save as of the drawing / Pillow's
SaveAsBench/8bpp_rle_photo/iterations:11 | x_write | - | 8-bit RLE Save as of the photo / write() of its bytes
SaveAsBench/8bpp_rle_drawing/iterations:11 | x_write | - | 8-bit RLE Save as of the drawing / write() of its bytes
SaveAsBench/16bpp_photo/iterations:11 | x_write | <= 1.6 | 16-bit 5-5-5 Save as of the photo / write() of its bytes
SaveAsBench/16bpp_drawing/iterations:11 | x_write | <= 1.6 | 16-bit 5-5-5 Save as of the drawing / write() of its bytes
SaveAsBench/16bpp_565_photo/iterations:11 | x_write | <= 1.6 | 16-bit 5-6-5 Save as of the photo / write() of its bytes
SaveAsBench/16bpp_565_drawing/iterations:11 | x_write | <= 1.6 | 16-bit 5-6-5 Save as of the drawing / write() of its bytes
SaveAsBench/24bpp_photo/iterations:11 | x_write | <= 1.6 | 24-bit Save as of the photo / write() of its bytes
SaveAsBench/24bpp_vs_pillow_photo/iterations:11 | x_pillow | - | 24-bit Save as of the photo / Pillow's
SaveAsBench/24bpp_drawing/iterations:11 | x_write | <= 1.6 | 24-bit Save as of the drawing / write() of its bytes
SaveAsBench/24bpp_vs_pillow_drawing/iterations:11 | x_pillow | - | 24-bit Save as of the drawing / Pillow's
SaveAsBench/32bpp_photo/iterations:11 | x_write | <= 1.6 | 32-bit Save as of the photo / write() of its bytes
SaveAsBench/32bpp_vs_pillow_photo/iterations:11 | x_pillow | - | 32-bit Save as of the photo / Pillow's
SaveAsBench/32bpp_drawing/iterations:11 | x_write | <= 1.6 | 32-bit Save as of the drawing / write() of its bytes
SaveAsBench/32bpp_vs_pillow_drawing/iterations:11 | x_pillow | - | 32-bit Save as of the drawing / Pillow's
SaveAsBench/32bpp_bitfields_photo/iterations:11 | x_write | <= 1.6 | 32-bit bit fields Save as of the photo / write() of its bytes
SaveAsBench/32bpp_bitfields_drawing/iterations:11 | x_write | <= 1.6 | 32-bit bit fields Save as of the drawing / write() of its bytes
TABLE

echo "Tools: one mouse move / memcpy of the view's bytes"
ratios <<'TABLE'
BM_FigurePreviewMove/729/457 | x_memcpy | - | 2000 x 2000 ellipse preview, default view 729 x 457
BM_FigurePreviewMove/1920/1080 | x_memcpy | - | 2000 x 2000 ellipse preview, view 1920 x 1080
BM_UserFigureMove/1920/1080 | x_memcpy | - | 3000 x 3000 hatched ellipse, 5-pixel pen, view 1920 x 1080
BM_UserFigureMove/1920/1080 | ms | - | the same move in ms
BM_UserFigureMove/1920/1080 | frame_share | - | the same move as a share of a 16.7 ms frame
BM_CrosshairMove/729/457 | x_memcpy | - | crosshair, default view 729 x 457
BM_CrosshairMove/1920/1080 | x_memcpy | - | crosshair, view 1920 x 1080
TABLE

# ---- Loading BMP files: LoadImageA from a file beside the floor (read() of
# the file and one write pass of a bitmap, in memory already faulted in),
# stb_image (4 channels) and Pillow, in interleaved rounds; its own
# executable prints each ratio with its target.
cmake --build "$build" -j"$jobs" --target load_bench >"$build.build-load.log" 2>&1 ||
  { tail -50 "$build.build-load.log"; exit 1; }
PLATFORM_BACKEND=headless PILLOW_PYTHON="${PILLOW_PYTHON:-/usr/bin/python3}" "$build/tests/load_bench" \
  --benchmark_counters_tabular=true
