#!/usr/bin/env bash
# Builds the conformance programs against the layer and with MinGW, runs the
# first directly and the second twice under Wine, and compares their outputs
# case by case; a case Wine draws differently in its two runs is left out and
# listed. A program with a compare_<program>.py of its own is compared by
# that. Differences that are Wine's own faults are listed, with the Win32
# documentation that says so, in wine-faults.txt; a case where the layer does
# not yet draw Win32's pixels can be listed with its pixel count in
# open-differences.txt (none is today), and then fails only if it grows.
# CONFORMANCE_PROGRAMS="random lines" runs just those.
#   run.sh [linux-build-dir] [windows-build-dir]
# The Windows build is the one tests/tools/wine_side.sh picks for this
# machine's Wine. WINEPREFIX is used when set; otherwise a fresh prefix is
# made in a temporary folder and removed afterwards, with Wine's own fonts in
# its C:\windows\Fonts (Debian's Wine does not put them there), so "MS Shell
# Dlg" is Wine's Tahoma there as it is for the layer. A prefix given needs
# them too.
set -uo pipefail
here=$(dirname "$(realpath "$0")")
root=$(realpath "$here/../..")
source "$root/tests/tools/wine_side.sh"
linux=${1:-$root/build-test}
windows=${2:-$root/$WINE_BUILD}
out=${CONFORMANCE_OUT:-$linux/conformance-out}
mkdir -p "$out"

cmake -S "$root" -B "$linux" >"$out/linux.configure.log" 2>&1 || { cat "$out/linux.configure.log"; exit 1; }
cmake --build "$linux" -j6 --target conformance >"$out/linux.build.log" 2>&1 || { tail -30 "$out/linux.build.log"; exit 1; }
cmake -S "$root" -B "$windows" --toolchain "$WINE_TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release \
  >"$out/windows.configure.log" 2>&1 || { cat "$out/windows.configure.log"; exit 1; }
cmake --build "$windows" -j6 --target conformance >"$out/windows.build.log" 2>&1 ||
  { tail -30 "$out/windows.build.log"; exit 1; }

export WINEDEBUG=-all
made_prefix=
if [ -z "${WINEPREFIX:-}" ]; then
  WINEPREFIX=$(mktemp -d /tmp/conformance-wine.XXXXXX)
  made_prefix=$WINEPREFIX
  export WINEPREFIX
  xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" wineboot -i >"$out/wineboot.log" 2>&1 || { cat "$out/wineboot.log"; exit 1; }
  cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" || exit 1
fi
cleanup() { [ -n "$made_prefix" ] && rm -rf "$made_prefix"; }
trap cleanup EXIT

programs=()
for source in "$here"/*.cpp; do programs+=("$(basename "$source" .cpp)"); done
[ -n "${CONFORMANCE_PROGRAMS:-}" ] && read -ra programs <<<"$CONFORMANCE_PROGRAMS"

# All Wine runs share one X server; the memory DCs need a display only for
# the screen DC their bitmaps are made compatible with.
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash -c '
  for program in "$@"; do
    for run in wine wine2; do
      wine "'"$windows"'/tests/conformance/conformance_$program.exe" >"'"$out"'/$program.$run" 2>"'"$out"'/$program.$run.err"
    done
  done' wine-runs "${programs[@]}"

failed=0
for program in "${programs[@]}"; do
  PLATFORM_BACKEND=headless "$linux/tests/conformance/conformance_$program" >"$out/$program.linux" 2>"$out/$program.linux.err"
  compare=$here/compare.py
  [ -f "$here/compare_$program.py" ] && compare=$here/compare_$program.py
  python3 "$compare" "$out/$program.linux" "$out/$program.wine" "$out/$program.wine2" "$here/wine-faults.txt" \
    "$program" "$here/open-differences.txt" >"$out/$program.diff"
  status=$?
  if [ $status -ne 0 ]; then
    cat "$out/$program.diff"
    failed=1
  else
    grep -v '^  ' "$out/$program.diff"
  fi
done
exit $failed
