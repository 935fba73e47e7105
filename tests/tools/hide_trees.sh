#!/usr/bin/env bash
# Runs a command in a mount namespace where each named folder is empty (a
# tmpfs over it), so anything the command still read there would be missing.
# Folders that do not exist are left alone.
#
#   tests/tools/hide_trees.sh FOLDER... -- COMMAND [ARGUMENTS...]
#   tests/tools/hide_trees.sh --available   exit 0 when folders can be hidden here
#
# Without mount namespaces (a confined container) it says so and exits 125.
set -uo pipefail

unshare=(unshare --mount)
if [ "$(id -u)" -ne 0 ]; then
  unshare+=(--map-root-user)  # an ordinary user mounts in a namespace of its own
fi
available() { "${unshare[@]}" -- sh -c 'mount -t tmpfs tmpfs "$1"' sh "${TMPDIR:-/tmp}" 2>/dev/null; }

if [ "${1:-}" = --available ]; then
  available
  exit
fi

folders=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  [ -d "$1" ] && folders+=("$(realpath "$1")")
  shift
done
if [ $# -lt 2 ]; then
  echo "usage: $0 FOLDER... -- COMMAND [ARGUMENTS...]" >&2
  exit 2
fi
shift
if ! available; then
  echo "hide_trees: no mount namespace here, so nothing can be hidden" >&2
  exit 125
fi
# The first argument of the inner shell is how many folders follow.
exec "${unshare[@]}" -- sh -c '
  count=$1; shift
  while [ "$count" -gt 0 ]; do
    mount -t tmpfs tmpfs "$1" || exit 125
    shift; count=$((count - 1))
  done
  exec "$@"' sh "${#folders[@]}" "${folders[@]}" "$@"
