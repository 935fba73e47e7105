#!/usr/bin/env bash
# Install test: what `cmake --install` and the Debian package put on a system,
# checked as a desktop and a user meet it.
#
#   tests/install/run.sh BUILD_DIR
#
# 1. Installs the build into a temporary DESTDIR with prefix /usr: exactly the
#    expected files, the desktop entry and the AppStream metainfo accepted by
#    their validators, the icons at their sizes (read by Pillow), no path into
#    the source or build tree inside the program; then starts the installed
#    program under Xvfb with both trees hidden, makes a small drawing, keeps
#    its picture (OUT/destdir/screenshot.png, the README's picture) and closes
#    it with Alt+F4, expecting exit code 0.
# 2. Makes the .deb with CPack and checks its control fields and contents.
# 3. As root (CI): installs the .deb with apt-get, starts and closes the
#    installed program the same way, and removes the package again (also when
#    a check fails).
# Screenshots and logs go to OUT (INSTALL_TEST_OUT, default BUILD_DIR/install-test).
set -uo pipefail
here=$(dirname "$(realpath "$0")")
source_dir=$(realpath "$here/../..")
build=$(realpath "${1:?usage: $0 BUILD_DIR}")
out=${INSTALL_TEST_OUT:-$build/install-test}
app_id=org.example.Gravolin
icon_sizes=(16 32 48 256)
expected_files=(
  bin/gravolin
  share/applications/$app_id.desktop
  share/doc/gravolin/copyright
  share/icons/hicolor/16x16/apps/$app_id.png
  share/icons/hicolor/256x256/apps/$app_id.png
  share/icons/hicolor/32x32/apps/$app_id.png
  share/icons/hicolor/48x48/apps/$app_id.png
  share/metainfo/$app_id.metainfo.xml
)

rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d "${TMPDIR:-/tmp}/gravolin-install.XXXXXX")
package_installed=0
failures=0

remove_package() {
  DEBIAN_FRONTEND=noninteractive apt-get purge -y -q -o DPkg::Lock::Timeout=600 gravolin >"$out/apt-purge.log" 2>&1
  local status=$?
  package_installed=0
  return $status
}
cleanup() {
  if [ $package_installed -eq 1 ]; then
    echo "removing the package after a failed step"
    remove_package || cat "$out/apt-purge.log"
  fi
  rm -rf "$work"
}
trap cleanup EXIT

check() {
  local what=$1
  shift
  if "$@"; then
    echo "ok: $what"
  else
    echo "FAIL: $what"
    failures=$((failures + 1))
  fi
}

same_list() {
  local name=$1 expected=$2 actual=$3
  if [ "$expected" == "$actual" ]; then
    return 0
  fi
  echo "$name, expected (<) and found (>):"
  diff <(echo "$expected") <(echo "$actual")
  return 1
}

# --- the installed files -------------------------------------------------------

entry_says() {
  grep -qx -- "$2" "$1" || { echo "$1 has no line '$2'"; return 1; }
}

check_desktop_entry() {
  local prefix=$1 entry=$1/share/applications/$app_id.desktop
  desktop-file-validate "$entry" || return 1
  entry_says "$entry" "Name=Gravolin" &&
    entry_says "$entry" "Exec=gravolin" &&
    entry_says "$entry" "Icon=$app_id" &&
    entry_says "$entry" "Categories=Graphics;2DGraphics;RasterGraphics;" &&
    grep -q '^Comment=.' "$entry" || return 1
  # The program takes no file arguments, so it claims no file types.
  ! grep -q '^MimeType=' "$entry" || { echo "$entry names file types"; return 1; }
  [ -x "$prefix/bin/gravolin" ] || { echo "Exec names no installed program"; return 1; }
}

check_metainfo() {
  local root=$1 metainfo=$1/usr/share/metainfo/$app_id.metainfo.xml
  appstreamcli validate --no-net "$metainfo" || return 1
  # The tree check also finds the desktop entry the metainfo launches.
  appstreamcli validate-tree --no-net "$root" || return 1
  grep -q "<metadata_license>MIT</metadata_license>" "$metainfo" &&
    grep -q "<project_license>MIT</project_license>" "$metainfo" &&
    grep -q "<id>$app_id</id>" "$metainfo" || { echo "$metainfo: id or licences missing"; return 1; }
}

check_icons() {
  /usr/bin/python3 - "$1/share/icons/hicolor" "${icon_sizes[@]}" <<'EOF'
import sys
from PIL import Image
theme, sizes, bad = sys.argv[1], [int(s) for s in sys.argv[2:]], []
for size in sizes:
    path = f"{theme}/{size}x{size}/apps/org.example.Gravolin.png"
    with Image.open(path) as icon:
        icon.load()
        alpha = icon.getchannel("A").getextrema() if icon.mode == "RGBA" else None
        print(f"{path}: {icon.format} {icon.size[0]}x{icon.size[1]} {icon.mode}, alpha {alpha}")
        # An icon on any background: transparent around the drawing, opaque inside it.
        if icon.format != "PNG" or icon.size != (size, size) or alpha != (0, 255):
            bad.append(path)
sys.exit(1 if bad else 0)
EOF
}

# The program's own data must not name the trees it was built from: the
# installed program has neither.
check_no_tree_paths() {
  local binary=$1 section found=0
  for section in .rodata .data .data.rel.ro; do
    objcopy -O binary --only-section="$section" "$binary" "$work/section.bin" 2>/dev/null || continue
    if grep -a -F -q -e "$source_dir" -e "$build" "$work/section.bin"; then
      echo "$binary: $section names $(grep -a -F -o -e "$source_dir" -e "$build" "$work/section.bin" | head -1)"
      found=1
    fi
  done
  return $found
}

# --- running the installed program ---------------------------------------------

# A command that runs a program in a mount namespace where the source and the
# build tree are empty, so a file it still looked for there would be missing.
# Without mount namespaces (a confined container) it runs the program as it is.
hiding_trees() {
  local program=$1 wrapper=$work/$2-without-trees hide=$source_dir/tests/tools/hide_trees.sh
  if ! "$hide" --available; then
    echo "note: no mount namespace here; the program runs with the trees in place" >&2
    echo "$program"
    return
  fi
  printf '#!/bin/sh\nexec "%s" "%s" "%s" -- "%s"\n' "$hide" "$build" "$source_dir" "$program" >"$wrapper"
  chmod +x "$wrapper"
  echo "$wrapper"
}

run_program() {
  local program=$1 name=$2 mode=$3
  mkdir -p "$out/$name"
  xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp -noreset" \
    /usr/bin/python3 "$here/run_installed.py" "$(hiding_trees "$program" "$name")" "$out/$name" "$mode"
}

# The README shows the picture the DESTDIR run keeps; say when it is out of date.
compare_readme_picture() {
  /usr/bin/python3 - "$out/destdir/screenshot.png" "$source_dir/docs/screenshot.png" <<'EOF'
import os, sys
from PIL import Image
new, committed = sys.argv[1:]
same = os.path.exists(committed) and Image.open(new).convert("RGB").tobytes() == Image.open(committed).convert("RGB").tobytes()
if not same:
    print(f"note: docs/screenshot.png is not what the program shows now; renew it with: cp {new} docs/screenshot.png")
EOF
}

# --- the Debian package --------------------------------------------------------

control_field() {
  awk -v key="$2:" '$1 == key { sub(/^[^:]*:[ ]*/, ""); print; exit }' <<<"$1"
}

check_control() {
  local control=$1 version depends package ok=0
  version=$(sed -n 's:.*<release version="\([^"]*\)".*:\1:p' "$source_dir/res/desktop/$app_id.metainfo.xml" | head -1)
  same_list "Package" gravolin "$(control_field "$control" Package)" || ok=1
  same_list "Version (as the metainfo's latest release)" "$version" "$(control_field "$control" Version)" || ok=1
  same_list "Architecture" "$(dpkg --print-architecture)" "$(control_field "$control" Architecture)" || ok=1
  same_list "Section" graphics "$(control_field "$control" Section)" || ok=1
  [ -n "$(control_field "$control" Maintainer)" ] || { echo "no Maintainer"; ok=1; }
  [ -n "$(control_field "$control" Description)" ] || { echo "no Description"; ok=1; }
  depends=$(control_field "$control" Depends)
  for package in libsdl2-2.0-0 libfreetype6 libfontconfig1 fonts-wine fonts-liberation2 libc6; do
    [[ ", $depends," == *", $package "* || ", $depends," == *", $package,"* ]] || { echo "Depends lacks $package: $depends"; ok=1; }
  done
  return $ok
}

check_contents() {
  local listing=$1 files owners
  files=$(awk '$1 ~ /^-/ { print $6 }' <<<"$listing" | sed 's:^\./usr/::' | sort)
  same_list "files in the package" "$(printf '%s\n' "${expected_files[@]}" | sort)" "$files" || return 1
  owners=$(awk '{ print $2 }' <<<"$listing" | sort -u)
  same_list "owners" "root/root" "$owners" || return 1
  grep -Eq '^-rwxr-xr-x .* \./usr/bin/gravolin$' <<<"$listing" || { echo "usr/bin/gravolin is not executable"; return 1; }
  ! awk '$1 ~ /^-/ && $6 != "./usr/bin/gravolin"' <<<"$listing" | grep -v '^-rw-r--r-- ' || { echo "a data file has odd rights"; return 1; }
}

# --- the steps -------------------------------------------------------------------

echo "== cmake --install into a DESTDIR"
root=$work/destdir
if DESTDIR=$root cmake --install "$build" --prefix /usr >"$out/install.log" 2>&1; then
  check "the installed files are exactly the program, its desktop files and its licence" \
    same_list "installed files" "$(printf '%s\n' "${expected_files[@]}" | sort)" \
    "$(find "$root/usr" -type f -printf '%P\n' | sort)"
  check "desktop-file-validate accepts the desktop entry, which says what a menu needs" check_desktop_entry "$root/usr"
  check "appstreamcli accepts the metainfo and the tree, with both licences stated" check_metainfo "$root"
  check "the icon is installed at ${icon_sizes[*]} pixels" check_icons "$root/usr"
  check "the installed program names neither the source nor the build tree" check_no_tree_paths "$root/usr/bin/gravolin"
  check "the installed program starts, draws, and ends with exit code 0 on Alt+F4" \
    run_program "$root/usr/bin/gravolin" destdir picture
  [ -f "$out/destdir/screenshot.png" ] && compare_readme_picture
else
  cat "$out/install.log"
  check "cmake --install into a DESTDIR" false
fi

echo "== the Debian package"
mkdir -p "$work/deb"
chmod 755 "$work" "$work/deb"  # apt reads a local package as its own unprivileged user
if (cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb") >"$out/cpack.log" 2>&1; then
  debs=("$work"/deb/gravolin_*.deb)
  deb=${debs[0]}
  check "cpack makes one gravolin_*.deb" test ${#debs[@]} -eq 1 -a -f "$deb"
  cp "$deb" "$out/"
  check "its control fields name the package, version, architecture and run-time dependencies" \
    check_control "$(dpkg-deb -I "$deb" control)"
  check "it holds exactly the installed files, owned by root, with the usual rights" check_contents "$(dpkg-deb -c "$deb")"

  if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: installing the package with apt-get needs root (CI runs as root)"
  elif dpkg-query -W -f='${Status}' gravolin 2>/dev/null | grep -q 'install ok installed'; then
    echo "skipped: a gravolin package is installed already; this test leaves it alone"
  else
    package_installed=1
    if DEBIAN_FRONTEND=noninteractive apt-get install -y -q -o DPkg::Lock::Timeout=600 "$deb" >"$out/apt-install.log" 2>&1; then
      check "apt-get installs the package" true
      check "the package puts the program and its desktop files under /usr" \
        same_list "package files" "$(printf '/usr/%s\n' "${expected_files[@]}" | sort)" \
        "$(dpkg -L gravolin | while read -r path; do [ -f "$path" ] && echo "$path"; done | sort)"
      check "the program from the package starts and ends with exit code 0 on Alt+F4" \
        run_program /usr/bin/gravolin package start
      check "apt-get removes the package again" remove_package
      check "nothing of it is left" test ! -e /usr/bin/gravolin -a ! -e "/usr/share/applications/$app_id.desktop"
    else
      cat "$out/apt-install.log"
      check "apt-get installs the package" false
    fi
  fi
else
  cat "$out/cpack.log"
  check "cpack makes the Debian package" false
fi

echo "install test: $failures failed"
[ $failures -eq 0 ]
