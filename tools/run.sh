#!/usr/bin/env bash
# Installs what is missing, builds Gravolin and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh run
cmake -S . -B build-run -DCMAKE_BUILD_TYPE=Release -DGRAVOLIN_TESTS=OFF -DGRAVOLIN_BENCH=OFF >/dev/null
cmake --build build-run -j"$(nproc)" --target gravolin
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Gravolin is built (build-run/gravolin), but there is no display to show it on." >&2
  exit 1
fi
exec build-run/gravolin
