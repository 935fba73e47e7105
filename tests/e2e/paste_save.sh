#!/usr/bin/env bash
# The clipboard end-to-end scenario under its own Xvfb (1024x768, no window
# manager): a path pasted from the X clipboard into the Save dialog.
set -euo pipefail
exe=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
out=${E2E_OUT:-$(dirname "$exe")/e2e}
mkdir -p "$out"
exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp -noreset" /usr/bin/python3 "$here/paste_save.py" "$exe" "$out"
