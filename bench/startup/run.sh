#!/usr/bin/env bash
# Start-up time of `etiket dikeyetiket` against a minimal Qt widgets window, in one run:
# builds the release targets, lays out an install-like folder, and times both programs from
# process start to their first painted window.
#
# Usage: bench/startup/run.sh [RUNS]          (default 60 runs of each program)
#   BUILD_DIR=DIR        build folder, relative to the repository or absolute (default build/release)
#   STARTUP_PLATFORM=offscreen   measure on Qt's offscreen platform instead of Xvfb
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"
build="$(realpath -m "${BUILD_DIR:-build/release}")"
runs="${1:-60}"
platform="${STARTUP_PLATFORM:-xcb}"

cmake --preset release -B "$build" >/dev/null
cmake --build "$build" --target etiket startup_minimal_window startup_first_paint_probe -j2

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The program finds Rapor/ and temp/ beside its executable, as in an install.
mkdir -p "$work/install" "$work/runtime"
chmod 700 "$work/runtime"
cp "$build/bin/etiket" "$work/install/"
cp -R "$root/demo/." "$work/install/"
export XDG_RUNTIME_DIR="$work/runtime"

if [ "$platform" = xcb ]; then
    # Our own server on a free display number, reported by Xvfb itself once it accepts
    # clients; no window manager, as on the test machines. Without -noreset the server resets
    # each time the last client leaves and refuses the next program meanwhile.
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$work/display" \
        >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
    export DISPLAY=":$(head -n1 "$work/display")"
    unset QT_QPA_PLATFORM
    echo "Platform: xcb on Xvfb $DISPLAY (1920x1080x24)"
else
    unset DISPLAY
    export QT_QPA_PLATFORM="$platform"
    echo "Platform: $platform"
fi

python3 "$root/bench/startup/measure.py" \
    --runs "$runs" \
    --probe "$build/bench/startup/libstartup_first_paint_probe.so" \
    --baseline "$build/bench/startup/startup_minimal_window" \
    --candidate "$work/install/etiket dikeyetiket" \
    --candidate-cwd "$work/install"
