#!/usr/bin/env bash
# Installs the Debian packages Gravolin needs that are missing on this machine.
#   install-deps.sh run    what building and running the program needs
#   install-deps.sh test   that, plus everything the test suite uses
set -euo pipefail

run_packages=(
  build-essential cmake pkg-config
  libsdl2-dev libfreetype-dev libx11-dev fonts-liberation2
  binutils-mingw-w64-i686 cpp
)
# util-linux brings setpriv and coreutils timeout: the tests of file rights run
# their middle part as uid 65534, bounded in time.
test_packages=(
  googletest libgtest-dev libbenchmark-dev libstb-dev
  g++-mingw-w64-i686 file
  xvfb xauth xdotool xclip x11-apps x11-utils imagemagick openbox wmctrl
  python3-pil
  desktop-file-utils appstream dpkg-dev util-linux mount
  clang libclang-rt-14-dev
  util-linux coreutils
)

case "${1:-}" in
  run) wanted=("${run_packages[@]}") ;;
  test) wanted=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
"${as_root[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
