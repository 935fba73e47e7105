#!/usr/bin/env bash
# Installs what is missing, builds Gravolin and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh run
cmake -S . -B build-run -DCMAKE_BUILD_TYPE=Release -DGRAVOLIN_TESTS=OFF -DGRAVOLIN_BENCH=OFF >/dev/null
cmake --build build-run -j"$(nproc)" --target gravolin
exec build-run/gravolin
