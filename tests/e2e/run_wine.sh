#!/usr/bin/env bash
# The same end-to-end scenarios on gravolin.exe under Wine, in a fresh prefix
# (32- or 64-bit: tests/tools/wine_side.sh), under Xvfb (1024x768, no window manager); then the figure table
# drawn on both sides compared figure by figure.
#   run_wine.sh GRAVOLIN_EXE LINUX_EXECUTABLE [SCENARIO...]
set -uo pipefail
exe=$(realpath "$1")
linux=$(realpath "$2")
shift 2
here=$(dirname "$(realpath "$0")")
source "$here/../tools/wine_side.sh"
out=${E2E_OUT:-$(dirname "$exe")/e2e-wine}
mkdir -p "$out"
rm -f "$out"/*.png
export WINEPREFIX=$out/prefix
"$here/wine_prefix.sh" "$WINEPREFIX" || exit 1

status=0
# One X server for both sides: the Linux side of the figure table first, into
# the same folder, then every scenario under Wine.
rm -f "$out/figures-linux.bmp" "$out/figures-wine.bmp"
xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp -noreset" bash -c '
  here=$1 linux=$2 exe=$3 out=$4
  shift 4
  status=0
  /usr/bin/python3 "$here/e2e.py" linux "$linux" "$out" figure_table || status=1
  /usr/bin/python3 "$here/e2e.py" wine "$exe" "$out" "$@" || status=1
  exit $status' run "$here" "$linux" "$exe" "$out" "$@" || status=1
/usr/bin/python3 "$here/compare_figures.py" "$out/figures-linux.bmp" "$out/figures-wine.bmp" "$out/figures-diff.png" || status=1
exit $status
