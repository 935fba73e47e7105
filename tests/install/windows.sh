#!/usr/bin/env bash
# Windows installer test: what gravolin-setup-VERSION.exe does on Windows,
# under Wine in a fresh prefix (32- or 64-bit, as tests/tools/wine_side.sh
# picks for this machine; the build given must be of that kind).
#
#   tests/install/windows.sh WINDOWS_BUILD_DIR
#
# 1. Makes the installer and the portable zip with CPack; reads the
#    executable's version resource with binutils' windres (product, version,
#    copyright, licence) and the zip's list (the program and its licence).
# 2. Installs silently (/S): the program and its licence in Program Files,
#    the Start menu shortcut, the uninstaller registered under Uninstall.
# 3. Starts the installed program through its shortcut on an Xvfb and closes
#    it with Alt+F4: exit code 0.
# 4. Uninstalls silently, waiting for the copy of itself the uninstaller
#    runs (wineserver -w): no file, shortcut or registry key is left, and
#    nothing was written outside the prefix (winemenubuilder is off).
# The prefix, its HOME, logs and screenshots go to OUT
# (INSTALL_TEST_OUT, default WINDOWS_BUILD_DIR/install-test).
set -uo pipefail
here=$(dirname "$(realpath "$0")")
build=$(realpath "${1:?usage: $0 WINDOWS_BUILD_DIR}")
source "$here/../tools/wine_side.sh"
out=${INSTALL_TEST_OUT:-$build/install-test}
rm -rf "$out"
mkdir -p "$out"

(cd "$build" && cpack >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log"; exit 1; }

# A HOME of its own, so anything Wine would write outside the prefix shows.
export HOME=$out/home
mkdir -p "$HOME"
export WINEPREFIX=$out/prefix
"$here/../e2e/wine_prefix.sh" "$WINEPREFIX" || exit 1
export WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml=" LC_ALL=ru_RU.UTF-8

exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp -noreset" \
  /usr/bin/python3 "$here/windows_installer.py" "$build" "$out"
