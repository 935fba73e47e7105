#!/usr/bin/env bash
# How the real executable starts, or says why it cannot: startup.py runs it
# with no display, a display with no server, a display that is resetting
# (on an Xvfb of its own) and under weston with XWayland.
set -euo pipefail
exe=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
out=${E2E_OUT:-$(dirname "$exe")/e2e-startup}
mkdir -p "$out"
exec /usr/bin/python3 "$here/startup.py" "$exe" "$out"
