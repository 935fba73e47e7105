#!/usr/bin/env bash
# End-to-end test of the real executable under a window manager: desktop.py
# starts its own Xvfb (on a free display) with openbox on it.
set -euo pipefail
exe=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
out=${E2E_OUT:-$(dirname "$exe")/e2e-desktop}
mkdir -p "$out"
exec /usr/bin/python3 "$here/desktop.py" "$exe" "$out"
