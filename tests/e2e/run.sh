#!/usr/bin/env bash
# End-to-end test of the Linux build under Xvfb (1024x768, no window
# manager), driven by xdotool and checked by screenshots.
#   run.sh EXECUTABLE [SCENARIO...]
set -euo pipefail
exe=$(realpath "$1")
shift
here=$(dirname "$(realpath "$0")")
out=${E2E_OUT:-$(dirname "$exe")/e2e}
mkdir -p "$out"
exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp -noreset" /usr/bin/python3 "$here/e2e.py" linux "$exe" "$out" "$@"
