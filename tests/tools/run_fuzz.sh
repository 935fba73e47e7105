#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, address and undefined sanitizers)
# in their own build folder and runs each for a bounded time, seeded with the
# generated test corpus, the BMP suite (tests/data/bmpsuite) and the kept
# regressions. A finding is copied to tests/fuzz/regressions/<target>/ and the
# script fails.
#
#   tests/tools/run_fuzz.sh [seconds per target, default 60]
set -euo pipefail

seconds=${1:-60}
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
python=${PILLOW_PYTHON:-/usr/bin/python3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGRAVOLIN_FUZZ=ON -DGRAVOLIN_BENCH=OFF -DGRAVOLIN_SANITIZE=address,undefined \
  -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >"$work/configure.log" ||
  { cat "$work/configure.log"; exit 1; }
cmake --build "$build" -j8 --target bmp_reader_fuzz rle_fuzz >"$work/build.log" ||
  { tail -50 "$work/build.log"; exit 1; }

# The memory guard sees pixel memory: a 5 KB RLE file of a 256 MB bitmap
# must trip a limit of 100 MB.
"$python" - "$work/big-rle.bmp" <<'PYTHON'
import struct, sys
side, stream = 8192, bytes(4130) + bytes([0, 1])
header = struct.pack("<IiiHHIIiiII", 40, side, side, 1, 8, 1, len(stream), 0, 0, 0, 0)
offset = 14 + len(header) + 1024
with open(sys.argv[1], "wb") as f:
    f.write(struct.pack("<2sIHHI", b"BM", offset + len(stream), 0, 0, offset) + header + bytes(1024) + stream)
PYTHON
if "$build/tests/bmp_reader_fuzz" -malloc_limit_mb=100 -runs=1 "$work/big-rle.bmp" >"$work/guard.log" 2>&1 ||
   ! grep -q "out-of-memory (malloc" "$work/guard.log"; then
  echo "the allocation limit did not see a 256 MB bitmap:"
  tail -20 "$work/guard.log"
  exit 1
fi

mkdir -p "$work/seeds"
"$python" "$root/tests/tools/bmp_tool.py" corpus "$work/seeds"
rm -f "$work/seeds"/*.expect
seed_dirs=("$work/seeds" "$root/tests/data/bmpsuite/g" "$root/tests/data/bmpsuite/b")

status=0
for target in bmp_reader_fuzz rle_fuzz; do
  regressions="$root/tests/fuzz/regressions/$target"
  dirs=("${seed_dirs[@]}")
  [ -d "$regressions" ] && dirs+=("$regressions")
  mkdir -p "$work/$target/corpus" "$work/$target/artifacts"
  echo "== $target: ${seconds}s"
  # From 4096 bytes the reader may make a bitmap of about 270 MB (an RLE
  # stream of a byte per 16256 pixels); any allocation past 512 MB is a finding.
  # Bitmap pixels and GlobalAlloc's blocks come from the C heap in this build
  # (GRAVOLIN_FUZZ), so the limit sees every byte of them.
  if ! "$build/tests/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -max_len=4096 -malloc_limit_mb=512 \
       -artifact_prefix="$work/$target/artifacts/" "$work/$target/corpus" "${dirs[@]}" \
       >"$work/$target/log" 2>&1; then
    status=1
    tail -40 "$work/$target/log"
    mkdir -p "$regressions"
    for finding in "$work/$target/artifacts"/*; do
      [ -e "$finding" ] || continue
      cp "$finding" "$regressions/"
      echo "kept $(basename "$finding") in tests/fuzz/regressions/$target/"
    done
  else
    grep -E "stat::number_of_executed_units|Done [0-9]+ runs" "$work/$target/log" | tail -2 || true
  fi
done
exit $status
