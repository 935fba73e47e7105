#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them once, briefly. Each
# benchmark stands beside a reference measured in the same run (memset or
# memcpy of the same bytes, or another decoder), so the ratios can be read
# straight off the output; nothing here is a pass/fail timing.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BENCH_BUILD_DIR:-$root/build-bench}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DGRAVOLIN_BENCH=ON >"$build.configure.log" 2>&1 ||
  { cat "$build.configure.log"; exit 1; }
cmake --build "$build" -j"$(nproc)" --target gravolin_bench >"$build.build.log" 2>&1 ||
  { tail -50 "$build.build.log"; exit 1; }
PLATFORM_BACKEND=headless "$build/tests/gravolin_bench" --benchmark_min_time=0.05 --benchmark_counters_tabular=true

# ---- Loading BMP files: LoadImageA from a file beside reading the whole file
# into fresh memory, stb_image (4 channels) and Pillow, in interleaved rounds;
# its own executable prints each ratio with its target.
cmake --build "$build" -j"$(nproc)" --target load_bench >"$build.build-load.log" 2>&1 ||
  { tail -50 "$build.build-load.log"; exit 1; }
PLATFORM_BACKEND=headless PILLOW_PYTHON="${PILLOW_PYTHON:-/usr/bin/python3}" "$build/tests/load_bench" \
  --benchmark_counters_tabular=true
