#!/usr/bin/env bash
# Installs the Debian packages Gravolin needs that are missing on this machine.
#   install-deps.sh run    what building and running the program needs
#   install-deps.sh test   that, plus everything the test suite uses
set -euo pipefail

run_packages=(
  build-essential cmake pkg-config
  libsdl2-dev libfreetype-dev libfontconfig-dev libx11-dev fonts-wine fonts-liberation2
  binutils-mingw-w64-i686 cpp
)
# util-linux brings setpriv and coreutils timeout: the tests of file rights run
# their middle part as uid 65534, bounded in time. qemu-user runs the pixel
# tests as on processors without the newer instructions.
test_packages=(
  googletest libgtest-dev libbenchmark-dev libstb-dev
  g++-mingw-w64-i686 file nsis
  xvfb xauth xdotool xclip x11-apps x11-utils x11-xkb-utils xkb-data imagemagick openbox wmctrl
  weston xwayland
  python3-pil fonts-dejavu-core
  desktop-file-utils appstream dpkg-dev util-linux mount
  clang libclang-rt-14-dev
  wine wine32:i386 wine64 locales g++-mingw-w64-x86-64
  util-linux coreutils
  qemu-user
)

case "${1:-}" in
  run) wanted=("${run_packages[@]}") ;;
  test) wanted=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  # gravolin.exe is a 32-bit program: Wine runs it with its i386 libraries.
  if [[ " ${missing[*]} " == *":i386 "* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    "${as_root[@]}" dpkg --add-architecture i386
  fi
  "${as_root[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The program's Russian texts under Wine need a Russian UTF-8 locale.
if [ "${1}" = test ] && ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf8'; then
  echo "Generating the ru_RU.UTF-8 locale"
  "${as_root[@]}" sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
  "${as_root[@]}" locale-gen >/dev/null
fi
