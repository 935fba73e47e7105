#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
# unit, platform conformance and program behaviour tests (also under the
# address and undefined-behaviour sanitizers), the Windows cross-build, the
# end-to-end test of the real executable under Xvfb, bounded fuzz runs and
# the benchmarks against their references, the Windows installer installed,
# started and uninstalled under Wine, the end-to-end test under a
# window manager (openbox), and the same end-to-end scenarios on gravolin.exe
# under Wine, with the figure table compared between the two, and the start
# without a display, on a display that is resetting and under Wayland.
set -uo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh test || exit 1

jobs=$(nproc)
# Screenshots the tests take for a person to look at, inside the build tree.
mkdir -p build-test/screenshots
export TEST_SHOT_DIR=$(realpath build-test/screenshots)
failed=()
step() {
  local name=$1
  shift
  echo "=== $name"
  if "$@"; then
    echo "=== $name: ok"
  else
    echo "=== $name: FAILED"
    failed+=("$name")
  fi
}

suite() {
  local dir=$1
  shift
  cmake -S . -B "$dir" "$@" >"$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; return 1; }
  cmake --build "$dir" -j"$jobs" 2>&1 | grep -E "error|warning: unused|FAILED" ; test "${PIPESTATUS[0]}" -eq 0 || return 1
  ctest --test-dir "$dir" -j"$jobs" --output-on-failure --timeout 300
}

windows_build() {
  cmake -S . -B build-win --toolchain cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release >build-win.configure.log 2>&1 \
    || { cat build-win.configure.log; return 1; }
  cmake --build build-win -j"$jobs" || return 1
  local kind
  kind=$(file -b build-win/gravolin.exe)
  echo "gravolin.exe: $kind"
  [[ "$kind" == *"PE32 executable (GUI) Intel 80386"* ]] || return 1
  # The installer and the portable zip, made whether or not Wine here can run them.
  (cd build-win && cpack >cpack.log 2>&1) || { cat build-win/cpack.log; return 1; }
  local setup
  setup=$(ls build-win/gravolin-setup-*.exe) || return 1
  kind=$(file -b "$setup")
  echo "$(basename "$setup"): $kind"
  [[ "$kind" == *"PE32 executable (GUI) Intel 80386"* ]] && ls build-win/gravolin-*-win32.zip
}

# The suites once more as a clone with nothing beside it sees them: CI keeps
# shared material next to its checkout, and no test may lean on it.
lone_clone() {
  if [ ! -d ../shared ]; then
    echo "nothing beside the checkout to hide: the run above was a lone clone's"
    return 0
  fi
  tests/tools/hide_trees.sh ../shared -- ctest --test-dir build-test -j"$jobs" --output-on-failure --timeout 300
}

# The build Wine runs: the i686 one, or an x86_64 one where this machine
# cannot run 32-bit code (tests/tools/wine_side.sh says why).
source tests/tools/wine_side.sh
wine_build() {
  [ "$WINE_BUILD" = build-win ] && return 0
  cmake -S . -B "$WINE_BUILD" --toolchain "$WINE_TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release >"$WINE_BUILD.configure.log" 2>&1 \
    || { cat "$WINE_BUILD.configure.log"; return 1; }
  cmake --build "$WINE_BUILD" -j"$jobs" >"$WINE_BUILD.build.log" 2>&1 || { tail -30 "$WINE_BUILD.build.log"; return 1; }
}

mkdir -p build-logs
step "tests" suite build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo
step "tests in a lone clone" lone_clone
step "tests under sanitizers" suite build-asan -DCMAKE_BUILD_TYPE=Debug -DGRAVOLIN_SANITIZE=address,undefined -DGRAVOLIN_BENCH=OFF
# The pixel paths the layer picks by processor (AVX-512, AVX2, SSE only), as
# on older processors than this one, under qemu-user's emulated ones.
older_processors() {
  local cpu
  for cpu in Haswell Nehalem; do
    echo "processor $cpu"
    qemu-x86_64 -cpu "$cpu" build-test/tests/platform_tests \
      --gtest_filter='BmpRead.*:BmpMalformed.*:BmpFreedPixels.*:Dib*:GetDIBits.*' 2>&1 |
      grep -v "TCG doesn't support"
    test "${PIPESTATUS[0]}" -eq 0 || return 1
  done
}

step "windows build" windows_build
step "pixel paths of older processors" older_processors
echo "Wine runs the $WINE_BITS-bit build ($WINE_BUILD)"
step "windows build for Wine" wine_build
# The same Win32 drawing programs against the layer and against Wine's gdi32.
if command -v wine >/dev/null; then
  step "conformance against Wine" tests/conformance/run.sh build-test "$WINE_BUILD"
else
  echo "=== conformance against Wine: skipped, wine is not installed"
fi
step "sdl backend under Xvfb" xvfb-run -a -s "-screen 0 1024x768x24 -noreset" env PLATFORM_BACKEND=sdl \
  build-test/tests/platform_tests --gtest_filter='BackendSdl*'
step "end-to-end" tests/e2e/run.sh build-test/gravolin
step "end-to-end under Wine" tests/e2e/run_wine.sh "$WINE_BUILD/gravolin.exe" build-test/gravolin
step "end-to-end under a window manager" tests/e2e/desktop.sh build-test/gravolin
step "end-to-end clipboard" tests/e2e/paste_save.sh build-test/gravolin
step "keyboard layout" tests/e2e/keyboard_layout.sh build-test/gravolin
step "start-up" tests/e2e/startup.sh build-test/gravolin
step "install" tests/install/run.sh build-test
step "windows installer under Wine" tests/install/windows.sh "$WINE_BUILD"
[ -x tests/tools/run_fuzz.sh ] && step "fuzz" tests/tools/run_fuzz.sh 60
[ -x tests/tools/run_bench.sh ] && step "benchmarks" tests/tools/run_bench.sh

echo
if [ ${#failed[@]} -eq 0 ]; then
  echo "All steps passed."
  exit 0
fi
echo "Failed steps: ${failed[*]}"
exit 1
