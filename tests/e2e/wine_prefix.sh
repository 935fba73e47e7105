#!/usr/bin/env bash
# Makes a fresh Wine prefix (32- or 64-bit, as tests/tools/wine_side.sh
# picks for this machine) in the folder given, ready for the
# end-to-end run of gravolin.exe on a bare X server:
#  - wineboot has finished and the prefix's wineserver has gone (wineboot
#    returns before the registry is flushed; wineserver -w waits for that);
#  - Wine draws the window frames itself (X11 Driver: Decorated = N), since
#    no window manager runs under Xvfb;
#  - winemenubuilder is off, so Wine writes no menu entries or file
#    associations into the user's desktop outside the prefix;
#  - Wine's own fonts sit in C:\windows\Fonts, where Debian's Wine does not
#    put them, so dialogs get a real "MS Shell Dlg" substitute.
# Every wait is bounded: a wineboot that hangs fails the run instead.
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../tools/wine_side.sh"
prefix=$1
bound=${WINE_BOOT_TIMEOUT:-240}

rm -rf "$prefix"
mkdir -p "$(dirname "$prefix")"
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
# No display: wineboot must not open any window while it sets up.
unset DISPLAY

timeout "$bound" wineboot --init >"$prefix.boot.log" 2>&1 || { cat "$prefix.boot.log"; exit 1; }
timeout "$bound" wineserver -w || { echo "wineserver did not finish after wineboot" >&2; exit 1; }

fonts=/usr/share/wine/fonts
[ -d "$fonts" ] || { echo "no Wine fonts in $fonts (fonts-wine)" >&2; exit 1; }
cp "$fonts"/* "$prefix/drive_c/windows/Fonts/"

cat >"$prefix/e2e.reg" <<'EOF'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Decorated"="N"
EOF
timeout "$bound" wine regedit /S 'Z:'"$(echo "$prefix/e2e.reg" | tr / '\\')" >>"$prefix.boot.log" 2>&1 \
  || { cat "$prefix.boot.log"; exit 1; }
timeout "$bound" wineserver -w || { echo "wineserver did not finish after regedit" >&2; exit 1; }
grep -q '"Decorated"="N"' "$prefix/user.reg" || { echo "the prefix's registry lacks Decorated=N" >&2; exit 1; }
