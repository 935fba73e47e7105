#!/usr/bin/env bash
# Alt with Cyrillic mnemonics under a Russian keyboard layout, in the real
# executable under Xvfb. The server runs with -noreset: Xvfb otherwise resets
# its keyboard layout whenever its last client disconnects, and the layout set
# before the program starts would be gone.
set -euo pipefail
exe=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
out=${E2E_OUT:-$(dirname "$exe")/e2e}
mkdir -p "$out"
exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp -noreset" /usr/bin/python3 "$here/keyboard_layout.py" "$exe" "$out"
