# Which Windows build the tests run under Wine, and with which Wine.
#   source tests/tools/wine_side.sh
# gravolin.exe is a 32-bit program, and where this machine runs 32-bit code
# the tests run exactly that: the i686 build under 32-bit Wine. A kernel can
# have 32-bit emulation turned off (ia32_emulation=off on its command line),
# which no package changes; there the same sources built for x86_64 run under
# 64-bit Wine, whose gdi32, user32 and comctl32 draw and behave as the 32-bit
# ones do. Sets:
#   WINE_BITS       32 or 64
#   WINE_TOOLCHAIN  the CMake toolchain file of that build
#   WINE_BUILD      the build folder tools/test.sh makes for it
#   WINEARCH        win32 or win64, for fresh prefixes
# and, for 64, puts a folder first on PATH whose `wine` and `wine-stable` start
# the 64-bit loader: Debian's wrapper picks the 32-bit one whenever it is
# installed, even where it cannot run, and wineboot and the rest call it by name.
wine_side_root=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../..")
if /usr/lib/wine/wine --version >/dev/null 2>&1; then
  WINE_BITS=32
  WINE_TOOLCHAIN=$wine_side_root/cmake/mingw-i686.cmake
  WINE_BUILD=build-win
  WINEARCH=win32
else
  WINE_BITS=64
  WINE_TOOLCHAIN=$wine_side_root/cmake/mingw-x86_64.cmake
  WINE_BUILD=build-win64
  WINEARCH=win64
  wine_side_bin=${TMPDIR:-/tmp}/gravolin-wine64-$(id -u)
  mkdir -p "$wine_side_bin"
  for wine_side_name in wine wine-stable; do
    # Written aside and renamed, so a script starting it meanwhile never
    # reads half a file.
    printf '#!/bin/sh\nexport WINELOADER=/usr/lib/wine/wine64\nexec /usr/lib/wine/wine64 "$@"\n' \
      >"$wine_side_bin/.$wine_side_name.$$"
    chmod +x "$wine_side_bin/.$wine_side_name.$$"
    mv -f "$wine_side_bin/.$wine_side_name.$$" "$wine_side_bin/$wine_side_name"
  done
  case ":$PATH:" in
    *":$wine_side_bin:"*) ;;
    *) PATH=$wine_side_bin:$PATH ;;
  esac
  export PATH
fi
export WINE_BITS WINE_TOOLCHAIN WINE_BUILD WINEARCH
